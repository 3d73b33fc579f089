// The framework's message box and wait cursor for the shell.
#include "app/AppFrame.h"

#include <QApplication>
#include <QCursor>

// Gives the shell its message box, its text-to-number conversion and its wait cursor. The box
// takes the warning icon only when the style names no icon and the buttons are OK or OK/Cancel, so
// a question with other buttons stays as the caller styled it.
int AfxMessageBox(const std::string& text, unsigned style) {
    using namespace platform;
    const unsigned buttons = style & MB_BUTTONMASK;
    if ((style & MB_ICONMASK) == 0 && (buttons == MB_OK || buttons == MB_OKCANCEL)) style |= MB_ICONWARNING;
    MessageBoxRequest request;
    request.text = text;
    request.caption = kAppTitle;
    request.style = style;
    request.ownerActiveWindow = true;
    return ShowMessage(request);
}

int64_t AtoiText64(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The limit leaves room for any next digit: up to 922337203685477579, value * 10 + 9 still
        // fits in 64 bits.
        if (value > (INT64_MAX - 9) / 10) return negative ? INT64_MIN : INT64_MAX;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int32_t AtoiText(const std::string& text) {
    const int64_t value = AtoiText64(text);
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

CWaitCursor::CWaitCursor() {
    if (!qApp) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_shown = true;
}

CWaitCursor::~CWaitCursor() {
    // Qt stacks override cursors, so only an object that pushed one may pop one.
    if (m_shown) QApplication::restoreOverrideCursor();
}
