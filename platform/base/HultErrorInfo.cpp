// The platform's last error code, per thread.
#include "platform/base/HultErrorInfo.h"

namespace {
// Keeps one code and text per thread; the setters overwrite both, and CHultErrorInfo objects hold
// no copy but read the calling thread's current values.
struct LastError {
    std::string code;
    std::string text;
};
thread_local LastError g_last;
}  // namespace

std::string& CHultErrorInfo::GetErrorCode(std::string& code) const {
    code = g_last.code;
    return code;
}

std::string& CHultErrorInfo::GetErrorText(std::string& text) const {
    text = g_last.text;
    return text;
}

std::unique_ptr<CHultErrorInfo> HultCreateErrorInfo() { return std::make_unique<CHultErrorInfo>(); }

void HultSetLastError(const std::string& code, const std::string& text) {
    g_last.code = code;
    g_last.text = text;
}

void HultSetLastError(const char* code) {
    g_last.code.assign(code);
    // Otherwise the text of an earlier failure would stand beside the new code.
    g_last.text.clear();
}

void HultClearLastError() { g_last = LastError{}; }
