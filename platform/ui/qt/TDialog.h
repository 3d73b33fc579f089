#pragma once
// The view library's dialog base over Qt: a modal dialog whose controls sit in
// a client area above a function-key bar. Function keys are registered by
// key code with a caption and an attribute (1 enabled, 0 disabled); pressing
// a key or clicking its button runs it: Enter the OK path, Esc the cancel
// path, any other key NotifyFunctionEvent. Derived dialogs override the
// notifications.
//
// Names tests and later dialogs rely on: the dialog's objectName is its class
// name, a control's objectName is its control id in decimal (ControlName),
// the bar is "CTDFuncBar" and its buttons "FuncKey_F5", "FuncKey_Enter",
// "FuncKey_Esc" (FuncKeyObjectName).
//
// An exception that a handler lets out while the dialog runs modally ends the
// modal run and is thrown on from DoModal, so it never unwinds through Qt.
#include <QDialog>
#include <QFont>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/VirtualKeys.h"

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The font of the dialogs: the IPA Gothic faces for Japanese text.
QFont TDialogFont();

class CTDFuncBar : public QWidget {
public:
    explicit CTDFuncBar(QWidget* parent);

    // Adds the key's button, or renames it when it is there.
    void SetKey(int key, const QString& caption);
    void SetKeyEnabled(int key, bool enabled);
    QPushButton* Button(int key) const;
    // On: F1 to F12 in key order; off: in the order of registration. Enter
    // and Esc stay at the right end either way.
    void SetAutoArrange(bool on);
    bool IsAutoArrange() const { return m_autoArrange; }

    std::function<void(int key)> onPressed;

    // The mark that Ctrl+Enter confirms: shown on 1, hidden on 0.
    void EnableCtrlEnterIcon(int enable);
    bool IsCtrlEnterIcon() const { return m_ctrlEnter; }

private:
    void Arrange();

    bool m_ctrlEnter = false;

    QHBoxLayout* m_layout;
    std::vector<std::pair<int, QPushButton*>> m_buttons;  // in registration order
    bool m_autoArrange = false;
};

class CTDialog : public QDialog, public CObject {
    QV_DECLARE_CLASS(CTDialog, CObject)
public:
    CTDialog(int resourceId, QWidget* parent = nullptr);
    ~CTDialog() override;
    CTDialog(const CTDialog&) = delete;
    CTDialog& operator=(const CTDialog&) = delete;

    // Builds the dialog (OnInitDialog, the first time only), runs it modally
    // and answers what EndDialog was given: IDOK (1), IDCANCEL (2), ...
    virtual int DoModal();
    // OnInitDialog without running the dialog (a dialog shown modeless, or a
    // test); only the first call builds.
    int InitDialog();
    bool IsInitialized() const { return m_initialized; }
    void EndDialog(int result);
    int GetResourceId() const { return m_resourceId; }

    // The framework's set-up notification; the base answers 1.
    virtual int OnInitDialog();

    // Registers a function key (Enter, Esc, F1-F12) with its caption and
    // attribute 1; 1, or 0 for any other key code. The option is kept for
    // the callers' sake and changes nothing.
    int SetFuncBtn(int key, const std::string& caption, int option = 0);
    // 1 when the attribute (0 or 1) was taken for a function-key code, even a
    // key not registered yet (it applies once the key is); 0 otherwise.
    int ChangeAttribute(int key, int attribute);
    // 1 when the registered key's caption changed; 0 for a key not registered.
    int ChangeFuncName(int key, const std::string& caption);
    // -1 for a key not registered.
    int GetFuncAttribute(int key) const;
    // "" for a key not registered.
    std::string GetFuncCaption(int key) const;
    bool IsFuncBtnRegistered(int key) const { return m_keys.count(key) != 0; }
    void SetFuncAutoArrange(int on);
    // Nonzero shows the function-key bar, 0 hides it (the keys stay).
    void SetFuncStyle(int style);
    CTDFuncBar* GetFuncBar() const { return m_funcBar; }
    // Presses a function key as the user does; 1 when it was registered and
    // enabled and ran.
    int PressFuncKey(int key);

    // Full move mode: Up and Down in a one-line edit move to the previous and
    // next control. On unless disabled.
    void DisableFullMoveMode(int disable) { m_fullMove = !disable; }
    int IsFullMoveMode() const { return m_fullMove ? 1 : 0; }
    // Nonzero: Enter in an edit or combo box moves on like Tab.
    void SetEnterTabEmulate(int mode) { m_enterTab = mode; }
    int GetEnterTabEmulate() const { return m_enterTab; }
    // 1: Enter in this control runs the OK path even in Enter-as-Tab mode
    // (the last input of a dialog); 0 undoes it. Kept on the control, so it
    // holds in whichever dialog handles the key (a page's keys reach its owner).
    void DisableEnterTabEmulate(QWidget* control, int disable);
    static bool IsEnterTabDisabled(const QWidget* control);

    // The control of that id among the dialog's children; null when none.
    QWidget* GetDlgItem(int id) const;
    // The text of a label, edit, button or combo box; "" without the control.
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    // Where the derived dialog puts its controls (with a layout of its own).
    QWidget* ClientArea() const { return m_client; }
    // Gives a control its id: its objectName.
    static void SetControlId(QWidget* control, int id);
    static QString ControlName(int id) { return QString::number(id); }
    static QString FuncKeyObjectName(int key);
    // "F5", "Enter", "Esc"; "" for other codes.
    static QString FuncKeyLabel(int key);

    // Notifications; the base answers as commented.
    virtual int NotifyFunctionEvent(int key);   // 0
    virtual int NotifyFuncMenuEvent(int key);   // 0
    virtual int NotifyOkEvent();                // 1: end with IDOK
    virtual int NotifyCancelEvent();            // 1: end with IDCANCEL
    virtual int NotifyTabEvent(int from, int to);  // 0
    virtual int NotifyMaxTextEvent(int id);     // 0
    virtual void NotifyClickedEvent(int id);    // nothing
    virtual long NotifyHelpPreEvent(int id);    // 0

    // The exception a handler let out while the dialog was not in DoModal
    // (shown modeless); null when none. Taking it clears it.
    std::exception_ptr TakePendingException();

    // The OK path (a default button, Enter) and the cancel path (Esc, the
    // close box) of the dialog.
    void accept() override;
    void reject() override;

protected:
    // Runs a handler from a Qt event; an exception leaving it ends a modal run
    // and DoModal throws it on.
    void Guard(const std::function<void()>& handler);
    // Clicking the button sends NotifyClickedEvent with its id.
    void BindClicked(QAbstractButton* button, int id);
    // The OK and cancel paths of Enter, Esc, default buttons and the close box.
    void OnOK();
    void OnCancel();

    void keyPressEvent(QKeyEvent* event) override;

private:
    struct FuncKey {
        std::string caption;
        int attribute = 1;
    };

    int m_resourceId;
    bool m_initialized = false;
    bool m_inModal = false;
    bool m_fullMove = true;
    int m_enterTab = 0;
    std::map<int, FuncKey> m_keys;
    std::map<int, int> m_pendingAttributes;  // attributes given before registration
    QWidget* m_client;
    CTDFuncBar* m_funcBar;
    std::exception_ptr m_pending;
};
