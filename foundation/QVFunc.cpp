// Shared helpers: program title, message box, login state, numbers and characters.
#include "foundation/QVFunc.h"

#include <memory>
#include <stdexcept>

#include "platform/settings/HultRegKey.h"
#include "platform/settings/ZarnCUAuthentication.h"
#include "platform/settings/ZarnRegKey.h"
#include "platform/text/LCMapString.h"
#include "platform/text/Sjis.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"

namespace {

// These helpers sit between the program and the platform's settings, authentication, message box,
// number and Shift_JIS services, and turn their failures into plain return values. They keep no
// state between calls: a settings, registry or login helper opens its object, uses it and lets the
// unique_ptr release it on return. The message box takes its caption through the title helper, and
// the character helpers walk whole Shift_JIS characters rather than bytes.
const char kSystemCode[] = "DORVI";
const char kProgramCode[] = "Qv72";
// The outside label editor's document class in the system's class registry.
const char kLabelEditorIconKey[] = "SOFTWARE\\Classes\\LabelEditor.Document\\DefaultIcon";

// An object that fails to initialise is dropped here, so null is the one failure callers test for.
// Reading the title passes flag 1, writing it passes 0.
std::unique_ptr<CZarnRegKey> OpenProductSettings(int flag) {
    std::unique_ptr<CZarnRegKey> reg = ZarnRegKeyCreateInstance(1);
    if (reg && !reg->Initialize(0, kSystemCode, kProgramCode, flag)) reg.reset();
    return reg;
}

// The user-authentication object, initialised; null when none is ready.
std::unique_ptr<IZarnCUAuthentication> OpenAuthentication() {
    std::unique_ptr<IZarnCUAuthentication> auth = ZarnCUACreateInstance(2);
    if (auth && auth->Initialize() != 1) auth.reset();
    return auth;
}

}  // namespace

int GetProgramTitle(std::string& title, int /*unused*/) {
    title.clear();
    std::unique_ptr<CZarnRegKey> reg = OpenProductSettings(1);
    if (!reg) return 0;
    std::string value;
    // A failed read of the value still ends in 1 with an empty title; only settings that cannot be
    // opened give 0.
    if (reg->GetValue("", &value, "ProgramTitle")) title += value;
    return 1;
}

int SetProgramTitle(const std::string& title, const std::string& titles) {
    std::unique_ptr<CZarnRegKey> reg = OpenProductSettings(0);
    if (!reg) return 0;
    reg->SetValue("", title, "ProgramTitle");
    reg->SetValue("", titles, "ProgramTitles");
    return 1;
}

int GetLoginState() {
    std::unique_ptr<IZarnCUAuthentication> auth = OpenAuthentication();
    if (!auth) return 0;
    // This test must come first: a login that also satisfies IsLogin would otherwise return 1 and
    // the answer 2 would be lost.
    if (auth->IsPreviousSessionLogin() == 1) return 2;
    return auth->IsLogin() == 1 ? 1 : 0;
}

int GetUserValue(const std::string& name, int32_t* value) {
    std::unique_ptr<IZarnCUAuthentication> auth = OpenAuthentication();
    if (!auth || auth->IsLogin() != 1) return 9;
    int32_t v = 0;
    const int result = auth->GetValue(name, &v);
    // The value is stored whatever the result says, and it is 0 if GetValue set nothing, so
    // callers must look at the result first.
    if (value) *value = v;
    return result;
}

std::string MapCharText(unsigned flags, const std::string& text) {
    try {
        return HultBpLCMapString(flags, text);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

int GetLabelEditorIconPath(std::string& path, int strip) {
    path.clear();
    std::unique_ptr<CHultRegKey> reg = HultRegKeyCreateInstance(2);
    std::string value;
    if (!reg || !reg->GetValue(HKEY_LOCAL_MACHINE, kLabelEditorIconKey, "", &value)) return 0;
    // The search starts at index 1 so that an opening quote is not taken for the closing one. For
    // "C:\a.exe",1 with its quotes at 0 and 9, erasing from 10 drops the ,1 and keeps both quotes.
    // A value without such a quote stays whole.
    const size_t quote = value.size() > 1 ? value.find('"', 1) : std::string::npos;
    if (quote != std::string::npos) value.erase(quote + 1);
    if (strip == 1) std::erase(value, '"');
    path = value;
    return 1;
}

int ShowMessageBox(const std::string& text, unsigned style) {
    std::string title;
    GetProgramTitle(title, 0);
    return platform::ShowMessage({text, title, style | platform::MB_ICONINFORMATION, false});
}

CHultNumber MulDivNumber(double a, const std::string& b, const std::string& c) {
    const CHultNumber divisor(c);
    if (!divisor.IsValidText() || divisor == CHultNumber(0)) return CHultNumber(0);
    const CHultNumber factor(b);
    if (!factor.IsValidText()) return CHultNumber(0);
    // Multiplying before dividing leaves the quotient as the last step: 6, "2" and "3" give 12 ÷ 3
    // = 4.
    return CHultNumber(a) * factor / divisor;
}

std::string FormatNumberText(const std::string& text) {
    if (text.empty()) return text;
    const size_t dot = text.find('.');
    // For "1234.50" the dot is at 4 and the size is 7, so decimals is 2 and the trailing zero
    // counts.
    const short decimals = dot == std::string::npos ? 0 : static_cast<short>(text.size() - dot - 1);
    return CHultNumber(text).GetString(CHultNumber::GS_GROUP | CHultNumber::GS_FIXED, -1, -1, decimals, 0);
}

// Comparing whole characters matters because the second byte of a Shift_JIS character can equal an
// ASCII character such as the backslash.
std::string RemoveMBChar(const std::string& text, const std::string& ch) {
    std::string out;
    for (const sjis::Char& c : sjis::Chars(text))
        if (c.text != ch) out += c.text;
    return out;
}

std::string LeftMBCount(const std::string& text, int n) {
    if (n <= 0) return text;
    std::string out;
    for (const sjis::Char& c : sjis::Chars(text)) {
        // The count is tested before it is lowered: with n = 2 two characters are added and the
        // third ends the loop.
        if (n-- == 0) break;
        out += c.text;
    }
    return out;
}

// An empty `text` is found in every cell, so the first row of the clamped range comes back if the
// list has columns.
int FindListText(const platform::IListCtrl& list, const std::string& text, int firstRow, int endRow) {
    const int columns = list.GetHeaderItemCount();
    if (firstRow < 0) firstRow = 0;
    if (endRow > list.GetItemCount()) endRow = list.GetItemCount();
    for (int row = firstRow; row < endRow; ++row)
        for (int column = 0; column < columns; ++column)
            if (list.GetItemText(row, column).find(text) != std::string::npos) return row;
    return -1;
}
