// The shared part of the search-filter pages: embedding, key hand-over and controls by id.
#include "app/filter/FilterPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

#include "app/dialogs/QVTDDateControls.h"
#include "app/filter/DQV0100.h"
#include "platform/ui/qt/TDControls.h"

// The owner is a plain pointer that may be null: OwnerGuard then falls back to this dialog's own
// guard.
CQVFilterPage::CQVFilterPage(int resourceId, CDQV0100* owner, QWidget* parent)
    : CQVComDialog(resourceId, parent), m_owner(owner) {
    // A child dialog without caption: a widget inside the owner.
    setWindowFlags(Qt::Widget);
    setModal(false);
    layout()->setContentsMargins(0, 0, 0, 0);
}

CQVFilterPage::~CQVFilterPage() = default;

template <class T>
T* CQVFilterPage::Find(int id) const {
    // The cast gives null both for a missing id and for a control of another type, so both raise
    // and callers can use the result without a check.
    T* control = dynamic_cast<T*>(GetDlgItem(id));
    if (!control) throw MakeException("NOT CREATE WINDOW [" + std::to_string(id) + "]");
    return control;
}

QAbstractButton* CQVFilterPage::Button(int id) const { return Find<QAbstractButton>(id); }
QRadioButton* CQVFilterPage::Radio(int id) const { return Find<QRadioButton>(id); }
QCheckBox* CQVFilterPage::Check(int id) const { return Find<QCheckBox>(id); }
CTDComboBox* CQVFilterPage::Combo(int id) const { return Find<CTDComboBox>(id); }
CTDLimitEdit* CQVFilterPage::Edit(int id) const { return Find<CTDLimitEdit>(id); }
CQVTDEraCombo* CQVFilterPage::Era(int id) const { return Find<CQVTDEraCombo>(id); }
CTDDateEdit* CQVFilterPage::DatePart(int id) const { return Find<CTDDateEdit>(id); }

bool CQVFilterPage::IsChecked(int id) const { return Button(id)->isChecked(); }

bool CQVFilterPage::SelectRadio(const std::vector<int>& row, int code) {
    // With five buttons, code 3 selects row[3] and returns true; codes 5 and -1 select row[0] and
    // return false. The row must hold at least one id.
    const bool inRow = code >= 0 && code < static_cast<int>(row.size());
    Radio(row[inRow ? static_cast<size_t>(code) : 0])->setChecked(true);
    return inRow;
}

int CQVFilterPage::SelectedCode(const std::vector<int>& row) const {
    for (size_t code = 0; code < row.size(); ++code)
        if (IsChecked(row[code])) return static_cast<int>(code);
    return -1;
}

void CQVFilterPage::EnableItems(std::initializer_list<int> ids, bool enable) {
    for (int id : ids) Find<QWidget>(id)->setEnabled(enable);
}

void CQVFilterPage::TieDate(CTDDateControl& control, int era, int year, int month, int day) {
    // Each call inserts another empty item, so tie an era combo once. The real eras move up by one
    // position.
    Era(era)->insertItem(0, QString());
    control.SetDateEdit(Era(era), DatePart(year), DatePart(month), DatePart(day));
    for (int id : {year, month, day}) DatePart(id)->SetEditMode(2);
}

QButtonGroup* CQVFilterPage::AddRadioRow(QGridLayout* grid, int row, int column,
                                         std::initializer_list<std::pair<int, const char*>> buttons,
                                         std::function<void()> handler) {
    auto* group = new QButtonGroup(this);
    for (const auto& [id, text] : buttons) {
        // The grid must already belong to a widget, since that widget becomes the button's parent.
        auto* radio = Named(new QRadioButton(QString::fromUtf8(text), grid->parentWidget()), id);
        group->addButton(radio, id);
        grid->addWidget(radio, row, column++);
    }
    // idClicked comes from a click, not from setChecked, so SelectRadio does not run the handler
    // and the page's rules must be applied separately afterwards. The handler is captured by value
    // because it outlives this call.
    QObject::connect(group, &QButtonGroup::idClicked, this, [this, handler](int) { OwnerGuard(handler); });
    return group;
}

// An ignored key event travels on to the parent widget, and QDialog's own handling of Enter and
// Escape is bypassed.
void CQVFilterPage::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void CQVFilterPage::OwnerGuard(const std::function<void()>& handler) {
    if (m_owner) m_owner->GuardForPage(handler);
    else Guard(handler);
}
