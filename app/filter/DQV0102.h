#pragma once
// The second page of the search-filter dialog, behind the tab "高度な検索"
// (OEM mode 1 only): conditions on the business's entry in a business
// database of the platform's master database (engagement start and end
// dates, spare fields 1 to 3, remarks) and the choice to show only the
// businesses registered in that database. It shows the chosen database (the
// owner writes its name) and offers "参照" to choose another.
//
// Controls by id: 1040 the database name (read-only) with the button 1041
// "参照"; check box 1030 (registered businesses only); engagement start
// radios 1161 1162 1163 1013 1014 with 1339 (era) 1071 1072 1073; engagement
// end radios 1168 1169 1170 1018 1019 with 1144 (era) 1004 1075 1076; spare
// field groups 1022 1023 1024 (captions from the database), radios 1171
// 1031 1172 1173 1035 / 1174 1032 1175 1176 1036 / 1177 1033 1178 1179 1037
// and edits 1026 1027 1028; remarks group 1025, radios 1180 1034 1181 1182
// 1038 and edit 1029.
#include "app/filter/FilterPage.h"
#include "platform/ui/qt/TDControls.h"

class QHBoxLayout;
class QObject;

class CDQV0102 : public CQVFilterPage {
    QV_DECLARE_CLASS(CDQV0102, CQVFilterPage)
public:
    enum : int { IDD = 137, IDC_DBNAME = 1040, IDC_REF = 1041, IDC_BOPONLY = 1030 };

    CDQV0102(CDQV0100* owner, QWidget* parent);
    ~CDQV0102() override;

    int OnInitDialog() override;
    void SetEditStyle() override;
    // Applies every rule of the page to the current controls.
    void SetInitData() override;
    // The page's own keys (never called by the program: it uses the owner's).
    void SetFunction() override;
    // 1041 runs the owner's choice of a business database.
    void NotifyClickedEvent(int id) override;
    // Hands the key to the owner and answers the owner's result.
    int NotifyFunctionEvent(int key) override;

    void OnClickedKanyoStartRadio();
    void OnClickedKanyoEndRadio();
    void OnClickedYobi1Radio();
    void OnClickedYobi2Radio();
    void OnClickedYobi3Radio();
    void OnClickedBikouRadio();
    void OnClickedBopOnly();
    void OnSetfocusDatabaseName();
    void OnKillfocusDatabaseName();

private:
    // Selected radios among `off` disable the inputs, among `on` enable them;
    // with none of the group selected nothing changes.
    void ApplyRow(std::initializer_list<int> off, std::initializer_list<int> on, std::initializer_list<int> inputs);

    CTDDateControl m_startDate, m_endDate;
    QObject* m_focusWatch = nullptr;
    QHBoxLayout* m_databaseRow = nullptr;
};
