// The progress window as a QProgressDialog.
#include "platform/ui/qt/QtProgressWindow.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace platform {

// Drives a QProgressDialog as both the message window and its own progress control. The position
// is kept in m_pos, and _Show decides when the dialog gets it and then runs the event loop once,
// so the window repaints while the caller's work holds the thread. Other handlers can therefore
// run inside these calls.
QtProgressWindow::QtProgressWindow() : m_dialog(std::make_unique<QProgressDialog>()) {
    m_dialog->setObjectName("progressWindow");
    m_dialog->setCancelButton(nullptr);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    // Without these two settings the dialog would reset and hide itself on reaching its maximum,
    // before EndProcessingMsg.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->hide();
}

QtProgressWindow::~QtProgressWindow() = default;

int QtProgressWindow::StartProcessingMsg(int kind, int, int) {
    if (kind == 2) {
        SetRange(m_lower, m_upper);
    } else {
        m_dialog->setRange(0, 0);
    }
    m_dialog->show();
    QCoreApplication::processEvents();
    return 1;
}

void QtProgressWindow::SetCaption(const std::string& caption) {
    m_dialog->setWindowTitle(QString::fromStdString(caption));
}

void QtProgressWindow::SetMessage(const std::string& message) {
    m_dialog->setLabelText(QString::fromStdString(message));
    QCoreApplication::processEvents();
}

void QtProgressWindow::EndProcessingMsg() {
    _Show(true);
    m_dialog->hide();
}

void QtProgressWindow::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper < lower ? lower : upper;
    m_dialog->setRange(m_lower, m_upper);
    m_shown = -1;
    _Show(true);
}

void QtProgressWindow::SetPos(int pos) {
    m_pos = pos;
    _Show(true);
}

// Comparing first keeps the sum within the range: with upper 100 and step 10, position 95 goes to
// 100, not 105.
void QtProgressWindow::StepIt() {
    // A full bar stays full.
    m_pos = m_pos > m_upper - m_step ? m_upper : m_pos + m_step;
    _Show(false);
}

void QtProgressWindow::_Show(bool force) {
    const long long span = static_cast<long long>(m_upper) - m_lower;
    // A range of 0 to 100,000 gives a tick of 200; a range of 0 to 100 would give 0, so it is
    // raised to 1.
    const long long tick = span / 500 > 0 ? span / 500 : 1;
    // A position that moved backwards is shown at once, however small the move.
    if (!force && m_pos != m_upper && m_shown >= 0 && (m_pos - m_shown) < tick && m_pos >= m_shown) return;
    m_shown = m_pos;
    const int value = m_pos < m_lower ? m_lower : m_pos > m_upper ? m_upper : m_pos;
    m_dialog->setValue(value);
    QCoreApplication::processEvents();
}

void InstallQtProgressWindow() {
    SetProgressWindowFactory([] { return std::make_unique<QtProgressWindow>(); });
}

}  // namespace platform
