#pragma once
// The data-selection list: the data sets (one business and fiscal year each)
// of the platform's data manager, in which the user picks the one to export.
// It sets the platform list up (caption, keys, columns, sort, base filter,
// preselection of a business), remembers filter settings per key for the
// life of the process and checks the choice behind OK: connection,
// selection, access right, data lock and data password, in further list kinds
// the right to view individual numbers, the read-only notice and the
// data-state confirmation. When the check passes the list keeps the data key
// and the data object that holds the lock; the caller takes both.
#include <cstdint>
#include <memory>
#include <string>

#include "app/filter/FilterData.h"
#include "foundation/ComObject.h"
#include "platform/ui/qt/ZarnDTMSLVDialog.h"

class CDQV9010 : public CZarnDTMSLVDialog {
public:
    enum : int { kListId = 39010 };

    explicit CDQV9010(QWidget* parent = nullptr);
    ~CDQV9010() override;

    // Set-up before DoModal.
    void SetBaseFilter(const std::string& filter);
    void SetHelpFlag(int flag) { m_nHelpFlag = flag; }
    void SetHoxaInstall(int flag) { m_nHoxaInstall = flag; }
    void SetListKind(int kind) { m_nListKind = kind; }
    void SetSelectCode(int launchMode, const std::string& businessCode);
    void SetKojinCheckConnect(const std::string& server, const std::string& database, int skip);

    // After DoModal answered IDOK.
    int32_t GetDataKey() const { return m_nDataKey; }
    // Hands the data object (with its lock) to the caller.
    std::unique_ptr<CZarnDTMData> GetDTMData() { return std::move(m_pDTMData); }
    int GetKojinFlag() const { return m_nKojinFlag; }

    int OnInitDialog() override;

    int RemoveSavedFilter(const std::string& key) override;
    void LoadSavedFilter(const std::string& key) override;
    void StoreSavedFilter(const std::string& key) override;
    // The search (F5): runs the search-filter dialog on the working values;
    // after its OK the list filter takes the built filter and the business
    // codes (1); after a cancel nothing changes (0).
    int NotifyFilterEvent(CZarnDTMDataListFilter& filter) override;
    // The OK check; 1 accepts the selection, 0 keeps the list open.
    int EnterEvent() override;
    // The double click: the OK path, then the end with IDOK.
    int OnListDblClick();

    // The working values (the search dialog edits them).
    LISTFILTERDATA& GetListFilterData() { return m_listFilter; }
    BOPFILTERDATA& GetBopFilterData() { return m_bopFilter; }
    int GetHoxaInstall() const { return m_nHoxaInstall; }
    int GetHelpFlag() const { return m_nHelpFlag; }
    int GetListKind() const { return m_nListKind; }

    // An exception holding `message`, made on the heap for the caller to
    // throw (the list has no error of its own to raise).
    std::unique_ptr<CQVException> MakeException(const std::string& message) const;

private:
    int Refuse(const std::string& text, unsigned style = 0x30);
    CZarnDTMDataListFilter BaseListFilter() const;
    void Preselect();

    int32_t m_nDataKey = 0;
    std::unique_ptr<CZarnDTMData> m_pDTMData;
    int m_nHoxaInstall = 0;
    int m_nHelpFlag = 1;
    int m_nListKind = 0;
    std::string m_strKojinServer, m_strKojinDatabase;
    int m_nKojinSkip = 0;
    int m_nKojinFlag = 0;
    int m_nLaunchMode = 0;
    std::string m_strSelectCode;
    CFilterData m_storedFilter;
    BOPFILTERDATA m_bopFilter;
    LISTFILTERDATA m_listFilter;
};
