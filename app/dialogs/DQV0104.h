#pragma once
// The business-database list ("事業者データベース一覧"): the business
// databases of the platform's master database, by name with the default
// database first, each with its last save time; the user confirms one. The
// caller fills the list, owns it (the dialog sorts it in place) and presets
// the database chosen so far.
//
// Controls by id: 1049 the list (columns "データベース名称" and "最終保存年月日").
#include <string>
#include <vector>

#include "app/dialogs/QVComDialog.h"
#include "platform/db/ZarnCMDatabase.h"

class CTDListCtrl;

class CDQV0104 : public CQVComDialog {
    QV_DECLARE_CLASS(CDQV0104, CQVComDialog)
public:
    enum : int { IDD = 140, IDC_LIST = 1049 };

    explicit CDQV0104(QWidget* parent = nullptr);
    ~CDQV0104() override;

    void SetBopDBInfo(const CZarnCMDBopDBInfo& info) { m_chosen = info; }
    // The caller's list; it must outlive the dialog's run.
    void SetBopDBInfoList(std::vector<CZarnCMDBopDBInfo>* list) { m_list = list; }
    // After IDOK the confirmed database; otherwise the preset one.
    CZarnCMDBopDBInfo GetBopDBInfo() const { return m_chosen; }

    int OnInitDialog() override;
    int NotifyOkEvent() override;
    void SetFunction() override;
    void SetEditStyle() override;
    void SetDisplayMessage() override;
    void SetInitData() override;

    CTDListCtrl* GetListCtrl() const { return m_listCtrl; }

    // The name order of the list: character by character, a double-byte
    // (CP932) character counting as one 16-bit code. <0, 0, >0.
    static int CompareNames(const std::string& a, const std::string& b);

private:
    void _ListUpdate();
    void _SortList();
    int OnDblclkList();

    CZarnCMDBopDBInfo m_chosen;
    std::vector<CZarnCMDBopDBInfo>* m_list = nullptr;
    CTDListCtrl* m_listCtrl;
};
