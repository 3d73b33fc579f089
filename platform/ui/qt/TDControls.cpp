// Edits, date parts, the era combo box, the date control and the list control.
#include "platform/ui/qt/TDControls.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <cctype>
#include <climits>

#include "platform/dates/FmDate.h"

// ---- edits --------------------------------------------------------------------

CTDEdit::CTDEdit(QWidget* parent) : QLineEdit(parent) {}

void CTDEdit::SetWindowText(const std::string& text) { setText(QString::fromStdString(text)); }

void CTDEdit::OnKillFocus(QWidget*) {}

// The base class finishes its own focus handling before the hook runs. The widget passed on is
// null when the focus goes to no widget of this application.
void CTDEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    OnKillFocus(QApplication::focusWidget());
}

CTDLimitEdit::CTDLimitEdit(QWidget* parent) : CTDEdit(parent) {}

// A negative limit counts as 0, which means no limit.
void CTDLimitEdit::InitEdit(int limit, int kind) {
    m_limit = limit < 0 ? 0 : limit;
    m_kind = kind;
    // A validator checks typing and pasting only; setText shows any text whole.
    const QString chars = kind == TDLE_DIGIT ? "[0-9]" : ".";
    // With digits, limit 3 gives the pattern [0-9]{0,3} and limit 0 gives [0-9]*.
    const QString count = m_limit ? "{0," + QString::number(m_limit) + "}" : "*";
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(chars + count, QRegularExpression::DotMatchesEverythingOption), this));
}

CTDDateEdit::CTDDateEdit(Part part, QWidget* parent) : CTDLimitEdit(parent), m_part(part) {
    // Three digits fit in the year field although checkInputDate stops at 99, so 100 can be typed
    // but is marked as invalid.
    InitEdit(part == Year ? 3 : 2, TDLE_DIGIT);
    setAlignment(Qt::AlignRight);
}

// Reads by hand so that odd text never throws: " -12a" gives -12, "abc" gives 0.
int CTDDateEdit::ReadNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        n = n * 10 + (text[i] - '0');
        if (n > INT_MAX) n = INT_MAX + 1LL;  // saturate; no overflow
    }
    // A saturated number sits at INT_MAX + 1, which negates to exactly INT_MIN and fits an int;
    // only the positive side needs the clamp that follows.
    if (negative) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    return static_cast<int>(n);
}

// Zero is shown as an empty field, which GetValue reads back as 0.
void CTDDateEdit::SetValue(int value) { SetWindowText(value ? std::to_string(value) : std::string()); }

void CTDDateEdit::SetValue(const std::string& text) { SetWindowText(text); }

// An empty field passes, but a typed "0" fails, and so does text without a leading number, because
// both read as 0.
int CTDDateEdit::checkInputDate() const {
    if (text().isEmpty()) return 1;
    const int v = GetValue();
    const int high = m_part == Year ? 99 : m_part == Month ? 12 : 31;
    return v >= 1 && v <= high ? 1 : 0;
}

void CTDDateEdit::OnKillFocus(QWidget* next) {
    CTDLimitEdit::OnKillFocus(next);
    setProperty("invalidInput", checkInputDate() == 0);
}

// ---- combo boxes ------------------------------------------------------------------

CTDComboBox::CTDComboBox(QWidget* parent) : QComboBox(parent) {}

int CTDComboBox::AddString(const std::string& text) {
    addItem(QString::fromStdString(text));
    return count() - 1;
}

// The names from GetName(1) are the key by which SetEraMode and GetEraMode find an era again, so
// all three must use the same form of the name.
CTDEraCombo::CTDEraCombo(QWidget* parent) : CTDComboBox(parent) {
    for (int era = CFmDate::GetLatestEra(); era >= 0; --era)
        AddString(CFmDate::GetEraInfo(era)->GetName(1));
    // Qt selects the first item added to an empty combo box; this clears it so that no era is
    // shown at the start.
    setCurrentIndex(-1);
    // The activated signal comes from user picks only, so SetEraMode does not set off a check of
    // the parts.
    QObject::connect(this, &QComboBox::activated, this, [this](int) { OnSelchange(); });
}

// Code 1 asks the date library for index 0. The selection is also cleared when the list has been
// refilled without that era's name.
void CTDEraCombo::SetEraMode(int eraCode) {
    const CEraInfo* era = CFmDate::GetEraInfo(eraCode - 1);
    setCurrentIndex(era ? findText(QString::fromStdString(era->GetName(1))) : -1);
}

// Searches by name and not by row, because the rows run newest first while the codes run with the
// library's index, and callers may refill the list.
int CTDEraCombo::GetEraMode() const {
    const std::string name = currentText().toStdString();
    for (int era = 0; era <= CFmDate::GetLatestEra(); ++era)
        if (!name.empty() && CFmDate::GetEraInfo(era)->GetName(1) == name) return era + 1;
    return 0;
}

void CTDEraCombo::OnSelchange() {
    if (m_dateControl) m_dateControl->CheckParts();
}

// ---- date control ----------------------------------------------------------------

void CTDDateControl::SetDateEdit(CTDEraCombo* era, CTDDateEdit* year, CTDDateEdit* month, CTDDateEdit* day) {
    m_era = era;
    m_year = year;
    m_month = month;
    m_day = day;
    // The combo box keeps a plain pointer back, so the date control must live as long as the user
    // can pick an era.
    if (era) era->m_dateControl = this;
}

int32_t CTDDateControl::GetYMD(int option) const {
    if (!m_era || !m_year || !m_month || !m_day) return 0;
    const int era = m_era->GetEraMode();
    const int y = m_year->GetValue(), m = m_month->GetValue(), d = m_day->GetValue();
    // A blank or unreadable part reads as 0 and ends here, before the date library is asked.
    if (era <= 0 || y <= 0 || m <= 0 || d <= 0) return 0;
    CFmDate date;
    if (!date.Create(era - 1, y, m, d, option)) return 0;
    return date.GetYMD();
}

// The loop goes on after a bad part so that each tied part gets its mark renewed. Blank parts
// pass, so a result of 1 does not mean that GetYMD has a date.
int CTDDateControl::CheckParts() const {
    int ok = 1;
    for (CTDDateEdit* part : {m_year, m_month, m_day}) {
        if (!part) continue;
        const bool valid = part->checkInputDate() != 0;
        part->setProperty("invalidInput", !valid);
        if (!valid) ok = 0;
    }
    return ok;
}

// ---- list control -------------------------------------------------------------------

CTDListCtrl::CTDListCtrl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A QTreeWidget starts with one column; setting 0 lets InsertColumn count up from none.
    setColumnCount(0);
}

int CTDListCtrl::InsertColumn(int column, const std::string& caption, int format, int width) {
    const int n = columnCount();
    // A position outside the existing columns means append.
    if (column < 0 || column > n) column = n;
    QStringList labels;
    // The captions are collected first because setHeaderLabels writes the whole header anew.
    for (int i = 0; i < n; ++i) labels << headerItem()->text(i);
    labels.insert(column, QString::fromStdString(caption));
    setColumnCount(n + 1);
    setHeaderLabels(labels);
    const Qt::Alignment align = format == LVCFMT_CENTER  ? Qt::AlignHCenter
                                : format == LVCFMT_RIGHT ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    headerItem()->setTextAlignment(column, align | Qt::AlignVCenter);
    // InsertItem reads the alignment back from this role, so columns have to be set up before the
    // rows are added.
    headerItem()->setData(column, Qt::UserRole, static_cast<int>(align));
    if (width > 0) setColumnWidth(column, width);
    return column;
}

// Texts beyond the last column are dropped. The caller's data goes into the user role of column 0,
// where GetItemData looks for it.
int CTDListCtrl::InsertItem(const std::vector<std::string>& texts, int64_t data) {
    auto* item = new QTreeWidgetItem(this);
    for (int c = 0; c < static_cast<int>(texts.size()) && c < columnCount(); ++c) {
        item->setText(c, QString::fromStdString(texts[c]));
        const auto align = static_cast<Qt::Alignment>(headerItem()->data(c, Qt::UserRole).toInt());
        item->setTextAlignment(c, align | Qt::AlignVCenter);
    }
    item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    return indexOfTopLevelItem(item);
}

void CTDListCtrl::DeleteAllItems() { clear(); }

// A row that does not exist gives 0, the same as a row whose data is 0.
int64_t CTDListCtrl::GetItemData(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

void CTDListCtrl::SetItemText(int row, int column, const std::string& text) {
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, QString::fromStdString(text));
}

void CTDListCtrl::SelectItem(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

// Single selection mode means the first selected item is the only one.
int CTDListCtrl::GetSelectedItem() const {
    const auto items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.front());
}

int CTDListCtrl::GetItemCount() const { return topLevelItemCount(); }

int CTDListCtrl::GetHeaderItemCount() const { return columnCount(); }

std::string CTDListCtrl::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount()) return {};
    return item->text(column).toStdString();
}
