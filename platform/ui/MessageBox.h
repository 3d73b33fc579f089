#pragma once
// Message boxes go through a replaceable service: the program installs the Qt
// one, tests a recording one, and without either the text goes to stderr.
#include <string>
#include <vector>

namespace platform {

// Style bits and results keep the values the callers pass and compare.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_BUTTONMASK = 0xF,
    MB_ICONMASK = 0xF0,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned style = 0;
    bool ownerActiveWindow = false;  // false: no owner window
    // A given owner window (a QWidget in the Qt service); wins over
    // ownerActiveWindow.
    void* ownerWindow = nullptr;
};

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// Installs the service used from now on (null restores the stderr default).
void SetMessageBoxService(IMessageBoxService* service);
IMessageBoxService& MessageBoxService();
int ShowMessage(const MessageBoxRequest& request);

// Keeps every request and answers with a preset result.
class RecordingMessageBox : public IMessageBoxService {
public:
    int Show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        return answer;
    }
    std::vector<MessageBoxRequest> shown;
    int answer = IDOK;
};

// Installs a service for the lifetime of the object.
class ScopedMessageBoxService {
public:
    explicit ScopedMessageBoxService(IMessageBoxService* service);
    ~ScopedMessageBoxService();
    ScopedMessageBoxService(const ScopedMessageBoxService&) = delete;
    ScopedMessageBoxService& operator=(const ScopedMessageBoxService&) = delete;

private:
    IMessageBoxService* previous_;
};

}  // namespace platform
