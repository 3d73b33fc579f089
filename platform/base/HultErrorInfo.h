#pragma once
// The platform's "last error": every stand-in call that answers failure
// records a code such as "ESD010" here first. Callers read it with
// HultCreateErrorInfo()->GetErrorCode(text), as the real platform does.
#include <memory>
#include <string>

class CHultErrorInfo {
public:
    // Fills `code` with the last error code ("" when none); returns `code`.
    std::string& GetErrorCode(std::string& code) const;
    // A short English description of the last failure, for diagnostics only
    // (never holds a password or key).
    std::string& GetErrorText(std::string& text) const;
};

// One error-information object; releasing it is dropping the pointer.
std::unique_ptr<CHultErrorInfo> HultCreateErrorInfo();

// Used inside the stand-in layers (and by test doubles) to record a failure.
void HultSetLastError(const std::string& code, const std::string& text = "");
// The same without a text; it makes no heap object (for answers as frequent
// as a NULL value read).
void HultSetLastError(const char* code);
void HultClearLastError();
