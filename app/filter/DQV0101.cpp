// The first page of the search filter: business, fiscal-year end, corporation or individual, status, comment and data state.
#include "app/filter/DQV0101.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialogs/QVTDDateControls.h"
#include "app/filter/DQV0100.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/settings/ZarnInstInf.h"

namespace {

// The new grid belongs to the new box, so parentWidget() on the returned layout gives that box.
// The constructor relies on this to make each control a child of its own group.
QGridLayout* Group(QVBoxLayout* page, QWidget* parent, const char* title) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    page->addWidget(box);
    return new QGridLayout(box);
}

}  // namespace

CDQV0101::CDQV0101(CDQV0100* owner, QWidget* parent) : CQVFilterPage(IDD, owner, parent) {
    setObjectName("CDQV0101");
    QWidget* area = ClientArea();
    auto* page = new QVBoxLayout(area);

    QGridLayout* biz = Group(page, area, "事業者指定");
    // The ids follow the order on screen, not their number: 1013 is the fourth option although it
    // is the lowest id.
    AddRadioRow(biz, 0, 0, {{1161, "すべて"}, {1162, "下記から始まる"}, {1163, "下記を含む"}, {1013, "下記を含まない"}},
                [this] { OnClickedJigyousyaRadio(); });
    auto* kind = Named(new CTDComboBox(biz->parentWidget()), 1012);
    biz->addWidget(kind, 1, 0);
    // The name edit takes the code edit's place when the name is chosen.
    biz->addWidget(Named(new CTDLimitEdit(biz->parentWidget()), 1066), 1, 1, 1, 3);
    biz->addWidget(Named(new CTDLimitEdit(biz->parentWidget()), 1065), 1, 1, 1, 3);
    // The activated signal comes from a user's choice only, not from setCurrentIndex. Code that
    // sets this list must bring the two edits in line itself, as SetInitData does.
    QObject::connect(kind, &QComboBox::activated, this, [this](int) { OwnerGuard([this] { OnSelchangeJigyousyaKubun(); }); });

    QGridLayout* year = Group(page, area, "事業年度末日指定");
    AddRadioRow(year, 0, 0,
                {{1164, "すべて"}, {1171, "最新事業年度"}, {1165, "期間指定"}, {1166, "日付指定"}, {1167, "月指定"}},
                [this] { OnClickedNendoRadio(); });
    auto* dates = new QHBoxLayout;
    year->addLayout(dates, 1, 0, 1, 5);
    // Adds one date input followed by its unit label to the shared row. It captures by reference,
    // so it must not outlive the constructor.
    auto datePart = [&](CTDDateEdit* edit, int id, const char* unit) {
        dates->addWidget(Named(edit, id));
        dates->addWidget(new QLabel(QString::fromUtf8(unit), year->parentWidget()));
    };
    dates->addWidget(Named(new CQVTDEraCombo(year->parentWidget()), 1339));
    datePart(new CQVTDYearEdit(year->parentWidget()), 1071, "年");
    datePart(new CQVTDMonthEdit(year->parentWidget()), 1072, "月");
    datePart(new CQVTDDayEdit(year->parentWidget()), 1073, "日");
    dates->addWidget(new QLabel("～", year->parentWidget()));
    // The end date has its own era list, 1143. Ids hold within one page only: 1075 is the end year
    // here but the end month on the second page.
    dates->addWidget(Named(new CQVTDEraCombo(year->parentWidget()), 1143));
    datePart(new CQVTDYearEdit(year->parentWidget()), 1075, "年");
    datePart(new CQVTDMonthEdit(year->parentWidget()), 1076, "月");
    datePart(new CQVTDDayEdit(year->parentWidget()), 1077, "日");
    dates->addStretch(1);

    QGridLayout* kindGroup = Group(page, area, "法人個人区分指定");
    // The handler is empty because no input on the page depends on this choice.
    AddRadioRow(kindGroup, 0, 0, {{1168, "すべて"}, {1169, "法人"}, {1170, "個人"}}, [] {});

    QGridLayout* status = Group(page, area, "データプロパティ ステータス指定");
    status->addWidget(new QLabel("ステータス：", status->parentWidget()), 0, 0);
    status->addWidget(Named(new CTDComboBox(status->parentWidget()), 1151), 0, 1);
    status->setColumnStretch(1, 1);

    QGridLayout* note = Group(page, area, "データプロパティ コメント指定");
    AddRadioRow(note, 0, 0,
                {{1001, "すべて"}, {1028, "未入力"}, {1002, "下記から始まる"}, {1003, "下記を含む"}, {1029, "下記を含まない"}},
                [this] { OnClickedPropertyNoteRadio(); });
    note->addWidget(Named(new CTDLimitEdit(note->parentWidget()), 1004), 1, 0, 1, 5);

    QGridLayout* state = Group(page, area, "データプロパティ データの状態指定");
    state->addWidget(new QLabel("読み取り専用：", state->parentWidget()), 0, 0);
    state->addWidget(Named(new CTDComboBox(state->parentWidget()), 1152), 0, 1);
    // This label has an id, unlike its neighbour, because SetEditStyle hides it together with list
    // 1145 in OEM mode 2.
    state->addWidget(Named(new QLabel("持ち出し中：", state->parentWidget()), 1022), 0, 2);
    state->addWidget(Named(new CTDComboBox(state->parentWidget()), 1145), 0, 3);
    state->setColumnStretch(4, 1);
    page->addStretch(1);
}

CDQV0101::~CDQV0101() = default;

int CDQV0101::OnInitDialog() {
    QV_TRY
    CQVComDialog::OnInitDialog();
    SetEditStyle();
    return 1;
    QV_CATCH("OnInitDialog")
}

// Fills the lists and sets the input limits. The entries are appended without clearing, so a
// second run would add them again. The dialog's record must be set before, since BaseFilter and
// Server are read from it.
void CDQV0101::SetEditStyle() {
    QV_TRY
    const int oemMode = CZarnOEMInfo::GetOEMMode();
    // The order matters: OnSelchangeJigyousyaKubun takes index 0 as the code and index 1 as the
    // name.
    Combo(1012)->AddString("事業者コード");
    Combo(1012)->AddString("事業者名");

    CTDLimitEdit* code = Edit(1065);
    code->InitEdit(oemMode == 2 ? 8 : 10, TDLE_ANY);
    code->SetEditMode(2);
    Edit(1066)->InitEdit(52, TDLE_ANY);
    Edit(1066)->SetEditMode(1);

    TieDate(m_startDate, 1339, 1071, 1072, 1073);
    TieDate(m_endDate, 1143, 1075, 1076, 1077);

    // A list already limited to one kind leaves only the matching radio usable: with
    // "HojinKojinKubun = 1" in the base filter, 1168 and 1170 are disabled and 1169 remains. The
    // text must match exactly, including the spaces around the equals sign. The selection itself
    // is not changed here.
    const std::string& base = GetOwner()->GetFilterDataRef().BaseFilter;
    if (base.find("HojinKojinKubun = 1") != std::string::npos) EnableItems({1168, 1170}, false);
    else if (base.find("HojinKojinKubun = 2") != std::string::npos) EnableItems({1168, 1169}, false);

    Edit(1004)->InitEdit(255, TDLE_ANY);
    Edit(1004)->SetEditMode(1);

    // In OEM mode 2 list 1145 stays empty as well as hidden, so its current index is -1 and not 0.
    if (oemMode == 2) {
        GetDlgItem(1022)->hide();
        Combo(1145)->hide();
    } else {
        for (const char* item : {"すべて", "オン", "オフ"}) Combo(1145)->AddString(item);
    }

    // "すべて" takes index 0, so the status at position i of the server's answer stands at index i +
    // 1 of the list.
    Combo(1151)->AddString("すべて");
    std::vector<CZarnDTMDataStatusInfo> statuses;
    ZarnDTMGetDataStatusInfo(GetOwner()->GetFilterDataRef().Server, statuses);
    for (const CZarnDTMDataStatusInfo& s : statuses) Combo(1151)->AddString(s.Name.empty() ? "未設定" : s.Name);

    for (const char* item : {"すべて", "オン", "オフ"}) Combo(1152)->AddString(item);
    QV_CATCH("SetEditStyle")
}

// Setting a control from code does not run the click handlers, so this has to be called after
// values have been put into the controls. The four handlers read only control states and do not
// depend on each other's order.
void CDQV0101::SetInitData() {
    QV_TRY
    OnSelchangeJigyousyaKubun();
    OnClickedJigyousyaRadio();
    OnClickedNendoRadio();
    OnClickedPropertyNoteRadio();
    QV_CATCH("SetInitData")
}

// Both edits are switched although one of them is hidden, so a later change between code and name
// needs no update of the enabled state.
void CDQV0101::OnClickedJigyousyaRadio() { EnableItems({1012, 1065, 1066}, !IsChecked(1161)); }

void CDQV0101::OnSelchangeJigyousyaKubun() {
    const int selection = Combo(1012)->currentIndex();
    // With no selection the index is -1, and the edit shown so far stays.
    if (selection != 0 && selection != 1) return;
    Edit(1065)->setVisible(selection == 0);
    Edit(1066)->setVisible(selection == 1);
}

void CDQV0101::OnClickedNendoRadio() {
    // The row of the last selected radio in this order; "すべて" when none.
    struct Row {
        int radio;
        // One flag for each id in kParts, in the same order: four for the start date, then four
        // for the end date.
        bool parts[8];
    };
    static const Row kRows[] = {
        {1164, {false, false, false, false, false, false, false, false}},
        {1165, {true, true, true, true, true, true, true, true}},
        {1166, {true, true, true, true, false, false, false, false}},
        {1167, {true, true, true, false, false, false, false, false}},
        {1171, {false, false, false, false, false, false, false, false}},
    };
    const Row* used = &kRows[0];
    // There is no break, so a later row wins over an earlier one. With 1167 checked, for example,
    // era, year and month of the start date are usable, while its day and the whole end date are
    // disabled.
    for (const Row& row : kRows)
        if (IsChecked(row.radio)) used = &row;
    static const int kParts[] = {1339, 1071, 1072, 1073, 1143, 1075, 1076, 1077};
    for (int i = 0; i < 8; ++i) GetDlgItem(kParts[i])->setEnabled(used->parts[i]);
}

// The edit is usable for the three options that compare with a text, and also when no radio is
// checked.
void CDQV0101::OnClickedPropertyNoteRadio() { Edit(1004)->setEnabled(!IsChecked(1001) && !IsChecked(1028)); }
