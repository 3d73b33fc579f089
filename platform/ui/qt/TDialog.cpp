// The dialog base with its function-key bar, keyboard modes and the guard
// that carries a handler's exception out of the modal run.
#include "platform/ui/qt/TDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ui/MessageBox.h"

// Runs a modal dialog in which the function-key bar and the keyboard meet in PressFuncKey.
// SetFuncBtn records a key in m_keys and gives it a bar button; a click or a key press then leads
// to OnOK for Enter, OnCancel for Esc, and NotifyFunctionEvent for the others. Such handlers run
// inside Guard, which stores an exception and ends the modal run, and DoModal throws it again once
// exec has returned. Controls are addressed by numeric ids that are turned into object names.
QFont TDialogFont() {
    QFont font = QApplication::font();
    font.setFamilies({"IPAPGothic", "IPAGothic", "IPAゴシック"});
    return font;
}

// ---- CTDFuncBar --------------------------------------------------------------

CTDFuncBar::CTDFuncBar(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)) {
    setObjectName("CTDFuncBar");
    m_layout->setContentsMargins(0, 0, 0, 0);
}

// A key that already has a button only gets new text, so its place and enabled state stay. A new
// button is added to m_buttons before Arrange, which lays out just what is in that list.
void CTDFuncBar::SetKey(int key, const QString& caption) {
    const QString text = CTDialog::FuncKeyLabel(key) + "\n" + caption;
    if (QPushButton* button = Button(key)) {
        button->setText(text);
        return;
    }
    auto* button = new QPushButton(text, this);
    button->setObjectName(CTDialog::FuncKeyObjectName(key));
    // The bar is worked by its keys: its buttons take no focus and are never
    // a dialog's default button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, this, [this, key] {
        if (onPressed) onPressed(key);
    });
    m_buttons.emplace_back(key, button);
    Arrange();
}

void CTDFuncBar::EnableCtrlEnterIcon(int enable) {
    m_ctrlEnter = enable != 0;
    QPushButton* enter = Button(platform::VK_RETURN);
    if (enter) enter->setToolTip(m_ctrlEnter ? "Ctrl+Enter" : QString());
}

void CTDFuncBar::SetKeyEnabled(int key, bool enabled) {
    if (QPushButton* button = Button(key)) button->setEnabled(enabled);
}

QPushButton* CTDFuncBar::Button(int key) const {
    for (const auto& [k, button] : m_buttons)
        if (k == key) return button;
    return nullptr;
}

void CTDFuncBar::SetAutoArrange(bool on) {
    m_autoArrange = on;
    Arrange();
}

// Rebuilds the row from m_buttons. Deleting the items taken from the layout frees only the
// layout's entries; the buttons remain children of the bar and are added again.
void CTDFuncBar::Arrange() {
    while (m_layout->count()) delete m_layout->takeAt(0);
    std::vector<std::pair<int, QPushButton*>> keys, ends;
    for (const auto& entry : m_buttons)
        (entry.first == platform::VK_RETURN || entry.first == platform::VK_ESCAPE ? ends : keys).push_back(entry);
    // With auto-arrange off, the keys keep the order in which they were registered.
    if (m_autoArrange)
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : keys) m_layout->addWidget(entry.second);
    // The stretch takes up the free width and pushes Enter and Esc to the far end.
    m_layout->addStretch(1);
    for (const auto& entry : ends) m_layout->addWidget(entry.second);
}

// ---- CTDialog ---------------------------------------------------------------

CTDialog::CTDialog(int resourceId, QWidget* parent)
    : QDialog(parent), m_resourceId(resourceId), m_client(new QWidget(this)), m_funcBar(new CTDFuncBar(this)) {
    setObjectName("CTDialog");
    setModal(true);
    setFont(TDialogFont());
    m_client->setObjectName("ClientArea");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_client, 1);
    layout->addWidget(m_funcBar);
    m_funcBar->hide();  // shown with its first key
    m_funcBar->onPressed = [this](int key) { PressFuncKey(key); };
}

CTDialog::~CTDialog() = default;

// The flag is set before OnInitDialog, so a call from inside that hook returns at once, and a
// second DoModal does not initialize again.
int CTDialog::InitDialog() {
    if (m_initialized) return 1;
    m_initialized = true;
    return OnInitDialog();
}

// Initialization runs outside Guard, so an exception from OnInitDialog goes straight to the caller
// and the dialog is not shown.
int CTDialog::DoModal() {
    InitDialog();
    // Drops an exception left from before this run, which would otherwise be thrown as if it came
    // from it.
    m_pending = nullptr;
    // Tells Guard that there is a modal loop to end.
    m_inModal = true;
    const int result = exec();
    m_inModal = false;
    if (m_pending) std::rethrow_exception(TakePendingException());
    return result;
}

// Calls done directly: accept and reject are overridden to run OnOK and OnCancel, which end here,
// so using them would recurse.
void CTDialog::EndDialog(int result) { done(result); }

int CTDialog::OnInitDialog() { return 1; }

std::exception_ptr CTDialog::TakePendingException() {
    std::exception_ptr pending = m_pending;
    m_pending = nullptr;
    return pending;
}

// Exceptions must not pass through Qt's event loop, so they are held in m_pending. A later one
// replaces an earlier one. Outside a modal run the exception is only stored, and the caller has to
// fetch it with TakePendingException.
void CTDialog::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        m_pending = std::current_exception();
        if (m_inModal) done(-1);
    }
}

// The key four above VK_F1 becomes "F5"; a key that is not on the bar gives an empty label.
QString CTDialog::FuncKeyLabel(int key) {
    if (key == platform::VK_RETURN) return "Enter";
    if (key == platform::VK_ESCAPE) return "Esc";
    if (key >= platform::VK_F1 && key <= platform::VK_F12) return "F" + QString::number(key - platform::VK_F1 + 1);
    return {};
}

QString CTDialog::FuncKeyObjectName(int key) { return "FuncKey_" + FuncKeyLabel(key); }

int CTDialog::SetFuncBtn(int key, const std::string& caption, int) {
    if (!platform::IsFunctionKey(key)) return 0;
    FuncKey& entry = m_keys[key];
    entry.caption = caption;
    auto pending = m_pendingAttributes.find(key);
    // An attribute set by ChangeAttribute before the key existed takes effect now; without one the
    // key starts enabled.
    entry.attribute = pending != m_pendingAttributes.end() ? pending->second : 1;
    m_funcBar->SetKey(key, QString::fromStdString(caption));
    m_funcBar->SetKeyEnabled(key, entry.attribute == 1);
    m_funcBar->show();
    return 1;
}

// For a key not yet registered the value is remembered and 1 is returned, though GetFuncAttribute
// still answers -1 until SetFuncBtn runs.
int CTDialog::ChangeAttribute(int key, int attribute) {
    if (!platform::IsFunctionKey(key) || (attribute != 0 && attribute != 1)) return 0;
    auto it = m_keys.find(key);
    if (it == m_keys.end()) {
        m_pendingAttributes[key] = attribute;
        return 1;
    }
    it->second.attribute = attribute;
    m_funcBar->SetKeyEnabled(key, attribute == 1);
    return 1;
}

// Works on registered keys only, so SetKey finds the existing button and the enabled state is left
// alone.
int CTDialog::ChangeFuncName(int key, const std::string& caption) {
    auto it = m_keys.find(key);
    if (it == m_keys.end()) return 0;
    it->second.caption = caption;
    m_funcBar->SetKey(key, QString::fromStdString(caption));
    return 1;
}

int CTDialog::GetFuncAttribute(int key) const {
    auto it = m_keys.find(key);
    return it == m_keys.end() ? -1 : it->second.attribute;
}

std::string CTDialog::GetFuncCaption(int key) const {
    auto it = m_keys.find(key);
    return it == m_keys.end() ? std::string() : it->second.caption;
}

void CTDialog::SetFuncAutoArrange(int on) { m_funcBar->SetAutoArrange(on != 0); }

void CTDialog::SetFuncStyle(int style) { m_funcBar->setVisible(style != 0); }

// The attribute is checked here because a key press does not pass through the bar's disabled
// button. A result of 1 means the handler was started, even if it threw or refused to close the
// dialog.
int CTDialog::PressFuncKey(int key) {
    auto it = m_keys.find(key);
    if (it == m_keys.end() || it->second.attribute != 1) return 0;
    Guard([&] {
        if (key == platform::VK_RETURN) OnOK();
        else if (key == platform::VK_ESCAPE) OnCancel();
        else NotifyFunctionEvent(key);
    });
    return 1;
}

// A derived dialog keeps itself open by returning 0 from NotifyOkEvent, for example when an input
// is wrong.
void CTDialog::OnOK() {
    if (NotifyOkEvent()) EndDialog(platform::IDOK);
}

void CTDialog::OnCancel() {
    if (NotifyCancelEvent()) EndDialog(platform::IDCANCEL);
}

// Qt's own ways of accepting, such as a default button wired to this slot, go through the same
// hook and guard as the Enter key.
void CTDialog::accept() {
    Guard([this] { OnOK(); });
}

// QDialog also calls this when the window is closed, so NotifyCancelEvent can refuse that as well.
void CTDialog::reject() {
    Guard([this] { OnCancel(); });
}

int CTDialog::NotifyFunctionEvent(int) { return 0; }
int CTDialog::NotifyFuncMenuEvent(int) { return 0; }
int CTDialog::NotifyOkEvent() { return 1; }
int CTDialog::NotifyCancelEvent() { return 1; }
int CTDialog::NotifyTabEvent(int, int) { return 0; }
int CTDialog::NotifyMaxTextEvent(int) { return 0; }
void CTDialog::NotifyClickedEvent(int) {}
long CTDialog::NotifyHelpPreEvent(int) { return 0; }

// The id is captured by value, and the click reaches NotifyClickedEvent under Guard like the
// function keys do.
void CTDialog::BindClicked(QAbstractButton* button, int id) {
    QObject::connect(button, &QAbstractButton::clicked, this, [this, id] {
        Guard([this, id] { NotifyClickedEvent(id); });
    });
}

namespace {

// The main and the keypad Enter become one code; 0 marks a key the bar does not know.
int KeyCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return platform::VK_RETURN;
    if (key == Qt::Key_Escape) return platform::VK_ESCAPE;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return platform::VK_F1 + (key - Qt::Key_F1);
    return 0;
}

// A null widget gives false, since qobject_cast passes null through; the dialog may have no focus
// widget.
bool IsEntryField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

}  // namespace

// The order of the tests matters: Enter as Tab and the arrow moves come before the registered
// keys. Enter in an entry field moves on, while on a button or an exempted field it goes on to the
// registered Enter key.
void CTDialog::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCodeOf(event);
    // The keypad flag is ignored because the keypad's Enter carries it.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QWidget* focus = focusWidget();
    if (plain && code == platform::VK_RETURN && m_enterTab && IsEntryField(focus) && !IsEnterTabDisabled(focus)) {
        focusNextChild();
        return;
    }
    if (plain && m_fullMove && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        qobject_cast<QLineEdit*>(focus)) {
        event->key() == Qt::Key_Up ? focusPreviousChild() : focusNextChild();
        return;
    }
    // Modifiers are not looked at here, so Ctrl+Enter passes over the focus move above and presses
    // the registered Enter key even from an entry field.
    if (code && m_keys.count(code)) {
        // A registered key works only while enabled; a disabled one is swallowed.
        PressFuncKey(code);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);  // default button on Enter, reject on Esc
}

// The mark is a property of the control itself, so it goes away with the control and needs no list
// here.
void CTDialog::DisableEnterTabEmulate(QWidget* control, int disable) {
    if (control) control->setProperty("qvEnterTabOff", disable != 0);
}

bool CTDialog::IsEnterTabDisabled(const QWidget* control) {
    return control && control->property("qvEnterTabOff").toBool();
}

QWidget* CTDialog::GetDlgItem(int id) const { return findChild<QWidget*>(ControlName(id)); }

// Replaces the control's earlier object name, so a lookup by the old name no longer finds it. The
// control must not be null.
void CTDialog::SetControlId(QWidget* control, int id) { control->setObjectName(ControlName(id)); }

// An unknown id or another kind of widget gives an empty string, because each cast then yields
// null.
std::string CTDialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) text = edit->text();
    else if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
    else if (auto* combo = qobject_cast<QComboBox*>(w)) text = combo->currentText();
    return text.toStdString();
}

// A combo box that is not editable changes only if the text is among its items.
void CTDialog::SetDlgItemText(int id, const std::string& text) {
    QWidget* w = GetDlgItem(id);
    const QString t = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(t);
    else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(t);
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(t);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setCurrentText(t);
}
