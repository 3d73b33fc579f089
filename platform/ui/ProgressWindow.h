#pragma once
// The platform's progress window: a caption, a message line and a bar that
// the table reads step once per row. Core code sees only this interface; the
// program installs a Qt window, tests a recording one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CZarnProgressCtrl {
public:
    virtual ~CZarnProgressCtrl() = default;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPos(int pos) = 0;
    virtual void SetStep(int step) = 0;
    virtual void StepIt() = 0;
};

class CZarnWndProcessingMsg {
public:
    virtual ~CZarnWndProcessingMsg() = default;
    // kind 2 shows the bar; the operation number names the running action.
    virtual int StartProcessingMsg(int kind, int operation, int flag) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetMessage(const std::string& message) = 0;
    // The bar of the window; never null while the window exists.
    virtual CZarnProgressCtrl* GetProgressControl() = 0;
    virtual void EndProcessingMsg() = 0;
};

namespace platform {

using ProgressWindowFactory = std::function<std::unique_ptr<CZarnWndProcessingMsg>()>;

// A new progress window, with no parent, of the installed kind: the program
// installs the Qt window; without one the window shows nothing.
std::unique_ptr<CZarnWndProcessingMsg> CreateProgressWindow();
// Installs the factory used from now on (an empty one restores the default).
void SetProgressWindowFactory(ProgressWindowFactory factory);

// Installs a factory for the lifetime of the object.
class ScopedProgressWindowFactory {
public:
    explicit ScopedProgressWindowFactory(ProgressWindowFactory factory);
    ~ScopedProgressWindowFactory();
    ScopedProgressWindowFactory(const ScopedProgressWindowFactory&) = delete;
    ScopedProgressWindowFactory& operator=(const ScopedProgressWindowFactory&) = delete;

private:
    ProgressWindowFactory previous_;
};

// Keeps what was shown, for tests.
class RecordingProgressWindow : public CZarnWndProcessingMsg, public CZarnProgressCtrl {
public:
    int StartProcessingMsg(int kind, int operation, int flag) override;
    void SetCaption(const std::string& text) override { caption = text; }
    void SetMessage(const std::string& text) override { messages.push_back(text); }
    CZarnProgressCtrl* GetProgressControl() override { return this; }
    void EndProcessingMsg() override { ended = true; }

    void SetRange(int lower, int upper) override { rangeLower = lower, rangeUpper = upper; }
    void SetPos(int value) override { pos = value; }
    void SetStep(int value) override { step = value; }
    void StepIt() override { pos += step, ++stepCount; }

    bool started = false;
    bool ended = false;
    int startKind = 0, startOperation = 0, startFlag = 0;
    std::string caption;
    std::vector<std::string> messages;
    int rangeLower = 0, rangeUpper = 100;
    int pos = 0, step = 10, stepCount = 0;
    int windowsCreated = 0, windowsDeleted = 0;  // by ProgressWindowProxy
};

// A window that passes everything on to another one, which outlives it: the
// windows that code creates and deletes by itself record into one that a
// test keeps. Counts the windows made and deleted.
class ProgressWindowProxy : public CZarnWndProcessingMsg {
public:
    explicit ProgressWindowProxy(RecordingProgressWindow& target) : target_(target) { ++target_.windowsCreated; }
    ~ProgressWindowProxy() override { ++target_.windowsDeleted; }
    int StartProcessingMsg(int kind, int operation, int flag) override {
        return target_.StartProcessingMsg(kind, operation, flag);
    }
    void SetCaption(const std::string& caption) override { target_.SetCaption(caption); }
    void SetMessage(const std::string& message) override { target_.SetMessage(message); }
    CZarnProgressCtrl* GetProgressControl() override { return target_.GetProgressControl(); }
    void EndProcessingMsg() override { target_.EndProcessingMsg(); }

private:
    RecordingProgressWindow& target_;
};

}  // namespace platform
