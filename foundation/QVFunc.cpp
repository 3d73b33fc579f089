#include "foundation/QVFunc.h"

#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/Sjis.h"

int GetProgramTitle(std::string& title, int /*unused*/) {
    title.clear();
    return 0;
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
    return CHultNumber(a) * factor / divisor;
}

std::string FormatNumberText(const std::string& text) {
    if (text.empty()) return text;
    const size_t dot = text.find('.');
    const short decimals = dot == std::string::npos ? 0 : static_cast<short>(text.size() - dot - 1);
    return CHultNumber(text).GetString(CHultNumber::GS_GROUP | CHultNumber::GS_FIXED, -1, -1, decimals, 0);
}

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
        if (n-- == 0) break;
        out += c.text;
    }
    return out;
}

int FindListText(const platform::IListCtrl& list, const std::string& text, int firstRow, int endRow) {
    const int columns = list.GetHeaderItemCount();
    if (firstRow < 0) firstRow = 0;
    if (endRow > list.GetItemCount()) endRow = list.GetItemCount();
    for (int row = firstRow; row < endRow; ++row)
        for (int column = 0; column < columns; ++column)
            if (list.GetItemText(row, column).find(text) != std::string::npos) return row;
    return -1;
}
