// Root class and the exception with its class-and-method trail and error box.
#include "foundation/ComObject.h"

#include <cstdlib>
#include <stdexcept>

#include "foundation/QVFunc.h"
#include "platform/ui/MessageBox.h"

CQVException::CQVException() = default;

// Written out because the trail holds unique_ptr entries, which cannot be copied, while throwing
// an exception by value needs a copy. Each entry is rebuilt through AddTrail; a full trail of 21
// still copies, as the limit is tested before each append.
CQVException::CQVException(const CQVException& other)
    : m_strMessage(other.m_strMessage), m_nFlag(other.m_nFlag) {
    for (const auto& item : other.m_trail) AddTrail(item->strClassName, item->strMethod);
}

CQVException& CQVException::operator=(const CQVException& other) {
    // Without this guard, self-assignment would clear the very trail it is about to copy.
    if (this != &other) {
        ClearTrail();
        m_strMessage = other.m_strMessage;
        m_nFlag = other.m_nFlag;
        for (const auto& item : other.m_trail) AddTrail(item->strClassName, item->strMethod);
    }
    return *this;
}

CQVException::~CQVException() { ClearTrail(); }

void CQVException::AddTrail(const std::string& className, const std::string& method) {
    // The 21st entry is still accepted; the call that would add a 22nd ends the process.
    if (GetTrailCount() >= kMaxTrail) {
        ShowMessage();
        ExitProgram();
    }
    m_trail.push_back(std::make_unique<TRAILITEM>(TRAILITEM{className, method}));
}

TRAILITEM CQVException::GetTrailItem(int index) const {
    if (index < 0) throw std::invalid_argument("CQVException::GetTrailItem: negative index");
    if (index >= GetTrailCount()) return {};
    return *m_trail[static_cast<size_t>(index)];
}

std::string CQVException::BuildMessageText() const {
    std::string text = "内部的なエラーにより処理の実行に失敗しました。";
    text += "\n\n";
    text += "原因\n";
    text += "    " + m_strMessage;
    text += "\n\n";
    text += "詳細情報";
    text += "\n";
    for (const auto& item : m_trail) text += "    " + item->strClassName + "::" + item->strMethod + "\n";
    text += "\n";
    text += "再度処理を実行しても正常に動作しない場合は，サポートまでご連絡ください。";
    return text;
}

void CQVException::ShowMessage() {
    std::string title;
    GetProgramTitle(title, 0);
    // The text is built from the message and the trail, so both may be emptied only after this
    // call.
    platform::ShowMessage({BuildMessageText(), title, platform::MB_OK | platform::MB_ICONERROR, true});
    m_strMessage.clear();
    ClearTrail();
}

void CQVException::ClearTrail() { m_trail.clear(); }

void CQVException::ExitProgram() {
    ClearTrail();
    // _Exit ends the process without running static destructors or atexit handlers, so nothing
    // registered there can be relied on after this error.
    std::_Exit(-1);
}

CQVException CComObject::MakeException(const std::string& message) const {
    CQVException e;
    e.SetMessage(message);
    return e;
}

void CComObject::AddErrorTrail(CQVException& e, const std::string& method) const {
    e.AddTrail(GetRuntimeClass()->m_lpszClassName, method);
}
