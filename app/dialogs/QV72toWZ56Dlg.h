#pragma once
// The two dialogs of the application template: the About box (dialog 100)
// and the main dialog (dialog 102) whose system menu opens it. Nothing in the
// program opens either; the run works in its own dialogs.
//
// Names: the dialogs' objectNames are their class names; their buttons are
// named by control id in decimal (IDOK "1", IDCANCEL "2"), the About box's
// icon "ProgramIcon" and its text "VersionText".
#include <QDialog>
#include <QIcon>

class QMenu;

// The program's icon (icon 128), in the sizes the window system asks for.
QIcon ProgramIcon();

class CAboutDlg : public QDialog {
public:
    enum { IDD = 100 };
    explicit CAboutDlg(QWidget* parent = nullptr);
    int DoModal() { return exec() == Accepted ? 1 : 2; }
};

class CQV72toWZ56Dlg : public QDialog {
public:
    enum { IDD = 102 };
    // The system-menu command of the About box, and the string of its item.
    enum : unsigned { IDM_ABOUTBOX = 0x0010, IDS_ABOUTBOX = 101 };

    explicit CQV72toWZ56Dlg(QWidget* parent = nullptr);
    // IDOK (1) or IDCANCEL (2).
    int DoModal() { return exec() == Accepted ? 1 : 2; }

    // Linux windows offer the program no system menu to extend: the dialog
    // keeps its own, opened by Alt+Space or the right mouse button. It holds
    // "閉じる(&C)", then the separator and the About item the dialog adds.
    QMenu* GetSystemMenu() const { return m_systemMenu; }
    // A system-menu command: IDM_ABOUTBOX opens the About box modally.
    void OnSysCommand(unsigned id);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Minimised, the dialog shows the icon centred in its client area.
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* m_systemMenu;
};
