// The second page of the search filter: conditions on the business's entry in a business database.
#include "app/filter/DQV0102.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialogs/QVTDDateControls.h"
#include "app/filter/DQV0100.h"

namespace {

// Calls back when the watched control gets or loses the focus.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, std::function<void(bool)> onChange) : QObject(parent), m_onChange(std::move(onChange)) {}

protected:
    // The event is passed on after the callback, so the watched control still handles its focus
    // change as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) m_onChange(true);
        else if (event->type() == QEvent::FocusOut) m_onChange(false);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> m_onChange;
};

// The five radios of each of the six conditions. OnClickedBopOnly locks and unlocks exactly these,
// so a radio added to the page has to be added here too.
constexpr int kRadios[] = {1161, 1162, 1163, 1013, 1014, 1168, 1169, 1170, 1018, 1019,
                           1171, 1172, 1173, 1031, 1035, 1174, 1175, 1176, 1032, 1036,
                           1177, 1178, 1179, 1033, 1037, 1180, 1181, 1182, 1034, 1038};

}  // namespace

CDQV0102::CDQV0102(CDQV0100* owner, QWidget* parent) : CQVFilterPage(IDD, owner, parent) {
    setObjectName("CDQV0102");
    QWidget* area = ClientArea();
    auto* page = new QVBoxLayout(area);
    page->addWidget(new QLabel("データ管理のベルモの事業者データベースの事業者情報を元に検索(ﾌｨﾙﾀ)を実施します。", area));

    // Kept as a member because SetEditStyle later appends the "参照" button to this row.
    m_databaseRow = new QHBoxLayout;
    page->addLayout(m_databaseRow);
    m_databaseRow->addWidget(new QLabel("事業者データベース名：", area));
    auto* name = Named(new CTDLimitEdit(area), IDC_DBNAME);
    // The user cannot type a name here, but the edit's focus still matters: the watch installed
    // below switches F3 with it.
    name->setReadOnly(true);
    m_databaseRow->addWidget(name, 1);
    page->addWidget(Named(new QCheckBox("事業者データベースに登録されている事業者のみを表示する", area), IDC_BOPONLY));

    // Each condition takes one line, its input right of its radios: the page
    // stays no taller than the first, so the dialog fits a 1024x768 screen.
    auto* engage = new QGroupBox("関与情報指定", area);
    page->addWidget(engage);
    auto* grid = new QGridLayout(engage);
    // Builds one date condition in one grid line: the label in column 0, the radios from column 1
    // and the date inputs in column 6. The ids come in the order era, year, month, day.
    const auto dateRow = [&](int row, const char* label, std::initializer_list<std::pair<int, const char*>> radios,
                             std::function<void()> handler, int era, int year, int month, int day) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), engage), row, 0);
        AddRadioRow(grid, row, 1, radios, std::move(handler));
        auto* parts = new QHBoxLayout;
        grid->addLayout(parts, row, 6);
        parts->addWidget(Named(new CQVTDEraCombo(engage), era));
        const std::pair<CTDDateEdit*, const char*> edits[] = {{new CQVTDYearEdit(engage), "年"},
                                                              {new CQVTDMonthEdit(engage), "月"},
                                                              {new CQVTDDayEdit(engage), "日"}};
        const int ids[] = {year, month, day};
        for (int i = 0; i < 3; ++i) {
            // Wide enough for its digits, which a narrow window would squeeze.
            edits[i].first->setFixedWidth(edits[i].first->fontMetrics().horizontalAdvance("000") + 12);
            parts->addWidget(Named(edits[i].first, ids[i]));
            parts->addWidget(new QLabel(QString::fromUtf8(edits[i].second), engage));
        }
        parts->addStretch(1);
    };
    dateRow(0, "関与開始日：", {{1161, "すべて"}, {1162, "未入力"}, {1163, "指定日以前"}, {1013, "指定日"}, {1014, "指定日以後"}},
            [this] { OnClickedKanyoStartRadio(); }, 1339, 1071, 1072, 1073);
    // The end date's ids do not run in sequence: the year is 1004, the month 1075 and the day
    // 1076. TieDate in SetEditStyle and the lists in OnClickedKanyoEndRadio and OnClickedBopOnly
    // must use the same ones.
    dateRow(1, "関与終了日：", {{1168, "すべて"}, {1169, "未入力"}, {1170, "指定日以前"}, {1018, "指定日"}, {1019, "指定日以後"}},
            [this] { OnClickedKanyoEndRadio(); }, 1144, 1004, 1075, 1076);

    // Builds one text condition. The ids must be given in the order of the captions, and there
    // must be five of them, because they are read by position without a check of the count.
    const auto textGroup = [&](int groupId, const char* caption, std::initializer_list<int> ids, int edit,
                               std::function<void()> handler) {
        auto* box = Named(new QGroupBox(QString::fromUtf8(caption), area), groupId);
        page->addWidget(box);
        auto* rows = new QGridLayout(box);
        const char* const texts[] = {"すべて", "未入力", "下記から始まる", "下記を含む", "下記を含まない"};
        const int* id = ids.begin();
        AddRadioRow(rows, 0, 0, {{id[0], texts[0]}, {id[1], texts[1]}, {id[2], texts[2]}, {id[3], texts[3]}, {id[4], texts[4]}},
                    std::move(handler));
        auto* text = Named(new CTDLimitEdit(box), edit);
        // Room for a dozen characters beside the radios.
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QString(12, QChar(0x3042))));
        rows->addWidget(text, 0, 5);
        rows->setColumnStretch(5, 1);
    };
    // The second id belongs to "未入力", which is why 1031 stands between 1171 and 1172. Sorting the
    // ids by number would attach them to the wrong captions.
    textGroup(1022, "予備1指定", {1171, 1031, 1172, 1173, 1035}, 1026, [this] { OnClickedYobi1Radio(); });
    textGroup(1023, "予備2指定", {1174, 1032, 1175, 1176, 1036}, 1027, [this] { OnClickedYobi2Radio(); });
    textGroup(1024, "予備3指定", {1177, 1033, 1178, 1179, 1037}, 1028, [this] { OnClickedYobi3Radio(); });
    textGroup(1025, "備考指定", {1180, 1034, 1181, 1182, 1038}, 1029, [this] { OnClickedBikouRadio(); });
    page->addStretch(1);

    // The clicked signal is not sent by setChecked, so code that ticks the box must call
    // OnClickedBopOnly itself, as SetInitData does.
    QObject::connect(Check(IDC_BOPONLY), &QCheckBox::clicked, this,
                     [this] { OwnerGuard([this] { OnClickedBopOnly(); }); });
    m_focusWatch = new FocusWatch(this, [this](bool in) {
        OwnerGuard([this, in] { in ? OnSetfocusDatabaseName() : OnKillfocusDatabaseName(); });
    });
    name->installEventFilter(m_focusWatch);
}

CDQV0102::~CDQV0102() {
    // The watcher must not call back into a page being taken apart.
    if (QWidget* name = GetDlgItem(IDC_DBNAME)) name->removeEventFilter(m_focusWatch);
}

int CDQV0102::OnInitDialog() {
    QV_TRY
    CQVComDialog::OnInitDialog();
    SetEditStyle();
    return 1;
    QV_CATCH("OnInitDialog")
}

void CDQV0102::SetEditStyle() {
    QV_TRY
    // The "参照" button right of the database name.
    QWidget* name = GetDlgItem(IDC_DBNAME);
    // The button is created only if it is not there yet, so a repeated call does not add a second
    // one to the row.
    if (!GetDlgItem(IDC_REF)) {
        auto* ref = Named(new QPushButton("参照", name->parentWidget()), IDC_REF);
        // Otherwise Qt could make it the dialog's default button, and Enter would press it.
        ref->setAutoDefault(false);
        ref->setFixedWidth(60);
        m_databaseRow->addWidget(ref);
        QObject::connect(ref, &QPushButton::clicked, this, [this] { OwnerGuard([this] { NotifyClickedEvent(IDC_REF); }); });
    }
    TieDate(m_startDate, 1339, 1071, 1072, 1073);
    TieDate(m_endDate, 1144, 1004, 1075, 1076);
    for (int id : {1026, 1027, 1028, 1029}) {
        Edit(id)->InitEdit(100, TDLE_ANY);
        Edit(id)->SetEditMode(1);
    }
    QV_CATCH("SetEditStyle")
}

// One call is enough, because OnClickedBopOnly runs the handlers of all six conditions. If the box
// is ticked, it also clears any conditions already put into the controls.
void CDQV0102::SetInitData() {
    QV_TRY
    OnClickedBopOnly();
    QV_CATCH("SetInitData")
}

void CDQV0102::SetFunction() {
    QV_TRY
    SetFuncStyle(2);
    SetFuncBtn(platform::VK_F1, "ヘルプ", 0);
    // The focus handlers of the database name look for F3 on this bar before they change its
    // attribute.
    SetFuncBtn(platform::VK_F3, "参照", 0);
    SetFuncAutoArrange(1);
    QV_CATCH("SetFunction")
}

void CDQV0102::NotifyClickedEvent(int id) {
    QV_TRY
    if (id == IDC_REF && GetOwner()) GetOwner()->SelectBopDatabase();
    QV_CATCH("NotifyClickedEvent")
}

// The page handles no key itself. The dialog's answer is handed back, or 0 if there is no owner.
int CDQV0102::NotifyFunctionEvent(int key) {
    return GetOwner() ? static_cast<int>(GetOwner()->PageMessage(UM_FUNCKEY_EVENT, key)) : 0;
}

// Switches a condition's inputs by the first checked radio found, with the disabling ones tested
// first. With 1172 checked, for example, OnClickedYobi1Radio enables 1026. If no listed radio is
// checked, the inputs keep their state.
void CDQV0102::ApplyRow(std::initializer_list<int> off, std::initializer_list<int> on, std::initializer_list<int> inputs) {
    for (int id : off)
        if (IsChecked(id)) return EnableItems(inputs, false);
    for (int id : on)
        if (IsChecked(id)) return EnableItems(inputs, true);
}

void CDQV0102::OnClickedKanyoStartRadio() { ApplyRow({1161, 1162}, {1163, 1013, 1014}, {1339, 1071, 1072, 1073}); }
void CDQV0102::OnClickedKanyoEndRadio() { ApplyRow({1168, 1169}, {1170, 1018, 1019}, {1144, 1004, 1075, 1076}); }
void CDQV0102::OnClickedYobi1Radio() { ApplyRow({1171, 1031}, {1172, 1173, 1035}, {1026}); }
void CDQV0102::OnClickedYobi2Radio() { ApplyRow({1174, 1032}, {1175, 1176, 1036}, {1027}); }
void CDQV0102::OnClickedYobi3Radio() { ApplyRow({1177, 1033}, {1178, 1179, 1037}, {1028}); }

void CDQV0102::OnClickedBikouRadio() {
    ApplyRow({1180, 1034}, {1181, 1182, 1038}, {1029});
    // Enter confirms from the last usable input of the page.
    for (int id : {int{IDC_BOPONLY}, 1180, 1034, 1029, 1181, 1182, 1038}) DisableEnterTabEmulate(GetDlgItem(id), 0);
    const bool only = IsChecked(IDC_BOPONLY);
    // The box comes first because ticking it disables everything after it. Without it, 1180 or
    // 1034 is last when checked, since the edit is then disabled; with 1182 checked, for example,
    // it is 1029.
    const int last = only ? IDC_BOPONLY : IsChecked(1180) ? 1180 : IsChecked(1034) ? 1034 : 1029;
    DisableEnterTabEmulate(GetDlgItem(last), 1);
    // There may be no focus widget in the window, so the pointer is tested before it is compared.
    const QWidget* focus = window()->focusWidget();
    const bool onLast = focus && ((focus == GetDlgItem(IDC_BOPONLY) && only) || focus == GetDlgItem(1180) ||
                                  focus == GetDlgItem(1034) || focus == GetDlgItem(1029));
    // The dialog's Ctrl+Enter icon is switched off while the focus is on one of these last inputs
    // and on otherwise.
    if (GetOwner()) GetOwner()->GetFuncBar()->EnableCtrlEnterIcon(onLast ? 0 : 1);
}

// Showing only registered businesses excludes all other conditions, so ticking the box resets
// them. Unticking makes the radios usable again but does not bring the old values back.
void CDQV0102::OnClickedBopOnly() {
    const bool only = IsChecked(IDC_BOPONLY);
    if (only) {
        // Checking a radio from code does not run its handler. The handlers are therefore called
        // after the reset, where they find "すべて" and disable the inputs of each condition.
        for (int id : {1161, 1168, 1171, 1174, 1177, 1180}) Radio(id)->setChecked(true);
        for (int id : {1339, 1144}) Era(id)->setCurrentIndex(0);
        for (int id : {1071, 1072, 1073, 1004, 1075, 1076}) DatePart(id)->SetValue("");
        for (int id : {1026, 1027, 1028, 1029}) Edit(id)->SetWindowText("");
    }
    OnClickedKanyoStartRadio();
    OnClickedKanyoEndRadio();
    OnClickedYobi1Radio();
    OnClickedYobi2Radio();
    OnClickedYobi3Radio();
    OnClickedBikouRadio();
    // Only the radios need switching here, because the handlers above have already set the date
    // and text inputs.
    for (int id : kRadios) Radio(id)->setEnabled(!only);
}

// F3 is switched on in two places, the page's own bar if it has the key and the dialog's through
// PageMessage, so both must change together.
void CDQV0102::OnSetfocusDatabaseName() {
    if (IsFuncBtnRegistered(platform::VK_F3)) ChangeAttribute(platform::VK_F3, 1);
    if (GetOwner()) GetOwner()->PageMessage(UM_FUNCKEY_ENABLE, platform::VK_F3);
}

// Undoes OnSetfocusDatabaseName in both places. The "参照" button does not depend on this and still
// opens the choice when the focus is elsewhere.
void CDQV0102::OnKillfocusDatabaseName() {
    if (IsFuncBtnRegistered(platform::VK_F3)) ChangeAttribute(platform::VK_F3, 0);
    if (GetOwner()) GetOwner()->PageMessage(UM_FUNCKEY_DISABLE, platform::VK_F3);
}
