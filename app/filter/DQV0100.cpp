// The search-filter dialog of the data list: pages, checks, reading back, the filter and the business-database search.
#include "app/filter/DQV0100.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/dialogs/DQV0104.h"
#include "app/dialogs/QVTDDateControls.h"
#include "app/filter/DQV0101.h"
#include "app/filter/DQV0102.h"
#include "app/filter/FilterText.h"
#include "foundation/HoxaMDB.h"
#include "foundation/QVDB.h"
#include "foundation/QVFunc.h"
#include "foundation/QVRegist.h"
#include "foundation/QVYMDCalc.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"

namespace {

// Lets the user set list and business-data conditions on two pages and turns them into a filter
// string and a list of codes. Opening picks a business database, then copies m_listFilter and
// m_bopFilter into the controls. OK runs the other way: _CheckInput tests the controls,
// _GetFilterDataFromControl reads them into the records, MakeFilterString builds the text,
// _SearchBopData collects the codes and _StoreBopDatabase keeps the database choice. The database
// picked on screen lives in m_currentBopDB and reaches the record at OK.
constexpr const char* kDefaultDatabase = "DATABASE(既定)";
constexpr const char* kDefaultDatabaseKey = "#default";
constexpr const char* kNotChosen = "未選択";

// The radios of each field, in the order of its codes.
const std::vector<int> kBizRow = {1161, 1162, 1163, 1013};
// A radio's position is the stored code: 1166 stands at index 2, which is the YearEndMode 2 set
// when the page is read back. Reordering a row would change the meaning of stored filters.
const std::vector<int> kYearEndRow = {1164, 1165, 1166, 1167, 1171};
const std::vector<int> kHojinKojinRow = {1168, 1169, 1170};
const std::vector<int> kNoteRow = {1001, 1002, 1003, 1028, 1029};
// These ids belong to the second page and repeat ids of the first, such as 1161, so a row has to
// be used with its own page.
const std::vector<int> kEngageStartRow = {1161, 1162, 1013, 1014, 1163};
const std::vector<int> kEngageEndRow = {1168, 1169, 1018, 1019, 1170};

// One text row of the second page: its radios by code, its edit, its record fields.
struct TextRow {
    // The member pointers let one loop fill, read and search all four text conditions; a new row
    // needs only its radios, its edit and its two record fields.
    std::vector<int> radios;
    int edit;
    int32_t BOPFILTERDATA::*mode;
    std::string BOPFILTERDATA::*text;
};
const TextRow kTextRows[] = {
    {{1171, 1031, 1172, 1173, 1035}, 1026, &BOPFILTERDATA::Spare1Mode, &BOPFILTERDATA::Spare1Text},
    {{1174, 1032, 1175, 1176, 1036}, 1027, &BOPFILTERDATA::Spare2Mode, &BOPFILTERDATA::Spare2Text},
    {{1177, 1033, 1178, 1179, 1037}, 1028, &BOPFILTERDATA::Spare3Mode, &BOPFILTERDATA::Spare3Text},
    {{1180, 1034, 1181, 1182, 1038}, 1029, &BOPFILTERDATA::RemarkMode, &BOPFILTERDATA::RemarkText},
};

// One era date of a page, by the ids of its era and its three parts.
struct DateIds {
    int era, year, month, day;
};

WAREKIDATA ReadDate(const CQVFilterPage& page, const DateIds& ids) {
    WAREKIDATA w;
    w.Era = WarekiPart(page.Era(ids.era)->GetEraMode());
    w.EraYear = WarekiPart(page.DatePart(ids.year)->GetValue());
    w.Month = WarekiPart(page.DatePart(ids.month)->GetValue());
    w.Day = WarekiPart(page.DatePart(ids.day)->GetValue());
    return w;
}

void WriteDate(const CQVFilterPage& page, const DateIds& ids, const WAREKIDATA& w) {
    page.Era(ids.era)->SetValue(w.Era);
    page.DatePart(ids.year)->SetValue(w.EraYear);
    page.DatePart(ids.month)->SetValue(w.Month);
    page.DatePart(ids.day)->SetValue(w.Day);
}

bool IsEmptyDate(const WAREKIDATA& w) { return w.Era == 0 && w.EraYear == 0 && w.Month == 0 && w.Day == 0; }

// Era, year, month and day given, and the parts form a date.
bool IsCompleteDate(WAREKIDATA w) {
    if (w.Era == 0 || w.EraYear == 0 || w.Month == 0 || w.Day == 0) return false;
    CQVYMDCalc calc;
    // SetSeireki takes a pointer, so the parameter is a copy and the caller's date stays as
    // entered. A result of 0 means the parts form no date.
    return calc.SetSeireki(&w, 0) != 0;
}

const DateIds kYearEndFrom{1339, 1071, 1072, 1073};
const DateIds kYearEndTo{1143, 1075, 1076, 1077};
const DateIds kEngageStart{1339, 1071, 1072, 1073};
// The parts are not numbered as in the other sets: 1004 is the year here, but the note text on the
// first page.
const DateIds kEngageEnd{1144, 1004, 1075, 1076};

}  // namespace

CDQV0100::CDQV0100(QWidget* parent)
    : CQVComDialog(IDD, parent), m_tab(new QTabBar(ClientArea())) {
    setObjectName("CDQV0100");
    setWindowTitle("検索（フィルタ）");
    SetControlId(m_tab, IDC_TAB);
    m_tab->setFocusPolicy(Qt::TabFocus);
    auto* frame = new QFrame(ClientArea());
    SetControlId(frame, IDC_FRAME);
    frame->hide();
    m_page1 = new CDQV0101(this, ClientArea());
    m_page2 = new CDQV0102(this, ClientArea());
    // Both pages in one place under the tabs; one is shown at a time.
    auto* pages = new QGridLayout;
    pages->addWidget(m_page1, 0, 0);
    pages->addWidget(m_page2, 0, 0);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(m_tab);
    layout->addLayout(pages, 1);
    // Gives the record its defaults at construction, so the dialog can open even if no filter is
    // handed to it.
    InitFilterData(m_listFilter);
    QObject::connect(m_tab, &QTabBar::currentChanged, this, [this](int) { Guard([this] { OnSelchangeTab(); }); });
}

CDQV0100::~CDQV0100() = default;

void CDQV0100::SetProductMode(int mode) {
    m_nProductMode = mode;
    // The code selects the settings in which the last business database is looked up and stored;
    // other modes leave it as it stands.
    if (mode == 1) m_strProductCode = "Qv85";
}

void CDQV0100::GetCodeFilterList(std::vector<std::string>* list) const {
    if (!list) return;
    list->clear();
    // The caller's list is emptied even when there are no codes. An empty list alone does not tell
    // whether a search ran; m_nCodeFilter holds that.
    if (!m_codeList.empty()) *list = m_codeList;
}

void CDQV0100::InitFilterData(LISTFILTERDATA& data) { SetDefaultListFilter(data); }

void CDQV0100::InitBopFilterData(BOPFILTERDATA& data) { ResetBopFilter(data); }

void CDQV0100::MakeFilterString() {
    QVLISTFILTERBUILD built = BuildListFilter(m_listFilter);
    m_listFilter.FilterString = std::move(built.text);
    m_listTerms = std::move(built.terms);
}

// ---- opening ------------------------------------------------------------------------

int CDQV0100::OnInitDialog() {
    QV_TRY
    CQVComDialog::OnInitDialog();
    const int fullMove = GetSystemDisableFullMoveMode();
    const int enterTab = GetSystemEnterTabEmulateMode();
    const int oemMode = CZarnOEMInfo::GetOEMMode();
    m_page1->InitDialog();
    m_page2->InitDialog();
    // Each page is a dialog of its own, so the keyboard modes have to be set on all three and not
    // just on the outer one.
    for (CTDialog* dialog : {static_cast<CTDialog*>(this), static_cast<CTDialog*>(m_page1),
                             static_cast<CTDialog*>(m_page2)}) {
        dialog->DisableFullMoveMode(fullMove);
        dialog->SetEnterTabEmulate(enterTab);
    }
    // Enter confirms from the dialog's last input.
    if (oemMode == 2) DisableEnterTabEmulate(m_page1->GetDlgItem(1152), 1);
    else DisableEnterTabEmulate(m_page2->GetDlgItem(1029), 1);
    {
        // A QTabBar selects its first tab as it is added and signals the change, which would run
        // OnSelchangeTab before the controls hold any data.
        const QSignalBlocker block(m_tab);
        m_tab->addTab("検索");
        // In other modes the second page has no tab, yet its controls exist and are still filled,
        // checked and read.
        if (oemMode == 1) m_tab->addTab("高度な検索");
    }
    // The window is sized for both pages at once: choosing a tab neither
    // grows it nor squeezes the page it shows.
    if (oemMode == 1) {
        QSizePolicy policy = m_page2->sizePolicy();
        // A hidden widget normally takes no room in a layout, so the second page would otherwise
        // count for nothing until shown.
        policy.setRetainSizeWhenHidden(true);
        m_page2->setSizePolicy(policy);
    }
    SetEditStyle();
    // Runs before SetDisplayMessage, so a DisplayMessage call made in here would find no key and
    // show the program-error box.
    SetInitData();
    {
        const QSignalBlocker block(m_tab);
        m_tab->setCurrentIndex(0);
    }
    m_page1->show();
    m_page2->hide();
    SetFunction();
    SetDisplayMessage();
    return 1;
    QV_CATCH("OnInitDialog")
}

void CDQV0100::showEvent(QShowEvent* event) {
    CQVComDialog::showEvent(event);
    m_page1->show();
    m_page2->hide();
    // Opening always starts at the first radio, whereas ShowPage goes to the one that is checked.
    m_page1->GetDlgItem(1161)->setFocus();
}

void CDQV0100::SetFunction() {
    QV_TRY
    SetFuncStyle(1);
    if (m_nHelpFlag == 1) SetFuncBtn(platform::VK_F1, "ヘルプ", 0);
    if (CZarnOEMInfo::GetOEMMode() == 1) {
        SetFuncBtn(platform::VK_F3, "参照", 0);
        ChangeAttribute(platform::VK_F3, 0);  // until the database name has the focus
    }
    SetFuncBtn(platform::VK_F9, "初期値", 0);
    SetFuncBtn(platform::VK_F12, "漢字", 0);
    SetFuncBtn(platform::VK_RETURN, "確定", 0);
    SetFuncBtn(platform::VK_ESCAPE, "ｷｬﾝｾﾙ", 0);
    SetFuncAutoArrange(1);
    QV_CATCH("SetFunction")
}

void CDQV0100::SetEditStyle() {}

void CDQV0100::SetDisplayMessage() {
    QV_TRY
    AddMessage("001", "事業年度末日（開始日）が正しく入力されていません。", 0x30);
    AddMessage("002", "事業年度末日（終了日）が正しく入力されていません。", 0x30);
    AddMessage("003", "事業年度末日（終了日）が、事業年度末日（開始日）を越えて入力されています。", 0x30);
    AddMessage("004", "日付を正しく設定してください。", 0x40);
    AddMessage("005", "現在、当機能を利用することができません。\n(ベルモHoxaのインストール状況を確認してください。)", 0x30);
    AddMessage("006", "現在、当機能を利用することができません。\n(ベルモHoxaのログイン状況を確認してください。)", 0x30);
    AddMessage("008",
               "選択した事業者データベースに事業者情報が存在しません。\n※存在している場合は、アクセス権限を確認してください。",
               0x30);
    AddMessage("009",
               "現在、当機能を利用することができません。\n(インターネットの接続状況、サービス時間等を確認してください。)",
               0x30);
    AddMessage("010", "現在、ベルモHoxaに前回のログイン情報でログインしているため、当機能を利用することができません。",
               0x30);
    AddMessage("011", "事業者データベースの接続先が選択されていません。", 0x40);
    AddMessage("012", "データの取得に失敗しました。\nもう一度処理をやり直してください。", 0x30);
    AddMessage("013", "フィルタ情報を初期状態に変更します。よろしいですか？", 0x41);
    QV_CATCH("SetDisplayMessage")
}

void CDQV0100::SetInitData() {
    QV_TRY
    if (CZarnOEMInfo::GetOEMMode() == 1) _ChooseBopDatabase();
    _SetFilterDataToControl();
    _SetBopDataCustomSetting();
    m_page1->SetInitData();
    m_page2->SetInitData();
    QV_CATCH("SetInitData")
}

// ---- keys, pages and help --------------------------------------------------------------

long CDQV0100::PageMessage(unsigned message, int key) {
    switch (message) {
    case UM_FUNCKEY_ENABLE:
    case UM_FUNCKEY_DISABLE:
        // A key this dialog has not registered (F3 outside OEM mode 1) stays as it is.
        if (IsFuncBtnRegistered(key)) ChangeAttribute(key, message == UM_FUNCKEY_ENABLE ? 1 : 0);
        return 0;
    // Keys pressed on a page are handled by this dialog, so F3, F9 and the rest behave alike
    // wherever the focus is.
    case UM_FUNCKEY_EVENT: return NotifyFunctionEvent(key);
    default: return 0;
    }
}

int CDQV0100::NotifyFunctionEvent(int key) {
    if (key == platform::VK_F3) {
        // Elsewhere F3 does nothing, but it still counts as handled and is not passed to the base.
        if (m_tab->currentIndex() == 1 && focusWidget() == m_page2->GetDlgItem(CDQV0102::IDC_DBNAME))
            SelectBopDatabase();
    } else if (key == platform::VK_F9) {
        ClearFilter();
    } else {
        CQVComDialog::NotifyFunctionEvent(key);
    }
    return 1;
}

long CDQV0100::NotifyHelpPreEvent(int id) { return id == 1 && m_nHelpFlag == 1 ? 30100 : 0; }

void CDQV0100::ShowPage(int page, int onlyIfChanged) {
    // Callers that pass 0 get the page shown and the focus placed even if its tab is already
    // current.
    if (onlyIfChanged == 1 && page == m_tab->currentIndex()) return;
    // Taken before any page is hidden, since hiding the focused page can move the focus. A user
    // stepping through the tabs with the keyboard stays on the tab bar.
    const bool moveFocus = focusWidget() != m_tab;
    // Without the block, setCurrentIndex would signal and enter this method again through
    // OnSelchangeTab.
    const QSignalBlocker block(m_tab);
    if (page == 0) {
        m_page1->show();
        m_page2->hide();
        m_tab->setCurrentIndex(0);
        if (moveFocus) {
            // Any choice other than 1161 and 1162, including 1013, puts the focus on 1163.
            const int target = m_page1->IsChecked(1161) ? 1161 : m_page1->IsChecked(1162) ? 1162 : 1163;
            m_page1->GetDlgItem(target)->setFocus();
        }
    } else if (page == 1) {
        m_page1->hide();
        m_page2->show();
        m_tab->setCurrentIndex(1);
        if (moveFocus) m_page2->GetDlgItem(CDQV0102::IDC_DBNAME)->setFocus();
    }
}

// The tab bar has already changed its index when it signals, so passing 1 here would make ShowPage
// return at once and leave the old page visible.
void CDQV0100::OnSelchangeTab() { ShowPage(m_tab->currentIndex(), 0); }

void CDQV0100::ClearFilter() {
    if (DisplayMessage("013", nullptr) != platform::IDOK) return;
    InitBopFilterData(m_bopFilter);
    InitFilterData(m_listFilter);
    // Until OK builds a new text, the filter is just the fixed base condition.
    m_listFilter.FilterString = m_listFilter.BaseFilter;
    // The base filter may already restrict this column, so the radio has to show the same choice:
    // "HojinKojinKubun = 2" gives HojinKojin 2, which is radio 1170. The match is on the exact
    // text, spaces included.
    if (m_listFilter.BaseFilter.find("HojinKojinKubun = 1") != std::string::npos) m_listFilter.HojinKojin = 1;
    if (m_listFilter.BaseFilter.find("HojinKojinKubun = 2") != std::string::npos) m_listFilter.HojinKojin = 2;
    _SetFilterDataToControl();
    _SetBopDataCustomSetting();
    m_page1->SetInitData();
    m_page2->SetInitData();
    ShowPage(m_tab->currentIndex(), 0);
}

// ---- values into the pages and back ------------------------------------------------------

void CDQV0100::_SetFilterDataToControl() {
    CDQV0101& p1 = *m_page1;
    CDQV0102& p2 = *m_page2;
    LISTFILTERDATA& d = m_listFilter;

    // A stored code without a radio drops the whole condition, text included, so the record agrees
    // with what is shown.
    if (!p1.SelectRadio(kBizRow, d.BizMode)) {
        d.BizMode = d.BizItem = 0;
        d.BizText.clear();
    }
    if (d.BizItem != 0 && d.BizItem != 1) d.BizItem = 0;
    if (!p1.SelectRadio(kYearEndRow, d.YearEndMode)) d.YearEndMode = 0;
    if (!p1.SelectRadio(kHojinKojinRow, d.HojinKojin)) d.HojinKojin = 0;
    p1.SelectRadio(kNoteRow, d.NoteMode);

    p1.Combo(1012)->setCurrentIndex(d.BizItem);
    // One stored text serves two edits; BizItem picks the edit that shows it and the other is
    // emptied.
    p1.Edit(1065)->SetWindowText(d.BizItem == 0 ? d.BizText : "");
    p1.Edit(1066)->SetWindowText(d.BizItem == 1 ? d.BizText : "");
    WriteDate(p1, kYearEndFrom, d.YearEndFrom);
    WriteDate(p1, kYearEndTo, d.YearEndTo);
    p1.Edit(1004)->SetWindowText(d.NoteMode >= 1 && d.NoteMode <= 4 ? d.NoteText : "");
    if (CZarnOEMInfo::GetOEMMode() == 1) p1.Combo(1145)->setCurrentIndex(d.CarryingOut);
    // Status starts at -1 for the first entry, so -1 maps to index 0 and 0 to index 1. Reading
    // back subtracts the 1 again.
    p1.Combo(1151)->setCurrentIndex(d.Status + 1);
    p1.Combo(1152)->setCurrentIndex(d.ReadOnly);

    p2.Check(CDQV0102::IDC_BOPONLY)->setChecked(d.BopOnly == 1);
    const BOPFILTERDATA& b = m_bopFilter;
    const auto engage = [&p2](const std::vector<int>& row, int32_t mode, const COleDateTime& date, const DateIds& ids) {
        p2.SelectRadio(row, mode);
        std::string era, year, month, day;
        // Codes 2 to 4 take a date. For the others, or when the date cannot be split, the parts
        // are blanked so nothing remains from an earlier filling.
        if (mode >= 2 && mode <= 4 && SplitEraDate(date, era, year, month, day)) {
            p2.Era(ids.era)->SetValue(GetEraCodeOf(era));
        } else {
            p2.Era(ids.era)->SetValue(GetEraCodeOf(""));
            year = month = day = "";
        }
        p2.DatePart(ids.year)->SetValue(year);
        p2.DatePart(ids.month)->SetValue(month);
        p2.DatePart(ids.day)->SetValue(day);
    };
    engage(kEngageStartRow, b.EngageStartMode, b.EngageStartDate, kEngageStart);
    engage(kEngageEndRow, b.EngageEndMode, b.EngageEndDate, kEngageEnd);
    for (const TextRow& row : kTextRows) {
        p2.SelectRadio(row.radios, b.*row.mode);
        p2.Edit(row.edit)->SetWindowText(b.*row.text);
    }
}

void CDQV0100::_GetFilterDataFromControl() {
    const CDQV0101& p1 = *m_page1;
    const CDQV0102& p2 = *m_page2;
    LISTFILTERDATA& d = m_listFilter;

    const int biz = p1.SelectedCode(kBizRow);
    // Zero is the first radio and a negative value means none is checked; both mean no condition.
    if (biz <= 0) {
        d.BizMode = d.BizItem = 0;
        d.BizText.clear();
    } else {
        d.BizMode = biz;
        d.BizItem = p1.Combo(1012)->currentIndex();
        d.BizText = p1.Edit(d.BizItem == 0 ? 1065 : 1066)->GetWindowText();
    }

    // Cleared first, so each mode leaves only the parts it uses: both ends for 1, the start for 2
    // and 3, none for 4.
    d.YearEndFrom = WAREKIDATA{};
    d.YearEndTo = WAREKIDATA{};
    d.YearEndMode = 0;
    if (p1.IsChecked(1165)) {
        d.YearEndMode = 1;
        d.YearEndFrom = ReadDate(p1, kYearEndFrom);
        d.YearEndTo = ReadDate(p1, kYearEndTo);
    } else if (p1.IsChecked(1166)) {
        d.YearEndMode = 2;
        d.YearEndFrom = ReadDate(p1, kYearEndFrom);
    } else if (p1.IsChecked(1167)) {
        d.YearEndMode = 3;
        d.YearEndFrom = ReadDate(p1, kYearEndFrom);
        // Mode 3 is a year and month; a day still standing in the edit must not get into the
        // record.
        d.YearEndFrom.Day = 0;
    } else if (p1.IsChecked(1171)) {
        d.YearEndMode = 4;
    }

    d.HojinKojin = std::max(0, p1.SelectedCode(kHojinKojinRow));
    const int note = std::max(0, p1.SelectedCode(kNoteRow));
    d.NoteMode = note;
    // Codes 0 and 3 take no text, so words typed under another choice are dropped here.
    d.NoteText = note == 0 || note == 3 ? "" : p1.Edit(1004)->GetWindowText();
    if (CZarnOEMInfo::GetOEMMode() == 1) d.CarryingOut = p1.Combo(1145)->currentIndex();
    d.Status = p1.Combo(1151)->currentIndex() - 1;
    d.ReadOnly = p1.Combo(1152)->currentIndex();
    d.BopOnly = p2.IsChecked(CDQV0102::IDC_BOPONLY) ? 1 : 0;

    BOPFILTERDATA& b = m_bopFilter;
    const auto engage = [&p2](const std::vector<int>& row, int32_t& mode, COleDateTime& date, const DateIds& ids) {
        mode = std::max(0, p2.SelectedCode(row));
        const std::string era = p2.Era(ids.era)->GetEraName(), year = p2.DatePart(ids.year)->GetWindowText(),
                          month = p2.DatePart(ids.month)->GetWindowText(), day = p2.DatePart(ids.day)->GetWindowText();
        COleDateTime value;
        value.SetStatus(COleDateTime::null);
        // The date is replaced only if the mode takes one, all four parts are filled and the
        // conversion succeeds. Otherwise the earlier value stays, which filling the page ignores
        // for codes 0 and 1.
        if (mode >= 2 && mode <= 4 && !era.empty() && !year.empty() && !month.empty() && !day.empty() &&
            EraTextToOleDate(value, era, year, month, day, 0) == 1)
            date = value;
    };
    engage(kEngageStartRow, b.EngageStartMode, b.EngageStartDate, kEngageStart);
    engage(kEngageEndRow, b.EngageEndMode, b.EngageEndDate, kEngageEnd);
    for (const TextRow& row : kTextRows) {
        const int code = std::max(0, p2.SelectedCode(row.radios));
        b.*row.mode = code;
        // Codes 0 and 1, everything and not entered, need no text to compare with.
        b.*row.text = code <= 1 ? "" : p2.Edit(row.edit)->GetWindowText();
    }
}

// ---- OK -------------------------------------------------------------------------------

int CDQV0100::_CheckInput() {
    const CDQV0101& p1 = *m_page1;
    if (p1.IsChecked(1165)) {
        const WAREKIDATA from = ReadDate(p1, kYearEndFrom), to = ReadDate(p1, kYearEndTo);
        const auto broken = [](const WAREKIDATA& w) {
            // With an era chosen the date must be complete; without one the other parts must be
            // zero. A wholly empty end therefore passes, while a month of 4 without an era does
            // not.
            return w.Era != 0 ? !IsCompleteDate(w) : (w.EraYear != 0 || w.Month != 0 || w.Day != 0);
        };
        // One open end is allowed, but not two. The comma expression shows the message and then
        // returns 0.
        if (broken(from) || (IsEmptyDate(from) && IsEmptyDate(to))) return DisplayMessage("001", nullptr), 0;
        if (broken(to)) return DisplayMessage("002", nullptr), 0;
        // The order is compared only when both ends are given; equal dates pass.
        if (IsCompleteDate(from) && IsCompleteDate(to)) {
            WAREKIDATA f = from, t = to;
            CQVYMDCalc calc;
            if (calc.SetSeireki(&f, 0) > calc.SetSeireki(&t, 0)) return DisplayMessage("003", nullptr), 0;
        }
    } else if (p1.IsChecked(1166)) {
        if (!IsCompleteDate(ReadDate(p1, kYearEndFrom))) return DisplayMessage("001", nullptr), 0;
    } else if (p1.IsChecked(1167)) {
        WAREKIDATA month = ReadDate(p1, kYearEndFrom);
        CFmDate date;
        bool valid = CheckEraYearMonth(date, month.Era, month.EraYear, month.Month, 0) == 1;
        if (valid) {
            // The day edit plays no part in this choice, so the day comes from the date
            // CheckEraYearMonth filled in; SetSeireki is then asked about a full date.
            month.Day = date.IsValid() ? date.GetDay() : 0;
            CQVYMDCalc calc;
            valid = calc.SetSeireki(&month, 0) != 0;
        }
        if (!valid) return DisplayMessage("001", nullptr), 0;
    }

    const CDQV0102& p2 = *m_page2;
    const struct {
        int all, empty, era;
        DateIds ids;
    } engagements[] = {{1161, 1162, 1339, kEngageStart}, {1168, 1169, 1144, kEngageEnd}};
    for (const auto& e : engagements) {
        // The first two radios, everything and empty, need no date; each of the other choices must
        // have a complete one.
        if (p2.IsChecked(e.all) || p2.IsChecked(e.empty) || IsCompleteDate(ReadDate(p2, e.ids))) continue;
        DisplayMessage("004", nullptr);
        // The page is switched first because ShowPage may put the focus on the database name,
        // which the next line then moves to the faulty era.
        ShowPage(1, 0);
        p2.GetDlgItem(e.era)->setFocus();
        return 0;
    }

    // Left until last because it queries the database, and skipped when no business condition is
    // set.
    if (CZarnOEMInfo::GetOEMMode() == 1 && _IsBopConditionSet()) return _CheckBopDatabase();
    return 1;
}

int CDQV0100::NotifyOkEvent() {
    QV_TRY
    if (!_CheckInput()) return 0;
    _GetFilterDataFromControl();
    // The record keeps what the user entered; only the filter is new.
    const LISTFILTERDATA entered = m_listFilter;
    MakeFilterString();
    std::string filter = std::move(m_listFilter.FilterString);
    m_listFilter = entered;
    m_listFilter.FilterString = std::move(filter);
    // By this point the record holds the new conditions; a failed search returns before the
    // database choice is written to the settings.
    if (!_SearchBopData()) return 0;
    _StoreBopDatabase();
    return 1;
    QV_CATCH("NotifyOkEvent")
}

// ---- business databases ---------------------------------------------------------------

void CDQV0100::_ShowBopDatabaseName() {
    m_page2->SetDlgItemText(CDQV0102::IDC_DBNAME,
                            m_currentBopDB.DatabaseName.empty() ? kNotChosen : m_currentBopDB.DatabaseName);
}

int CDQV0100::_SelectBopDatabaseInfo(const std::string& text, int selector) {
    for (const CZarnCMDBopDBInfo& info : m_bopDBList) {
        // Selector 0 compares ids, anything else names. The first match wins, and without one the
        // current database stays unchanged.
        if ((selector == 0 ? info.DatabaseId : info.DatabaseName) != text) continue;
        m_currentBopDB = info;
        return 1;
    }
    return 0;
}

void CDQV0100::_ChooseBopDatabase() {
    m_bopDBList.clear();
    CHoxaMDB mdb;
    if (!mdb.GetBopDatabaseList(m_bopDBList)) {
        m_listFilter.BopDatabase = m_currentBopDB;
        _ShowBopDatabaseName();
        return;
    }
    // Set before the searches, so the filter's own database remains current if none of them finds
    // an entry.
    m_currentBopDB = m_listFilter.BopDatabase;
    // The sources are tried in falling order: the filter's own id, the property of the list's
    // database, the last choice in the settings, then the default name.
    bool found = _SelectBopDatabaseInfo(m_listFilter.BopDatabase.DatabaseId, 0) == 1;
    if (!found) {
        // The list's database may name its business database.
        CQVDB session("DORVI", "Qv72");
        session.SetProgramCode("DORVI", m_strProductCode);
        session.SetDBInfo(m_listFilter.Server, m_listFilter.Database, m_listFilter.ConnectName);
        CZarnDTMSecureDatabaseProperty property;
        if (session.IsSecureDatabase() == 1 && session.GetSecureDatabaseProperty(property) == 1 &&
            property.TypeNo == 2)
            found = property.Text.empty() ? _SelectBopDatabaseInfo(kDefaultDatabase, 1) == 1
                                          : _SelectBopDatabaseInfo(property.Text, 0) == 1;
    }
    if (!found) {
        std::string name;
        CQVRegist regist("DORVI", m_strProductCode, 1);
        regist.GetValue("Data", name, "DefSelectBopDatabase");
        // The settings hold a fixed key for the default database, not its display name;
        // _StoreBopDatabase makes the opposite change.
        if (name == kDefaultDatabaseKey) name = kDefaultDatabase;
        found = !name.empty() && _SelectBopDatabaseInfo(name, 1) == 1;
    }
    if (!found) found = _SelectBopDatabaseInfo(kDefaultDatabase, 1) == 1;
    // Without a match the record keeps the database it came with.
    if (found) m_listFilter.BopDatabase = m_currentBopDB;
    _ShowBopDatabaseName();
}

void CDQV0100::_SetBopDataCustomSetting() {
    QV_TRY
    if (CZarnOEMInfo::GetOEMMode() != 1) return;
    const int groups[] = {1022, 1023, 1024};
    // These captions stand whenever the user is not logged in, the query fails or a name is empty,
    // so captions of a database chosen earlier do not linger. A custom name "地区" would give
    // "地区指定".
    std::string captions[] = {"予備1指定", "予備2指定", "予備3指定"};
    CZarnCMDBopCustomSetting setting;
    CHoxaMDB mdb;
    // The login is tested first, so no query is sent without one.
    if (GetLoginState() == 1 && mdb.GetBopDataCustomSetting(m_currentBopDB.DatabaseId, setting) == 1) {
        const std::string* names[] = {&setting.Spare1Caption, &setting.Spare2Caption, &setting.Spare3Caption};
        for (int i = 0; i < 3; ++i)
            if (!names[i]->empty()) captions[i] = *names[i] + "指定";
    }
    for (int i = 0; i < 3; ++i)
        if (auto* box = dynamic_cast<QGroupBox*>(m_page2->GetDlgItem(groups[i])))
            box->setTitle(QString::fromStdString(captions[i]));
    QV_CATCH("_SetBopDataCustomSetting")
}

void CDQV0100::SelectBopDatabase() {
    if (m_nHoxaInstall == 0) {
        DisplayMessage("005", nullptr);
        return;
    }
    const int login = GetLoginState();
    // Each state has its own message: 0 shows "006" and 2 shows "010".
    if (login == 0 || login == 2) {
        DisplayMessage(login == 0 ? "006" : "010", nullptr);
        return;
    }
    m_bopDBList.clear();
    CHoxaMDB mdb;
    if (!mdb.GetBopDatabaseList(m_bopDBList)) {
        DisplayMessage("009", nullptr);
        return;
    }
    CDQV0104 list;
    list.SetBopDBInfo(m_currentBopDB);
    list.SetBopDBInfoList(&m_bopDBList);
    if (list.DoModal() != platform::IDOK) return;
    // Changes only the choice on screen; the filter record takes it over at OK, so cancelling this
    // dialog leaves the record's database alone.
    m_currentBopDB = list.GetBopDBInfo();
    _ShowBopDatabaseName();
    // The captions depend on the database, so they have to be read again after each new choice.
    _SetBopDataCustomSetting();
}

bool CDQV0100::_IsBopConditionSet() const {
    // These are the first radios of the six condition rows; if one of them is not checked, its row
    // holds a condition.
    for (int all : {1161, 1168, 1171, 1174, 1177, 1180})
        if (!m_page2->IsChecked(all)) return true;
    return m_page2->IsChecked(CDQV0102::IDC_BOPONLY);
}

int CDQV0100::_CheckBopDatabase() {
    if (m_currentBopDB.DatabaseId.empty()) return DisplayMessage("011", nullptr), 0;
    std::vector<CZarnCMDBopDataHeader> businesses;
    CHoxaMDB mdb;
    if (!mdb.GetBopDatabaseInfo(m_currentBopDB.DatabaseId, businesses)) {
        DisplayMessage("012", nullptr);
        // The unreadable database is dropped, so the page shows it as not chosen and another OK
        // with conditions asks for a choice instead of repeating the query.
        m_currentBopDB = CZarnCMDBopDBInfo();
        _ShowBopDatabaseName();
        ShowPage(1, 0);
        m_page2->GetDlgItem(CDQV0102::IDC_DBNAME)->setFocus();
        _SetBopDataCustomSetting();
        return 0;
    }
    // The list is fetched just to learn whether the database holds any business the user can see;
    // its entries are not used further.
    if (businesses.empty()) return DisplayMessage("008", nullptr), 0;
    return 1;
}

int CDQV0100::_SearchBopData() {
    if (CZarnOEMInfo::GetOEMMode() != 1) return 1;
    // The search works on a copy, so the adjustments below do not alter the choices kept for the
    // next opening.
    m_bopWork = m_bopFilter;
    // A text condition without its text counts as "すべて" (not "未入力").
    for (const TextRow& row : kTextRows)
        if ((m_bopWork.*row.text).empty() && m_bopWork.*row.mode != 1) m_bopWork.*row.mode = 0;
    // Cleared before the early return, so codes from an earlier search do not survive once the
    // conditions are removed.
    m_searchResult.clear();
    m_codeList.clear();
    m_nCodeFilter = 0;
    const BOPFILTERDATA& w = m_bopWork;
    // Without any condition this succeeds with m_nCodeFilter at 0. BopOnly by itself is enough to
    // need a search.
    if (w.EngageStartMode == 0 && w.EngageEndMode == 0 && w.Spare1Mode == 0 && w.Spare2Mode == 0 &&
        w.Spare3Mode == 0 && w.RemarkMode == 0 && m_listFilter.BopOnly != 1)
        return 1;
    // Marks that the codes count even if none are found: an empty list with 1 means no match, with
    // 0 no restriction.
    m_nCodeFilter = 1;
    m_searchResult2.clear();
    CHoxaMDB mdb;
    if (!mdb.SearchBopData(m_currentBopDB.DatabaseId, m_bopWork, m_searchResult, m_searchResult2)) {
        // Takes the mark back, since an empty list left by a failure would otherwise read as a
        // search without matches.
        m_nCodeFilter = 0;
        DisplayMessage("009", nullptr);
        return 0;
    }
    // Codes come from the first result list only; m_searchResult2 adds none.
    for (const CZarnCMDBopDataHeader& business : m_searchResult) m_codeList.push_back(business.KomonsakiCode);
    return 1;
}

void CDQV0100::_StoreBopDatabase() {
    m_listFilter.BopDatabase = m_currentBopDB;
    // With no database chosen the settings keep the last one, which the next opening can still
    // try.
    if (m_currentBopDB.DatabaseName.empty()) return;
    CQVRegist regist("DORVI", m_strProductCode, 1);
    regist.SetValue("Data",
                    m_currentBopDB.DatabaseName == kDefaultDatabase ? std::string(kDefaultDatabaseKey)
                                                                    : m_currentBopDB.DatabaseName,
                    "DefSelectBopDatabase");
}
