#pragma once
// The search-filter dialog "検索（フィルタ）" of the data-selection list. Its
// tab "検索" shows the first page (business, fiscal-year end, corporation or
// individual, status, comment, data state); in OEM mode 1 the tab
// "高度な検索" shows the second page (the business's entry in a business
// database of the platform's master database). On OK it checks the pages,
// reads them back into the caller's two records, builds the list's filter
// (FilterText.h) and, in OEM mode 1 with a second-page condition, searches
// the chosen business database for the business codes the list is limited
// to. Cancel leaves the caller's records as they were.
//
// Controls by id: 1008 the tab bar; the pages are "CDQV0101" and "CDQV0102".
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/QVComDialog.h"
#include "app/filter/FilterData.h"
#include "platform/db/ZarnCMDatabase.h"
#include "platform/db/ZarnDTManage.h"

class QTabBar;
class CDQV0101;
class CDQV0102;

// What a page asks of its dialog, with the function key.
enum : unsigned {
    UM_FUNCKEY_ENABLE = 0x3501,
    UM_FUNCKEY_DISABLE = 0x3601,
    UM_FUNCKEY_EVENT = 0x3701,
};

class CDQV0100 : public CQVComDialog {
    QV_DECLARE_CLASS(CDQV0100, CQVComDialog)
public:
    enum : int { IDD = 222, IDC_TAB = 1008, IDC_FRAME = 1009 };

    explicit CDQV0100(QWidget* parent = nullptr);
    ~CDQV0100() override;

    // Before DoModal: the saved values and the flags.
    void SetFilterData(const LISTFILTERDATA& data) { m_listFilter = data; }
    void SetBopFilterData(const BOPFILTERDATA& data) { m_bopFilter = data; }
    void SetHoxaInstall(int flag) { m_nHoxaInstall = flag; }
    void SetHelpFlag(int flag) { m_nHelpFlag = flag; }
    // Stores a mode nothing reads; 1 also makes the product code "Qv85".
    void SetProductMode(int mode);

    // After IDOK.
    void GetFilterData(LISTFILTERDATA& data) const { data = m_listFilter; }
    void GetBopFilterData(BOPFILTERDATA& data) const { data = m_bopFilter; }
    int GetFilterString(std::string& text) const {
        text = m_listFilter.FilterString;
        return 1;
    }
    // The built filter as the platform list's column tests (what the list applies).
    const CZarnDTMDataListFilter& GetListFilterTerms() const { return m_listTerms; }
    void GetCodeFilterList(std::vector<std::string>* list) const;
    int IsCodeFilter() const { return m_nCodeFilter; }

    // The default filter and the reset of the second page's record.
    void InitFilterData(LISTFILTERDATA& data);
    void InitBopFilterData(BOPFILTERDATA& data);
    // Builds FilterString (and the column tests) from the dialog's record.
    void MakeFilterString();

    int OnInitDialog() override;
    // F3 runs the business-database choice from the second page's name field,
    // F9 the reset; always 1.
    int NotifyFunctionEvent(int key) override;
    int NotifyOkEvent() override;
    long NotifyHelpPreEvent(int id) override;
    void SetFunction() override;
    void SetEditStyle() override;
    void SetDisplayMessage() override;
    void SetInitData() override;

    // A page's request (UM_FUNCKEY_*); UM_FUNCKEY_EVENT answers
    // NotifyFunctionEvent's result, the others 0.
    long PageMessage(unsigned message, int key);
    // Runs a page control's handler under this dialog's guard.
    void GuardForPage(const std::function<void()>& handler) { Guard(handler); }

    // Shows page 0 or 1 and selects its tab; with onlyIfChanged 1 nothing
    // happens when that tab is already current.
    void ShowPage(int page, int onlyIfChanged);
    void OnSelchangeTab();
    // F9: after the question, the default filter in the pages.
    void ClearFilter();
    // F3 or "参照": choose the business database in the business-database list.
    void SelectBopDatabase();

    const LISTFILTERDATA& GetFilterDataRef() const { return m_listFilter; }
    const CZarnCMDBopDBInfo& GetCurrentBopDatabase() const { return m_currentBopDB; }
    const std::string& GetProductCode() const { return m_strProductCode; }
    CDQV0101* GetPage1() const { return m_page1; }
    CDQV0102* GetPage2() const { return m_page2; }
    QTabBar* GetTabCtrl() const { return m_tab; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int _CheckInput();
    void _GetFilterDataFromControl();
    void _SetFilterDataToControl();
    // Business databases.
    void _ChooseBopDatabase();
    int _SelectBopDatabaseInfo(const std::string& text, int selector);
    void _SetBopDataCustomSetting();
    bool _IsBopConditionSet() const;
    int _CheckBopDatabase();
    int _SearchBopData();
    void _StoreBopDatabase();
    void _ShowBopDatabaseName();

    QTabBar* m_tab;
    CDQV0101* m_page1;
    CDQV0102* m_page2;
    LISTFILTERDATA m_listFilter;
    BOPFILTERDATA m_bopFilter;
    BOPFILTERDATA m_bopWork;
    CZarnDTMDataListFilter m_listTerms;
    std::string m_strProductCode = "Qv72";
    int m_nProductMode = 0;
    std::vector<CZarnCMDBopDBInfo> m_bopDBList;
    CZarnCMDBopDBInfo m_currentBopDB;
    std::vector<CZarnCMDBopDataHeader> m_searchResult, m_searchResult2;
    std::vector<std::string> m_codeList;
    int m_nCodeFilter = 0;
    int m_nHoxaInstall = 0;
    int m_nHelpFlag = 1;
};
