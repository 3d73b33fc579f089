// The export-conditions dialog: its controls, opening, date handling and OK.
#include "app/dialogs/DPJouken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <string_view>

#include "app/AppFrame.h"
#include "app/QvPropertyData.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVFunc.h"
#include "platform/ui/qt/FileDialog.h"
#include "platform/ui/qt/TDControls.h"

namespace {

// An edit that tells when it loses the focus.
class CKillFocusEdit : public QLineEdit {
public:
    explicit CKillFocusEdit(QWidget* parent) : QLineEdit(parent) {}
    std::function<void()> onKillFocus;

protected:
    // The base handler runs first so that the edit has finished its own focus change before the
    // callback rewrites the text. An empty callback is skipped, which the dialog's destructor
    // relies on.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (onKillFocus) onKillFocus();
    }
};

template <class W>
W* Control(W* widget, int id) {
    // Handing the widget back lets the constructor create a control, give it its id and store it
    // in one initializer.
    CTDialog::SetControlId(widget, id);
    return widget;
}

// The order carries meaning: output case n stands at index n - 1, so "特別償却の明細" at index 2 is case
// 3. FillCases and SetOutputCase both depend on it.
constexpr const char* kOutputCases[] = {"資産種類ごとの合計表", "全資産の明細", "特別償却の明細", "期中取得資産の明細",
                                        "期中除却資産の明細"};

// Without the special depreciation the list has four entries and the last two move up: case 4
// stands at index 2 instead of 3. The selection is cleared at the end because a combo box selects
// its first entry by itself when it is filled from empty.
void FillCases(QComboBox* list, bool withSpecial) {
    list->clear();
    for (int c = 0; c < 5; ++c)
        if (withSpecial || c != 2) list->addItem(QString::fromUtf8(kOutputCases[c]));
    list->setCurrentIndex(-1);
}

}  // namespace

// The controls are children of the client area, and the layouts move some of them into the group
// boxes. Qt deletes them with their parents, so the pointers kept here are never deleted by hand.
// The three date edits must stay CKillFocusEdit objects, because the casts below and in the
// destructor count on that type.
CDPJouken::CDPJouken(QWidget* parent)
    : CTDialog(IDD, parent),
      m_kakutei(Control(new QRadioButton("確定", ClientArea()), IDC_KAKUTEI)),
      m_chukan(Control(new QRadioButton("中間", ClientArea()), IDC_CHUKAN)),
      m_era(Control(new CTDComboBox(ClientArea()), IDC_ERA)),
      m_year(Control(new CKillFocusEdit(ClientArea()), IDC_YEAR)),
      m_month(Control(new CKillFocusEdit(ClientArea()), IDC_MONTH)),
      m_day(Control(new CKillFocusEdit(ClientArea()), IDC_DAY)),
      m_calcHouhou(Control(new QComboBox(ClientArea()), IDC_CALCHOUHOU)),
      m_1601(Control(new QCheckBox("十六(一)", ClientArea()), IDC_1601)),
      m_1602(Control(new QCheckBox("十六(二)", ClientArea()), IDC_1602)),
      m_1604(Control(new QCheckBox("十六(四)", ClientArea()), IDC_1604)),
      m_1605(Control(new QCheckBox("十六(五)", ClientArea()), IDC_1605)),
      m_1606(Control(new QCheckBox("十六(六)", ClientArea()), IDC_1606)),
      m_1607(Control(new QCheckBox("十六(七)", ClientArea()), IDC_1607)),
      m_1608(Control(new QCheckBox("十六(八)", ClientArea()), IDC_1608)),
      m_case1601(Control(new QComboBox(ClientArea()), IDC_CASE_1601)),
      m_case1602(Control(new QComboBox(ClientArea()), IDC_CASE_1602)),
      m_case1604(Control(new QComboBox(ClientArea()), IDC_CASE_1604)),
      m_case1605(Control(new QComboBox(ClientArea()), IDC_CASE_1605)),
      m_case1606(Control(new QComboBox(ClientArea()), IDC_CASE_1606)),
      m_syurui(Control(new QCheckBox("資産種類ごとの小計を出力する", ClientArea()), IDC_SYURUI)),
      m_bikou(Control(new QCheckBox("少額資産に関する「備考」を出力する", ClientArea()), IDC_BIKOU)) {
    setObjectName("CDPJouken");
    setWindowTitle(QString::fromUtf8(kAppTitle));
    setWindowFlags(windowFlags() & ~Qt::WindowSystemMenuHint);
    // The template's entries.
    for (QComboBox* list : {m_case1601, m_case1602, m_case1604}) FillCases(list, true);
    for (QComboBox* list : {m_case1605, m_case1606}) FillCases(list, false);
    // Room for three digits plus 12 pixels for frame and margins, measured in the edit's own font.
    for (QLineEdit* edit : {m_year, m_month, m_day})
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("000") + 12);

    auto* dateBox = new QGroupBox("計算年月日", ClientArea());
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_kakutei);
    dateRow->addWidget(m_chukan);
    dateRow->addSpacing(8);
    dateRow->addWidget(m_era);
    dateRow->addWidget(m_year);
    dateRow->addWidget(new QLabel("年", ClientArea()));
    dateRow->addWidget(m_month);
    dateRow->addWidget(new QLabel("月", ClientArea()));
    dateRow->addWidget(m_day);
    dateRow->addWidget(new QLabel("日", ClientArea()));
    dateRow->addStretch(1);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel("中間申告時等の計算方法：", ClientArea()));
    methodRow->addWidget(m_calcHouhou, 1);
    auto* dateLayout = new QVBoxLayout(dateBox);
    dateLayout->addLayout(dateRow);
    dateLayout->addLayout(methodRow);

    auto* formBox = new QGroupBox("出力形式の選択", ClientArea());
    auto* forms = new QGridLayout(formBox);
    forms->addWidget(m_1601, 0, 0);
    forms->addWidget(m_case1601, 0, 1);
    forms->addWidget(m_1602, 1, 0);
    forms->addWidget(m_case1602, 1, 1);
    forms->addWidget(m_1604, 2, 0);
    forms->addWidget(m_case1604, 2, 1);
    forms->addWidget(m_1605, 2, 0);  // hidden under 16(4)
    forms->addWidget(m_case1605, 2, 1);
    forms->addWidget(m_1606, 3, 0);
    forms->addWidget(m_case1606, 3, 1);
    forms->addWidget(m_1607, 0, 2);
    forms->addWidget(m_1608, 1, 2);
    forms->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(dateBox);
    layout->addWidget(formBox);
    layout->addWidget(m_syurui);
    layout->addWidget(m_bikou);

    // The signal is clicked and not toggled: setChecked does not send it, so the stored
    // calculation date that SetDefaultData shows is not replaced by the profile's date while the
    // dialog opens.
    QObject::connect(m_kakutei, &QRadioButton::clicked, this, [this] { Guard([this] { OnClickedKakutei(); }); });
    QObject::connect(m_chukan, &QRadioButton::clicked, this, [this] { Guard([this] { OnClickedChukan(); }); });
    static_cast<CKillFocusEdit*>(m_year)->onKillFocus = [this] { Guard([this] { OnKillfocusYear(); }); };
    static_cast<CKillFocusEdit*>(m_month)->onKillFocus = [this] { Guard([this] { OnKillfocusMonth(); }); };
    static_cast<CKillFocusEdit*>(m_day)->onKillFocus = [this] { Guard([this] { OnKillfocusDay(); }); };
}

// The Qt base class deletes the controls after this class's own members are gone. A callback fired
// then would reach into a dialog that no longer exists as such, so the callbacks are emptied
// first.
CDPJouken::~CDPJouken() {
    // No focus-out handler may run while the controls go.
    for (QLineEdit* edit : {m_year, m_month, m_day}) static_cast<CKillFocusEdit*>(edit)->onKillFocus = nullptr;
}

void CDPJouken::AddErrorTrail(CQVException& e, const std::string& method) const {
    e.AddTrail(GetRuntimeClass()->m_lpszClassName, method);
}

// The single way to the run settings. It throws when the settings or their data are absent, so
// callers may use the reference and its GetData() without a check of their own.
CQvPropertyData& CDPJouken::Property() const {
    if (!m_pPropertyData || !m_pPropertyData->GetData()) {
        CQVException e;
        e.SetMessage("PROPERTYDATA NOT SET");
        throw e;
    }
    return *m_pPropertyData;
}

int CDPJouken::OnInitDialog() {
    QV_TRY
    CTDialog::OnInitDialog();
    SetFuncStyle(1);
    CTDialog::SetFuncBtn(platform::VK_RETURN, "確定", 0);
    CTDialog::SetFuncBtn(platform::VK_ESCAPE, "ｷｬﾝｾﾙ", 0);
    SetFuncAutoArrange(1);
    // The lists must be filled before SetDefaultData, which picks the era by its text and the
    // method by its index.
    InitCalcHouhouCombo();
    SetDefaultData();
    return 1;
    QV_CATCH("OnInitDialog")
}

void CDPJouken::InitCalcHouhouCombo() {
    QV_TRY
    SetEraComboItems(*m_era, "平成");
    // The position is the stored value less one: index 0 is method 1, index 1 is method 2.
    // SetDefaultData subtracts the one and EntriesOfControls adds it back, so the order of these
    // two entries must not change.
    m_calcHouhou->addItem("償却率を変更する");
    m_calcHouhou->addItem("年償却額を月数按分");
    const KANYOSAKIDATA& profile = *Property().GetData()->GetKanyosaki()->GetKanyosakiData();
    // The list is only disabled. Its selection is still set on opening and stored on OK.
    if (profile.HojinKojinKubun == 2) m_calcHouhou->setEnabled(false);
    m_bikou->hide();
    QV_CATCH("InitCalcHouhouCombo")
}

// Writes the date without checking it. With twoZeros, month 4 becomes "04", as the radio buttons
// show it; without it the formatting is left to m_Uty, as on opening.
void CDPJouken::SetDateControls(int32_t era, int32_t eraYear, int32_t month, int32_t day, bool twoZeros) {
    const std::string name = GetEraNameOf(era, 4);
    const int index = name.empty() ? -1 : m_era->findText(QString::fromStdString(name), Qt::MatchExactly);
    // An era without a name, or one that is not in the list, leaves the era selection as it was.
    if (index >= 0) m_era->setCurrentIndex(index);
    auto part = [&](int32_t value) {
        if (twoZeros) {
            // Large enough for every 32-bit value: the longest, with its sign, takes 11 characters
            // and the end mark.
            char text[16];
            std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
            return std::string(text);
        }
        return m_Uty.IntToCString(value, 2, 1, 0);
    };
    m_year->setText(QString::fromStdString(part(eraYear)));
    m_month->setText(QString::fromStdString(part(month)));
    m_day->setText(QString::fromStdString(part(day)));
}

void CDPJouken::SetDefaultData() {
    QV_TRY
    const JOUKENENTRIES entries = Property().DefaultConditions();
    // DefaultConditions turns the closing to final when the profile has no interim date, so the
    // button disabled here is never the one checked below.
    m_chukan->setEnabled(entries.interimUsable);
    if (entries.kessannKubun == 1) {
        m_kakutei->setChecked(true);
        m_kakutei->setFocus();
    } else {
        m_chukan->setChecked(true);
        m_chukan->setFocus();
    }
    const WAREKIDATA& date = entries.keisanSiteibi;
    SetDateControls(date.Era, date.EraYear, date.Month, date.Day, false);
    m_calcHouhou->setCurrentIndex(entries.cyukanCalcKubun - 1);

    // The form boxes and lists of the current editions.
    const KANYOSAKIDATA& profile = *Property().GetData()->GetKanyosaki()->GetKanyosakiData();
    // Chosen from the same two dates as in DefaultConditions, so the list built for 16(6) fits the
    // case the entries carry.
    const EDITIONS ed = CurrentEditions(profile.JigyonendoFrom.YMD, profile.JigyonendoTo.YMD);
    m_1601->setChecked(entries.forms[1] != 0);
    SetOutputCase(m_case1601, entries.cases[1]);
    m_1602->setChecked(entries.forms[2] != 0);
    SetOutputCase(m_case1602, entries.cases[2]);
    m_1604->setChecked(entries.forms[4] != 0);
    SetOutputCase(m_case1604, entries.cases[4]);
    const bool fiveCases = HasFiveCases(ed.n1606);
    // The constructor filled this list with four entries. Now that the fiscal year is known it is
    // filled again to suit the edition, which also clears the selection, so this must come before
    // the case is set.
    FillCases(m_case1606, fiveCases);
    m_1606->setChecked(entries.forms[6] != 0);
    const int32_t case1606 = entries.cases[6];
    if (fiveCases) {
        SetOutputCase(m_case1606, case1606);
    } else {
        // Without "特別償却の明細" (the entries show case 3 as 2).
        static constexpr int kFourIndex[] = {-1, 0, 1, 1, 2, 3};
        // Example: case 4 gives index 2, "期中取得資産の明細" in the four-entry list, and case 5 gives
        // index 3. Case 0 or a value outside 1 to 5 leaves nothing selected.
        m_case1606->setCurrentIndex(case1606 >= 1 && case1606 <= 5 ? kFourIndex[case1606] : -1);
    }
    m_1607->setEnabled(entries.form1607Usable);
    m_1607->setChecked(entries.forms[7] != 0);
    m_1608->setChecked(entries.forms[8] != 0);

    m_syurui->setChecked(entries.sisanSyurui != 0);
    m_bikou->setChecked(entries.shougakuBikou != 0);
    EnableControls(0);
    QV_CATCH("SetDefaultData")
}

// For lists with all five entries only, where case 5 is index 4. Case 0, which DefaultConditions
// uses for "no case", leaves the list without a selection.
void CDPJouken::SetOutputCase(QComboBox* list, int32_t outputCase) {
    list->setCurrentIndex(outputCase >= 1 && outputCase <= 5 ? outputCase - 1 : -1);
}

// Runs on opening and after each click on a closing button. It ignores its argument and sets the
// same state each time: 16(5) gives its grid place to 16(4), and the remark box stays unchecked,
// so OK stores 0 for it.
void CDPJouken::EnableControls(int) {
    m_1605->hide();
    m_case1605->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{m_1604, m_case1604, m_case1606, m_1607, m_1608}) w->show();
    m_bikou->setEnabled(false);
    m_bikou->setChecked(false);
}

void CDPJouken::OnClickedKakutei() {
    QV_TRY
    const WAREKIDATA& end = Property().GetData()->GetKanyosaki()->GetKanyosakiData()->JigyonendoTo;
    // Replaces whatever date was typed with the end of the fiscal year.
    SetDateControls(end.Era, end.EraYear, end.Month, end.Day, true);
    EnableControls(0);
    QV_CATCH("OnClickedKakutei")
}

void CDPJouken::OnClickedChukan() {
    QV_TRY
    const WAREKIDATA& interim = Property().GetData()->GetKanyosaki()->GetKanyosakiData()->CyuukannYMD;
    // The profile's interim date is filled in. The button is enabled only when that date is set,
    // so no empty date arrives here from a click.
    SetDateControls(interim.Era, interim.EraYear, interim.Month, interim.Day, true);
    EnableControls(0);
    QV_CATCH("OnClickedChukan")
}

// Gives typed parts the two-digit look that the closing buttons write. A lone "0" and an empty
// text stay, so a missing part is not dressed up as a value.
std::string CDPJouken::ZeroPadText(std::string text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') return "0" + text;
    return text;
}

void CDPJouken::OnKillfocus(QLineEdit* edit) {
    edit->setText(QString::fromStdString(ZeroPadText(edit->text().toStdString())));
}

void CDPJouken::OnKillfocusYear() { OnKillfocus(m_year); }
void CDPJouken::OnKillfocusMonth() { OnKillfocus(m_month); }
void CDPJouken::OnKillfocusDay() { OnKillfocus(m_day); }

// Also gives 0 when the parts form no date. For a fiscal year from 1 April with a founding on 15
// June of that year, 1 May gives 0 and 15 June gives 1.
int CDPJouken::GetKeisanYMD() {
    QV_TRY
    return Property().CheckKeisanSiteibi(DateOfControls());
    QV_CATCH("GetKeisanYMD")
}

int CDPJouken::CheckInput() {
    QV_TRY
    const bool anyForm = m_1601->isChecked() || m_1602->isChecked() || m_1604->isChecked() || m_1606->isChecked() ||
                         m_1607->isChecked() || m_1608->isChecked();
    // 16(5) is not among the boxes asked, since it stays hidden and is not stored either.
    if (!anyForm) {
        AfxMessageBox("出力する帳票をチェックしてください。");
        m_1601->setFocus();
        return 0;
    }
    if (GetKeisanYMD() == 0) {
        AfxMessageBox("計算年月日に正しい日付を指定してください。");
        m_year->setFocus();
        return 0;
    }
    // Only a date that passed the check is stored. The store comes before the skip list is built,
    // and it is not undone: after "no data" or a Cancel below, the conditions in memory are
    // already the new ones.
    GetJoukenData();
    CQvPropertyData& property = Property();
    std::string skipped;
    const int found = property.BuildSkipList(skipped);
    const bool import = property.GetLaunchMode() == 2;
    // Nothing to export refuses the OK, a partly empty choice lets the user decide, and any other
    // result goes on without a question.
    if (found == CQvPropertyData::kSkipNothing) {
        AfxMessageBox(import
                          ? "インポートするデータが存在しません。\nインポートを実行することができませんでした。"
                          : "エクスポートするデータが存在しません。\nエクスポートを実行することができませんでした。");
        // The focus goes to the closing button that is checked, so that moving it does not suggest
        // another choice.
        if (m_kakutei->isChecked())
            m_kakutei->setFocus();
        else
            m_chukan->setFocus();
        return 0;
    }
    if (found == CQvPropertyData::kSkipSome) {
        const std::string text =
            std::string("次の内容を確認し、続行する場合は[OK]をクリックしてください。\n") + "\n" + skipped;
        return AfxMessageBox(text, platform::MB_OKCANCEL) == platform::IDOK ? 1 : 0;
    }
    return 1;
    QV_CATCH("CheckInput")
}

// Works byte by byte, which cannot split a Japanese character in UTF-8, because all bytes of such
// a character lie above the ASCII characters dropped here. Code "A/1" with name "B:C" proposes
// "A1BC".
std::string CDPJouken::DefaultFileName(const std::string& code, const std::string& name) {
    std::string out;
    for (char c : code + name)
        if (std::string_view("\\/:,;*?<>|").find(c) == std::string_view::npos) out += c;
    return out;
}

int CDPJouken::NotifyOkEvent() {
    QV_TRY
    if (CheckInput() == 0) return 0;
    CQvPropertyData& property = Property();
    // Only launch mode 1 asks for a file. The other modes go straight to the export.
    if (property.GetLaunchMode() == 1) {
        CFileDialog save(false, "xml", DefaultFileName(property.GetKomonsakiCode(), property.GetKomonsakiName()),
                         CFileDialog::OFN_HIDEREADONLY | CFileDialog::OFN_OVERWRITEPROMPT,
                         "エクスポート ファイル(*.xml)|*.xml|All Files (*.*)|*.*||", nullptr);
        save.m_strInitialDir = property.GetExportFolder();
        // Cancelling the file choice returns to the open conditions dialog, where OK can be
        // pressed again.
        if (save.DoModal() != platform::IDOK) return 0;
        property.SetExportPath(save.GetPathName());
    }
    // Only a folder that took the file is kept for the next save dialog.
    if (ExecExport() == 1 && property.GetLaunchMode() == 1) {
        const std::string& path = property.GetExportPath();
        const size_t slash = path.find_last_of('/');
        // The path is cut before its last slash: "/data/out/a.xml" keeps "/data/out". A path
        // without a slash keeps an empty folder.
        property.SetExportFolder(slash == std::string::npos ? std::string() : path.substr(0, slash));
        property.SaveExportFolder();
    }
    // Also reached after a failed export: only a failed check or a cancelled file choice keeps the
    // dialog open.
    return 1;
    QV_CATCH("NotifyOkEvent")
}

int CDPJouken::ExecExport() {
    QV_TRY
    CQvPropertyData& property = Property();
    // The log entry comes first, and when it gives 0 nothing is exported.
    if (property.WriteExportLog() == 0) return 0;
    property.GetTagExport()->SetData(property.GetData());
    int result = 0;
    {
        // The block ends the wait cursor before any of the message boxes below appears.
        CWaitCursor wait;
        result = property.Export();
    }
    if (result == 0) {
        std::string text = property.GetExportErrorText();
        if (text.empty()) text = "エクスポートファイルを作成できませんでした。";
        AfxMessageBox(text);
        return 0;
    }
    // In the other launch modes a success is reported by the return value alone.
    if (property.GetLaunchMode() == 1) {
        AfxMessageBox("エクスポートは正常に完了しました。", platform::MB_ICONINFORMATION);
        // Rows the forms have no column for are said, not lost unseen.
        const std::string notice = property.GetTagExport()->GetNoticeText();
        if (!notice.empty()) AfxMessageBox(notice, platform::MB_ICONWARNING);
    }
    return 1;
    QV_CATCH("ExecExport")
}
