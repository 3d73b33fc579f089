#pragma once
// What the program's shell takes from the application framework: the
// application title, its message box and the wait cursor.
#include <cstdint>
#include <string>

#include "platform/ui/MessageBox.h"

// The framework's title of the application, the caption of its message boxes.
inline constexpr const char* kAppTitle = "rozuruvedo[zuvod]erodirezodiz";

// The framework's message box: the application title as caption, owned by the
// active window; without an icon in `style` OK and OK/Cancel boxes get the
// warning icon. The button pressed (platform::IDOK, ...).
int AfxMessageBox(const std::string& text, unsigned style = platform::MB_OK);

// A decimal number as the framework's text conversion reads it: leading
// blanks and a sign, then the digits up to the first other character; 0 when
// there are none. A value past the range saturates.
int32_t AtoiText(const std::string& text);
int64_t AtoiText64(const std::string& text);

// Shows the wait cursor for the lifetime of the object (nothing without a
// Qt application).
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_shown = false;
};
