#pragma once
// The progress window as a QProgressDialog: the caption is the window
// title, the message its label, the bar its progress bar. It has no cancel
// button: a read runs to its end or to its error.
#include <memory>

#include "platform/ui/ProgressWindow.h"

class QProgressDialog;

namespace platform {

class QtProgressWindow : public CZarnWndProcessingMsg, public CZarnProgressCtrl {
public:
    QtProgressWindow();
    ~QtProgressWindow() override;

    // Shows the window (kind 2 with a bar that counts, any other kind with a
    // busy bar); the operation number and flag are not shown.
    int StartProcessingMsg(int kind, int operation, int flag) override;
    void SetCaption(const std::string& caption) override;
    void SetMessage(const std::string& message) override;
    CZarnProgressCtrl* GetProgressControl() override { return this; }
    void EndProcessingMsg() override;

    void SetRange(int lower, int upper) override;
    void SetPos(int pos) override;
    void SetStep(int step) override { m_step = step; }
    void StepIt() override;

    QProgressDialog& Dialog() { return *m_dialog; }

private:
    // Hands the position to the dialog when the bar would move a visible
    // step (a 500th of the range) or reach its end: a read steps once per
    // row, and repainting 100,000 times would cost more than the read.
    void _Show(bool force);

    std::unique_ptr<QProgressDialog> m_dialog;
    int m_lower = 0, m_upper = 100, m_pos = 0, m_step = 10, m_shown = -1;
};

// Installs the Qt window as the program's progress window.
void InstallQtProgressWindow();

}  // namespace platform
