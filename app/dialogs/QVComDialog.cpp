// The dialog base of the program: messages, function-key record, keyboard
// modes and control helpers.
#include "app/dialogs/QVComDialog.h"

#include <QWidget>

#include <cstdio>

#include "foundation/QVFunc.h"
#include "foundation/QVRegist.h"
#include "platform/settings/ZarnPrn.h"
#include "platform/text/Sjis.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/TDControls.h"

namespace {

// Keeps a dialog's messages, function-key record, keyboard modes and control widths in step with
// the view library underneath. AddMessage fills the table that DisplayMessage reads, so
// registration has to come first. SetFuncBtn writes each key into a current and a saved map; later
// changes go to the current one, and SaveFuctionAttribute and RestoreFunctionAttribute carry
// attributes between the two. The width helpers share one pixel unit, measured by CalcColumnWidth.
// Most methods that need a control fetch it through ControlOrThrow, so a wrong id raises an
// exception instead of reaching a null pointer.
std::string Filled(const char* format, int id) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, id);
    return buf;
}

}  // namespace

CQVComDialog::CQVComDialog(int resourceId, QWidget* parent) : CTDialog(resourceId, parent) {}

CQVComDialog::~CQVComDialog() = default;

int CQVComDialog::OnInitDialog() {
    CTDialog::OnInitDialog();
    return 1;
}

void CQVComDialog::SetFunction() {}
void CQVComDialog::SetEditStyle() {}
void CQVComDialog::SetDisplayMessage() {}
void CQVComDialog::SetInitData() {}
void CQVComDialog::SetExtraData() {}

CQVException CQVComDialog::MakeException(const std::string& message) const {
    CQVException e;
    e.SetMessage(message);
    return e;
}

void CQVComDialog::AddErrorTrail(CQVException& e, const std::string& method) const {
    e.AddTrail(GetRuntimeClass()->m_lpszClassName, method);
}

// ---- messages -----------------------------------------------------------------

void CQVComDialog::AddMessage(const std::string& key, const std::string& text, uint32_t style) {
    QV_TRY
    if (m_messages.count(key)) throw MakeException("処理メッセージが重複しています。");
    // The duplicate test has to come first, because operator[] would silently replace the text
    // registered earlier under this key.
    m_messages[key] = QVMESSAGEDATA{key, text, style};
    QV_CATCH("AddMessage")
}

int CQVComDialog::DisplayMessage(const std::string& key, QWidget* owner) {
    QV_TRY
    std::string title;
    GetProgramTitle(title, 0);
    auto it = m_messages.find(key);
    if (it == m_messages.end())
        return platform::ShowMessage({"プログラムのエラーが発生しました。", title, platform::MB_OK, false, this});
    platform::MessageBoxRequest request{it->second.strMessage, title, it->second.nStyle, owner == nullptr, owner};
    return platform::ShowMessage(request);
    QV_CATCH("DisplayMessage")
}

int CQVComDialog::PrinterCheck(int show) {
    QV_TRY
    ZARN_PRN_PRINTER_INFO_TYPE printer;
    CZarnPrnPrinterAccess().GetPrinterDefault("DORVI", "Qv72", 0, &printer, nullptr);
    // The lookup's own answer is not used; an empty driver name is what counts as having no
    // printer.
    if (!printer.DriverName.empty()) return 1;
    if (show == 1) {
        std::string title;
        GetProgramTitle(title, 0);
        platform::ShowMessage({"OSにプリンタが組み込まれていません。\nOSのメニューよりプリンタの追加を行って下さい。", title,
                               platform::MB_ICONINFORMATION, false, this});
    }
    return 0;
    QV_CATCH("PrinterCheck")
}

// ---- function keys ---------------------------------------------------------------

int CQVComDialog::SetFuncBtn(int key, const std::string& name, int option) {
    int result = 0;
    try {
        result = CTDialog::SetFuncBtn(key, name, option);
        if (result == 1) {
            // Both maps are keyed by the low 16 bits, so 0x10070 and 0x0070 share one entry, while
            // nKey keeps the full value for later calls to the base. Registering a key again
            // replaces both entries and sets the attribute back to 1.
            const auto code = static_cast<uint16_t>(key & 0xFFFF);
            m_funcKeys[code] = QVFUNCKEYDATA{key, 1, name};
            m_savedFuncKeys[code] = QVFUNCKEYDATA{key, 1, name};
        }
    } catch (CQVException& e) {
        AddErrorTrail(e, "SetFuncBtn()");
        e.ShowMessage();
    }
    return result;
}

int CQVComDialog::ChangeAttribute(int key, int attribute) {
    QV_TRY
    const int result = CTDialog::ChangeAttribute(key, attribute);
    // A refusal by the base returns before the lookup, so a key unknown to both sides gives 0 and
    // no exception.
    if (result == 0) return 0;
    auto it = m_funcKeys.find(static_cast<uint16_t>(key & 0xFFFF));
    if (it == m_funcKeys.end()) throw MakeException("ファンクションキーが未登録です。");
    it->second.nAttribute = attribute;
    return result;
    QV_CATCH("ChangeAttribute")
}

void CQVComDialog::ChangeAttributeAll(int attribute) {
    QV_TRY
    for (auto& [code, entry] : m_funcKeys) {
        entry.nAttribute = attribute;
        // Calls the base directly, since the entry is already at hand and this class's
        // ChangeAttribute would search for it again.
        CTDialog::ChangeAttribute(entry.nKey, attribute);
    }
    QV_CATCH("ChangeAttributeAll")
}

int CQVComDialog::ChangeFuncName(int key, const std::string& name) {
    int result = 0;
    try {
        result = CTDialog::ChangeFuncName(key, name);
        auto it = m_funcKeys.find(static_cast<uint16_t>(key & 0xFFFF));
        // The saved record keeps its name, which is how GetFuncNameDef can still give the
        // registered one after a rename.
        if (result == 1 && it != m_funcKeys.end()) it->second.strName = name;
    } catch (CQVException& e) {
        AddErrorTrail(e, "ChangeFuncName()");
        e.ShowMessage();
    }
    return result;
}

std::string CQVComDialog::GerFucnName(int key) {
    auto it = m_funcKeys.find(static_cast<uint16_t>(key & 0xFFFF));
    return it == m_funcKeys.end() ? std::string() : it->second.strName;
}

std::string CQVComDialog::GetFuncNameDef(int key) {
    auto it = m_savedFuncKeys.find(static_cast<uint16_t>(key & 0xFFFF));
    return it == m_savedFuncKeys.end() ? std::string() : it->second.strName;
}

int CQVComDialog::GetRecordedAttribute(int key) const {
    auto it = m_funcKeys.find(static_cast<uint16_t>(key & 0xFFFF));
    return it == m_funcKeys.end() ? -1 : it->second.nAttribute;
}

void CQVComDialog::SaveFuctionAttribute() {
    QV_TRY
    if (m_nSaved == 1) throw MakeException("ファンクションキーが元に戻されていません。");
    for (const auto& [code, entry] : m_funcKeys) {
        auto saved = m_savedFuncKeys.find(code);
        // Copies the attribute alone; overwriting the whole entry would lose the name given at
        // registration.
        if (saved != m_savedFuncKeys.end()) saved->second.nAttribute = entry.nAttribute;
    }
    m_nSaved = 1;
    QV_CATCH("SaveFuctionAttribute")
}

void CQVComDialog::RestoreFunctionAttribute() {
    if (m_nSaved != 1) return;
    // ChangeAttribute writes to m_funcKeys, not to the map walked here. The saved flag is cleared
    // after the loop, which allows the next save.
    for (const auto& [code, entry] : m_savedFuncKeys) ChangeAttribute(entry.nKey, entry.nAttribute);
    m_nSaved = 0;
}

// ---- keyboard modes --------------------------------------------------------------

int CQVComDialog::GetSystemDisableFullMoveMode() {
    try {
        CQVRegist regist("DORVI", "Qv72", 1);
        int32_t value = 0;
        regist.GetValue("WinInf", value, "FullMoveMode");
        // The setting is inverted: a stored 0 gives 1, which switches full move off, and a stored
        // 1 gives 0.
        return value == 0 ? 1 : 0;
    } catch (CQVException& e) {
        AddErrorTrail(e, "GetSystemDisableFullMoveMode()");
        return 1;
    }
}

int CQVComDialog::GetSystemEnterTabEmulateMode() {
    try {
        CQVRegist regist("DORVI", "Qv72", 1);
        int32_t value = 0;
        regist.GetValue("WinInf", value, "EnterMoveMode");
        return value;
    } catch (CQVException& e) {
        AddErrorTrail(e, "GetSystemEnterTabEmulateMode()");
        return 0;
    }
}

// ---- control helpers ----------------------------------------------------------------

QWidget* CQVComDialog::ControlOrThrow(int id) const {
    QWidget* control = GetDlgItem(id);
    if (!control) throw MakeException(Filled("NOT CREATE WINDOW [%d]", id));
    return control;
}

void CQVComDialog::YMDAddZero(int id) {
    QV_TRY
    ControlOrThrow(id);
    const int value = CTDDateEdit::ReadNumber(GetDlgItemText(id));
    // 7 becomes "07", while zero and negative numbers empty the control.
    SetDlgItemText(id, value > 0 ? Filled("%02d", value) : std::string());
    QV_CATCH("YMDAddZero")
}

void CQVComDialog::ZeroPading(int id, int width) {
    QV_TRY
    ControlOrThrow(id);
    const std::string text = GetDlgItemText(id);
    const int length = sjis::ByteLength(text);
    // An empty control stays empty instead of being filled with zeros.
    if (text.empty() || length == width) return;
    // Text that is too long raises instead of being cut. After this test the difference is
    // positive, so the cast to size_t below cannot wrap.
    if (width < length) throw MakeException(Filled("EDIT SIZE ERROR [%d]", id));
    // With width 5, "123" becomes "00123".
    SetDlgItemText(id, std::string(static_cast<size_t>(width - length), '0') + text);
    QV_CATCH("ZeroPading")
}

double CQVComDialog::GetDlgItemNumber(int id) {
    ControlOrThrow(id);
    return CTDDateEdit::ReadNumber(GetDlgItemText(id));
}

void CQVComDialog::CalcColumnWidth(int id, int columns) {
    QWidget* control = ControlOrThrow(id);
    // The divisor is at least 1 even for a negative count. A control 110 pixels wide with 10
    // columns gives 110 / 11 = 10 pixels a column; the division drops any remainder.
    m_nColumnUnit = control->width() / (std::max(columns, 0) + 1);
}

void CQVComDialog::ChangeCtrlWidth(int id, int columns, int baseColumns, int anchor) {
    QWidget* control = ControlOrThrow(id);
    // Zero means not measured yet. The first control measured sets the unit for later calls on
    // other controls too, until CalcColumnWidth runs again.
    if (m_nColumnUnit == 0) CalcColumnWidth(id, baseColumns);
    const QRect r = control->geometry();
    const int width = r.width() + (columns - baseColumns) * m_nColumnUnit;
    int left = r.left();
    // Anchor 1 keeps the left edge, 2 the right edge and 3 the centre; others leave the control
    // alone. Growing from 110 to 130 pixels at left 50 gives left 50, 30 or 40.
    if (anchor == 2) left = r.left() + r.width() - width;
    else if (anchor == 3) left = r.left() + (r.width() - width) / 2;
    else if (anchor != 1) return;
    control->setGeometry(left, r.top(), width, r.height());
    control->update();
}

void CQVComDialog::ChangeEditWidth(int id, int baseWidth, int columns, int baseColumns) {
    QWidget* control = ControlOrThrow(id);
    const QRect r = control->geometry();
    // Starts from baseWidth, not the present width, so repeated calls do not add up. The unit is
    // not measured here; while it is 0 the result is plain baseWidth.
    control->setGeometry(r.left(), r.top(), baseWidth + (columns - baseColumns) * m_nColumnUnit, r.height());
    control->update();
}

void CQVComDialog::MoveCtrlByColumns(int id, int columns) {
    QWidget* control = ControlOrThrow(id);
    const QRect r = control->geometry();
    // The move is relative to the present place, so repeated calls add up and a negative count
    // moves left.
    control->setGeometry(r.left() + columns * m_nColumnUnit, r.top(), r.width(), r.height());
    control->update();
}
