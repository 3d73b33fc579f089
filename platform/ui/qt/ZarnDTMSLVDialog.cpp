// The data-list dialog: connection, rows by the program's columns, its sort
// and filter, and the keys that run the program's hooks.
#include "platform/ui/qt/ZarnDTMSLVDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <sstream>

#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DbSchema.h"
#include "platform/db/ZarnDBAccess.h"
#include "platform/db/ZarnDTMDataList.h"
#include "platform/settings/ZarnRegKey.h"
#include "platform/text/Sjis.h"
#include "platform/ui/MessageBox.h"

namespace {

// A value of the list's data as stored (NULL, integer, text or date).
zarndb::Value ReadRaw(const CZarnDTMData& data, const std::string& column) {
    // The stored type of the column picks the getter. A column that ZarnDTMFindDataColumn does not
    // know reads as NULL, so a mistyped sort column gives equal values and no error.
    const DbColumnDef* def = ZarnDTMFindDataColumn(column);
    if (!def) return std::monostate{};
    // Starts as NULL, so a getter that succeeds without touching the flag still counts as NULL.
    int isNull = 1;
    switch (def->type) {
    case DbType::Text: {
        std::string s;
        if (data.GetText(column, s, isNull) && !isNull) return s;
        break;
    }
    case DbType::Date: {
        // The date's status travels along in the value, so CellText can hand a converter an
        // invalid date as something other than NULL.
        CZarnDBADateTime d;
        if (data.GetDate(column, d, isNull) && !isNull)
            return zarndb::DateValue{d.GetYear(), d.GetMonth(), d.GetDay(), d.GetStatus() != CZarnDBADateTime::valid};
        break;
    }
    case DbType::Byte: {
        uint8_t b = 0;
        if (data.GetByte(column, b, isNull) && !isNull) return int64_t{b};
        break;
    }
    // The remaining types are read as 32-bit numbers and widened to int64_t, as Byte is, so
    // CompareRaw meets one integer kind for them.
    default: {
        int32_t n = 0;
        if (data.GetLong(column, n, isNull) && !isNull) return int64_t{n};
        break;
    }
    }
    return std::monostate{};
}

// Whatever is not an integer counts as 0; a converter of a numeric column therefore gets 0 for
// NULL and cannot tell the two apart.
int64_t IntOf(const zarndb::Value& v) {
    if (auto i = std::get_if<int64_t>(&v)) return *i;
    return 0;
}

// The text a column shows for a value: through the column's converter, which
// gets a value of the column's type, or plain.
std::string CellText(const stColumnInfo& column, const zarndb::Value& raw) {
    std::string text;
    // The program's valueType, not the stored type, decides what the converter's pointer points
    // to: CZarnDBADateTime, int32_t, uint8_t or, by default, std::string. A converter must match
    // the valueType of its column.
    switch (column.valueType) {
    case ZARNDTM_TYPE_DBTIMESTAMP: {
        CZarnDBADateTime d = CZarnDBADateTime::Null();
        if (auto v = std::get_if<zarndb::DateValue>(&raw))
            d = v->invalid ? CZarnDBADateTime::Invalid() : CZarnDBADateTime(v->year, v->month, v->day);
        // The converter also runs for NULL and invalid dates and may give them a text. Without
        // one, a valid date shows as 2024/03/05 and the others leave the cell empty.
        if (column.convert) column.convert(&d, text);
        else if (d.GetStatus() == CZarnDBADateTime::valid) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.GetYear(), d.GetMonth(), d.GetDay());
            text = buf;
        }
        return text;
    }
    case ZARNDTM_TYPE_I4: {
        const int32_t n = static_cast<int32_t>(IntOf(raw));
        if (column.convert) column.convert(&n, text);
        else if (!std::holds_alternative<std::monostate>(raw)) text = std::to_string(n);
        return text;
    }
    case ZARNDTM_TYPE_UI1: {
        // Clamped before narrowing: a stored 300 becomes 255, where a bare cast would wrap it to
        // 44.
        const uint8_t n = static_cast<uint8_t>(std::clamp<int64_t>(IntOf(raw), 0, 255));
        if (column.convert) column.convert(&n, text);
        else if (!std::holds_alternative<std::monostate>(raw)) text = std::to_string(n);
        return text;
    }
    default: {
        std::string s;
        // Text is taken as it is and an integer in decimal; a NULL or a date under this type
        // becomes the empty string, which a converter still gets.
        if (auto p = std::get_if<std::string>(&raw)) s = *p;
        else if (auto i = std::get_if<int64_t>(&raw)) s = std::to_string(*i);
        if (column.convert) column.convert(&s, text);
        else text = s;
        return text;
    }
    }
}

// NULL first, then numbers, dates and texts in their own order.
int CompareRaw(const zarndb::Value& a, const zarndb::Value& b) {
    // Values of different kinds are ordered by their position in the variant, which gives mixed
    // values a fixed order. Past this line both hold the same kind, so the std::get calls on b
    // cannot throw.
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    if (auto x = std::get_if<int64_t>(&a)) {
        const int64_t y = std::get<int64_t>(b);
        return *x < y ? -1 : (*x > y ? 1 : 0);
    }
    if (auto x = std::get_if<std::string>(&a)) return sjis::Compare(*x, std::get<std::string>(b));
    if (auto x = std::get_if<zarndb::DateValue>(&a)) {
        const auto& y = std::get<zarndb::DateValue>(b);
        // A date becomes one number, 2024-03-05 giving 20240305, so year, month and day compare in
        // one step. An invalid date ranks as 0, ahead of real dates.
        const long long ra = x->invalid ? 0 : x->year * 10000LL + x->month * 100 + x->day;
        const long long rb = y.invalid ? 0 : y.year * 10000LL + y.month * 100 + y.day;
        return ra < rb ? -1 : (ra > rb ? 1 : 0);
    }
    if (auto x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return *x < y ? -1 : (*x > y ? 1 : 0);
    }
    // Two NULLs are equal, so the next sort term decides, or the stable sort leaves the rows in
    // their order.
    return 0;
}

// Strips spaces and tabs at both ends. A blank text must return early, since substr would throw
// when given npos as its start.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The platform's last failure as a person reads it: its text (the file and
// the database's reason), else its code.
std::string LastFailure() {
    std::string code, text;
    auto info = HultCreateErrorInfo();
    info->GetErrorCode(code);
    info->GetErrorText(text);
    // The result is never empty: an empty m_readError means that nothing failed, so a failure
    // without text or code still needs some words.
    if (text.empty()) return code.empty() ? "unknown error" : code;
    return text;
}

// The low 16 bits of a layout hold the alignment; the high 16 bits, masked off here, are the
// column width that SetListColumnInfo uses.
Qt::Alignment AlignOf(uint32_t layout) {
    switch (layout & 0xFFFFu) {
    case ZARNDTM_ALIGN_CENTER: return Qt::AlignHCenter;
    case 1: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

}  // namespace

// Makes the controls but reads nothing: the connection is looked for in OnInitDialog, and the list
// has no columns until SetListColumnInfo.
CZarnDTMSLVDialog::CZarnDTMSLVDialog(const std::string& systemCode, const std::string& productCode, int listId,
                                     QWidget* parent)
    : CTDialog(listId, parent), m_systemCode(systemCode), m_productCode(productCode), m_listId(listId) {
    setObjectName("CZarnDTMSLVDialog");
    m_serverLabel = new QLabel(ClientArea());
    m_serverLabel->setObjectName("ConnectServer");
    m_databaseLabel = new QLabel(ClientArea());
    m_databaseLabel->setObjectName("ConnectDatabase");
    m_list = new CTDListCtrl(ClientArea());
    m_list->setObjectName("DataList");
    // The header emits sectionClicked for clickable sections only, so sorting by header depends on
    // this.
    m_list->header()->setSectionsClickable(true);
    m_list->setMinimumSize(640, 320);

    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel("サーバー:", ClientArea()));
    strip->addWidget(m_serverLabel);
    strip->addSpacing(16);
    strip->addWidget(new QLabel("データベース:", ClientArea()));
    strip->addWidget(m_databaseLabel);
    strip->addStretch(1);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(strip);
    layout->addWidget(m_list, 1);

    // Sorting can call a compare function of the program, so it runs under Guard, which keeps an
    // exception from unwinding through Qt.
    QObject::connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        Guard([this, column] { SortByHeader(column); });
    });
    QObject::connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
        Guard([this] {
            // The handler's answer is dropped, so a double click ends the dialog only if the
            // handler does so itself. Calling an unset std::function would throw, hence the test.
            if (m_dblClick) m_dblClick();
        });
    });
}

CZarnDTMSLVDialog::~CZarnDTMSLVDialog() = default;

// Works with the columns set before or after it: SetConnect reads the rows when columns are there,
// and otherwise SetListColumnInfo reads them later. The answer is 1 even when no connection was
// found.
int CZarnDTMSLVDialog::OnInitDialog() {
    CTDialog::OnInitDialog();
    ReadStartConnection();
    return 1;
}

// Tries the saved server with its saved database, then that server's first database, then the
// first database of each listed server, and stops at the first success. If the saved database is
// gone, the saved server is thus still preferred to the others.
void CZarnDTMSLVDialog::ReadStartConnection() {
    std::string server, database;
    CZarnRegKey reg;
    // When the settings cannot be opened both names stay empty and the search goes on with them.
    if (reg.Initialize(0, m_systemCode, m_productCode, 1)) {
        reg.GetValue("Data", &server, "DefSelectServer");
        reg.GetValue("Data", &database, "DefSelectDatabase");
    }
    // Without any connection the first cause that was a failure to read
    // (a damaged catalog, say) stays for the list to show.
    std::string cause;
    // SetConnect overwrites m_readError at each failure, so the first nonempty one is saved here.
    // A server that is merely absent leaves it empty and does not hide a later real cause.
    auto connect = [&](const std::string& s, const std::string& d) {
        if (SetConnect(s, d)) return true;
        if (cause.empty()) cause = m_readError;
        return false;
    };
    if (connect(server, database) || connect(server, "")) return;
    std::vector<std::string> servers;
    ZarnDTMGetServerList(servers);
    for (const std::string& s : servers)
        if (connect(s, "")) return;
    // Puts the saved cause back after the later attempts. RedrawDataList looks at it while
    // m_server is empty and answers 0 if it is set.
    m_readError = cause;
    UpdateConnectLabels();
}

// The members of the connection change only after the database was opened, so a failed switch
// leaves the old connection, labels and rows in place and touches just m_readError. The answer is
// about the connection: it is 1 even when the rows then cannot be read.
int CZarnDTMSLVDialog::SetConnect(const std::string& server, const std::string& database) {
    // Clears the last error first, so that a code found after a failure belongs to this attempt.
    HultClearLastError();
    auto dtm = ZarnDTMCreateServer();
    std::string name = database;
    std::vector<std::string> names;
    std::unique_ptr<CZarnDTMDTAccess> access;
    bool connected = dtm->Initialize(m_systemCode, m_productCode) && dtm->Connect(server, 1);
    if (connected && name.empty()) {  // the server's first database
        connected = dtm->GetDatabaseList(names) && !names.empty();
        if (connected) name = names.front();
    }
    if (!connected || !dtm->GetDTAccessByName(name, access, 0)) {
        // A server or database that is not there is no read failure.
        std::string code;
        // With no code, or one for a missing server or database, m_readError stays empty and
        // ShowReadError shows nothing; any other code becomes a text for the user.
        HultCreateErrorInfo()->GetErrorCode(code);
        m_readError = code.empty() || code == zarnerr::kNoServer || code == zarnerr::kNoDatabase ? "" : LastFailure();
        return 0;
    }
    std::string connectName;
    access->GetConnectDatabaseName(connectName);
    m_server = server;
    // Taken from the opened access, since the argument may be empty when the server's first
    // database was asked for.
    m_database = access->GetDatabaseName();
    m_connectName = connectName;
    m_readError.clear();
    UpdateConnectLabels();
    // Before the columns are set there is nothing to show, so the rows are not read yet.
    if (!m_columns.empty() && !RedrawDataList(0)) ShowReadError();
    return 1;
}

void CZarnDTMSLVDialog::UpdateConnectLabels() {
    m_serverLabel->setText(QString::fromStdString(m_server));
    m_databaseLabel->setText(QString::fromStdString(m_database));
}

// Both outputs are written even when the answer is 0; they are then empty.
int CZarnDTMSLVDialog::GetConnect(std::string& server, std::string& database) const {
    server = m_server;
    database = m_database;
    return m_server.empty() ? 0 : 1;
}

int CZarnDTMSLVDialog::GetConnect(std::string& server, std::string& database, std::string& connectName) const {
    connectName = m_connectName;
    return GetConnect(server, database);
}

// Server "SV1" and database "SALES" give SV1\SALES. The key follows the current connection, so it
// changes with SetConnect.
std::string CZarnDTMSLVDialog::SavedFilterKey() const { return m_server + "\\" + m_database; }

// ---- keys ------------------------------------------------------------------

int CZarnDTMSLVDialog::RegisterKey(int key, const std::string& caption, KeyHandlers handlers) {
    // Qualified because this class's own SetFuncBtn hides the base's. A key code the base refuses
    // gets no handlers either.
    if (!CTDialog::SetFuncBtn(key, caption, 0)) return 0;
    // Registering a key again replaces its whole entry, kind and menu handler included.
    m_handlers[key] = std::move(handlers);
    return 1;
}

int CZarnDTMSLVDialog::SetFuncBtn(int key, const std::string& caption, FuncHandler handler, FuncHandler menuHandler,
                                  int) {
    KeyHandlers h;
    h.handler = std::move(handler);
    h.menu = std::move(menuHandler);
    return RegisterKey(key, caption, std::move(h));
}

// Carries a kind in place of a handler; NotifyFunctionEvent turns it into ChooseConnection. No
// menu handler is set, so the menu event of this key answers 0.
int CZarnDTMSLVDialog::SetRefFuncBtn(int key, const std::string& caption, int) {
    KeyHandlers h;
    h.kind = KeyHandlers::Ref;
    return RegisterKey(key, caption, std::move(h));
}

int CZarnDTMSLVDialog::SetSortFuncBtn(int key, const std::string& caption, int) {
    KeyHandlers h;
    h.kind = KeyHandlers::Sort;
    return RegisterKey(key, caption, std::move(h));
}

// An empty handler is allowed: RunFilter then asks the virtual NotifyFilterEvent.
int CZarnDTMSLVDialog::SetFilterFuncBtn(int key, const std::string& caption, FilterHandler handler, int) {
    KeyHandlers h;
    h.kind = KeyHandlers::Filter;
    h.filter = std::move(handler);
    return RegisterKey(key, caption, std::move(h));
}

// The registered handler replaces EnterEvent altogether, including its test for a selected row; a
// handler that needs a row must check for one itself.
int CZarnDTMSLVDialog::NotifyOkEvent() {
    auto it = m_handlers.find(platform::VK_RETURN);
    if (it != m_handlers.end() && it->second.handler) return it->second.handler();
    return EnterEvent();
}

int CZarnDTMSLVDialog::NotifyFunctionEvent(int key) {
    auto it = m_handlers.find(key);
    if (it == m_handlers.end()) return 0;
    switch (it->second.kind) {
    case KeyHandlers::Ref: ChooseConnection(); return 1;
    case KeyHandlers::Sort:
        // Dropping the header column makes SortRows use the program's terms again. The rows are
        // not read anew, and ShowRows(0) selects the first row instead of keeping the selection.
        m_headerSort = -1;
        SortRows();
        ShowRows(0);
        return 1;
    case KeyHandlers::Filter: RunFilter(it->second.filter); return 1;
    // A plain key without a handler answers 0, like a key that was never registered here.
    default: return it->second.handler ? it->second.handler() : 0;
    }
}

int CZarnDTMSLVDialog::NotifyFuncMenuEvent(int key) {
    auto it = m_handlers.find(key);
    return it != m_handlers.end() && it->second.menu ? it->second.menu() : 0;
}

int CZarnDTMSLVDialog::RemoveSavedFilter(const std::string&) { return 0; }
void CZarnDTMSLVDialog::LoadSavedFilter(const std::string&) {}
void CZarnDTMSLVDialog::StoreSavedFilter(const std::string&) {}
// Any answer but 1 makes RunFilter stop, so with this base version a filter key without a handler
// leaves the list as it is.
int CZarnDTMSLVDialog::NotifyFilterEvent(CZarnDTMDataListFilter&) { return 0; }
// Lets the OK path go on only with a row selected, so Enter does not end the dialog on an empty
// list.
int CZarnDTMSLVDialog::EnterEvent() { return m_list->GetSelectedItem() >= 0 ? 1 : 0; }

void CZarnDTMSLVDialog::RunFilter(const FilterHandler& handler) {
    const std::string key = SavedFilterKey();
    // Loading comes before the handler, so an override can prepare the saved filter that the
    // handler is to work with.
    LoadSavedFilter(key);
    // The handler edits a copy; when it answers anything but 1, the filter in use stays untouched.
    CZarnDTMDataListFilter filter = m_filter;
    const int changed = handler ? handler(filter) : NotifyFilterEvent(filter);
    if (changed != 1) return;
    // Runs before m_filter is replaced: an override that calls GetDataListFilter here still sees
    // the old filter.
    StoreSavedFilter(key);
    m_filter = filter;
    if (!RedrawDataList(0)) ShowReadError();
}

void CZarnDTMSLVDialog::ChooseConnection() {
    QDialog chooser(this);
    chooser.setObjectName("ZarnDTMConnectDialog");
    chooser.setWindowTitle("接続先の選択");
    chooser.setFont(TDialogFont());
    auto* servers = new QComboBox(&chooser);
    servers->setObjectName("ServerCombo");
    auto* databases = new QComboBox(&chooser);
    databases->setObjectName("DatabaseCombo");
    // Opens the chosen server to list its databases. If that fails the box stays empty, and an
    // empty name makes SetConnect take the server's first database.
    auto fill = [this, databases](const QString& server) {
        databases->clear();
        auto dtm = ZarnDTMCreateServer();
        std::vector<std::string> names;
        if (dtm->Initialize(m_systemCode, m_productCode) && dtm->Connect(server.toStdString(), 1))
            dtm->GetDatabaseList(names);
        for (const auto& n : names) databases->addItem(QString::fromStdString(n));
    };
    std::vector<std::string> names;
    ZarnDTMGetServerList(names);
    for (const auto& n : names) servers->addItem(QString::fromStdString(n));
    // findText answers -1 for a server that is not listed; the first entry is then chosen.
    servers->setCurrentIndex(std::max(0, servers->findText(QString::fromStdString(m_server))));
    // Called by hand because the signal is connected further down. Connecting it after the boxes
    // are preset keeps the filling of the server box from opening servers along the way.
    fill(servers->currentText());
    databases->setCurrentIndex(std::max(0, databases->findText(QString::fromStdString(m_database))));
    QObject::connect(servers, &QComboBox::currentTextChanged, &chooser, fill);

    auto* ok = new QPushButton("OK", &chooser);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton("キャンセル", &chooser);
    cancel->setObjectName("CancelButton");
    QObject::connect(ok, &QPushButton::clicked, &chooser, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &chooser, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow("サーバー", servers);
    form->addRow("データベース", databases);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&chooser);
    layout->addLayout(form);
    layout->addLayout(buttons);
    if (chooser.exec() != QDialog::Accepted) return;
    // The previous connection and its rows stay when this fails. The cause is added to the message
    // only if SetConnect recorded one.
    if (!SetConnect(servers->currentText().toStdString(), databases->currentText().toStdString()))
        platform::ShowMessage({"接続先に接続できません。" + (m_readError.empty() ? "" : "\n" + m_readError),
                               windowTitle().toStdString(), platform::MB_OK | platform::MB_ICONWARNING, false, this});
}

// ---- columns and rows ----------------------------------------------------------

int CZarnDTMSLVDialog::SetListColumnInfo(int count, const stColumnInfo* columns, const std::string& sort,
                                         const CZarnDTMDataListFilter& filter, const std::string& settingName) {
    // Bad arguments leave the present columns, filter and rows unchanged.
    if (count < 1 || !columns) return 0;
    m_columns.assign(columns, columns + count);
    m_settingName = settingName;
    m_filter = filter;
    m_sort.clear();
    // "Name DESC, ,Code" gives two terms: Name descending and Code ascending; the blank one is
    // skipped.
    std::stringstream terms(sort);
    for (std::string term; std::getline(terms, term, ',');) {
        term = Trim(term);
        if (term.empty()) continue;
        SortTerm t;
        // In "Name DESC" the blank is at 4, which gives the column "Name" and the order "DESC".
        // Without a blank, substr up to npos takes the whole term as the column.
        const auto space = term.find_first_of(" \t");
        t.column = Trim(term.substr(0, space));
        const std::string order = space == std::string::npos ? "" : Trim(term.substr(space));
        // Exactly DESC or desc turns the order round; any other word, "Desc" included, sorts
        // ascending.
        t.descending = order == "DESC" || order == "desc";
        m_sort.push_back(t);
    }
    // Removes the old rows along with the columns, so no selection survives and the redraw below
    // selects the first row.
    m_list->clear();
    m_list->setColumnCount(0);
    for (int i = 0; i < count; ++i) {
        // A layout of 0x00C80001 means right-aligned and 200 wide: 1 in the low half, 0xC8 in the
        // high half.
        const uint32_t layout = m_columns[i].layout;
        const Qt::Alignment align = AlignOf(layout);
        const int format = align == Qt::AlignHCenter ? LVCFMT_CENTER : align == Qt::AlignRight ? LVCFMT_RIGHT
                                                                                               : LVCFMT_LEFT;
        m_list->InsertColumn(i, m_columns[i].caption, format, static_cast<int>(layout >> 16));
    }
    // The list opens wide enough to show every column.
    int width = 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
    // Takes the wider of the column and what its header needs. Sums below 640 leave the minimum at
    // 640; a sum of 900 raises it to 900.
    for (int i = 0; i < count; ++i) width += std::max(m_list->columnWidth(i), m_list->header()->sectionSizeHint(i));
    m_list->setMinimumWidth(std::max(640, width));
    // Must be reset before the redraw: SortRows uses this number as an index into m_columns, and
    // the new set may be shorter.
    m_headerSort = -1;
    return RedrawDataList(0);
}

// Opens the connection afresh for each read and releases it on return; the rows keep copies of
// what the list needs.
bool CZarnDTMSLVDialog::ReadRows(std::vector<Row>& rows) const {
    // Emptied first, so a read that fails further down leaves no rows of an earlier connection or
    // filter.
    rows.clear();
    auto dtm = ZarnDTMCreateServer();
    std::unique_ptr<CZarnDTMDTAccess> access;
    if (!dtm->Initialize(m_systemCode, m_productCode) || !dtm->Connect(m_server, 1) ||
        !dtm->GetDTAccessByName(m_database, access, 0))
        return false;
    std::vector<std::unique_ptr<CZarnDTMData>> list;
    if (!access->GetDataList(m_filter, list)) return false;
    for (const auto& data : list) {
        Row row;
        data->GetDataKey(row.dataKey);
        std::string marker;
        // A data whose password state cannot be read counts as protected.
        row.locked = !access->GetDataPassword(row.dataKey, marker, 0) || !marker.empty();
        // The texts run parallel to m_columns, which lets the header sort index them by column
        // number.
        for (const stColumnInfo& c : m_columns) row.texts.push_back(CellText(c, ReadRaw(*data, c.column)));
        // The values run parallel to m_sort. They are read separately because a sort column need
        // not be shown, and because numbers and dates must sort by value, not by their text.
        for (const SortTerm& t : m_sort) row.values.push_back(ReadRaw(*data, t.column));
        rows.push_back(std::move(row));
    }
    return true;
}

// Sorts m_rows only; ShowRows must follow to bring the list in line. A header column, if chosen,
// wins over the program's terms and compares the shown texts.
void CZarnDTMSLVDialog::SortRows() {
    if (m_headerSort >= 0) {
        const stColumnInfo& c = m_columns[static_cast<size_t>(m_headerSort)];
        const ZarnDTMSortInfo info{m_headerSort, m_headerAscending ? 1 : 0};
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
            // The direction is passed in info and the result is not turned round here, so a
            // compare function must apply the direction itself.
            if (c.compare) return c.compare(a.texts, b.texts, info) < 0;
            const int r = sjis::Compare(a.texts[static_cast<size_t>(m_headerSort)],
                                        b.texts[static_cast<size_t>(m_headerSort)]);
            // Descending uses r > 0, not a negated r < 0: equal rows must compare false both ways,
            // as std::stable_sort requires.
            return info.ascending ? r < 0 : r > 0;
        });
        return;
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const Row& a, const Row& b) {
        for (size_t i = 0; i < m_sort.size(); ++i) {
            int r = CompareRaw(a.values[i], b.values[i]);
            // With Name ascending and Code descending, (A,1) and (A,2) tie on Name; on Code the -1
            // becomes 1, so (A,2) comes first.
            if (m_sort[i].descending) r = -r;
            if (r) return r < 0;
        }
        return false;
    });
}

// Inserts the rows in the order of m_rows, so list row i is m_rows[i]; IsLockedPassword relies on
// that. A selectKey of 0 means no preference.
void CZarnDTMSLVDialog::ShowRows(int32_t selectKey) {
    m_list->DeleteAllItems();
    // The first row is the fallback when the wanted key is no longer listed, and -1 selects
    // nothing in an empty list.
    int selectRow = m_rows.empty() ? -1 : 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_list->InsertItem(m_rows[i].texts, m_rows[i].dataKey);
        if (selectKey && m_rows[i].dataKey == selectKey) selectRow = static_cast<int>(i);
    }
    m_list->SelectItem(selectRow);
}

int CZarnDTMSLVDialog::RedrawDataList(int) {
    int32_t selected = 0;
    // The key must be taken before ShowRows deletes the items. Without a selection it stays 0.
    GetSelectedDataKey(selected);
    bool ok = false;
    if (m_server.empty()) {  // no connection: nothing to read, or the cause of that
        m_rows.clear();
        ok = m_readError.empty();
    } else {
        // Clears older errors so that LastFailure reports the cause of this read.
        HultClearLastError();
        ok = ReadRows(m_rows);
        m_readError = ok ? "" : LastFailure();
    }
    // Also runs after a failed read: m_rows is empty then, and ShowRows clears the list to match.
    SortRows();
    ShowRows(selected);
    return ok ? 1 : 0;
}

void CZarnDTMSLVDialog::ShowReadError() {
    if (m_readError.empty()) return;
    platform::ShowMessage({"データの一覧を読み込めません。\n" + m_readError, windowTitle().toStdString(),
                           platform::MB_OK | platform::MB_ICONERROR, false, this});
}

void CZarnDTMSLVDialog::SortByHeader(int column) {
    if (column < 0 || column >= static_cast<int>(m_columns.size())) return;
    // Compares with the previous column, so it must come before m_headerSort is set. The first
    // click on a column sorts ascending, the next on the same column descending, and another
    // column starts ascending again.
    m_headerAscending = m_headerSort == column ? !m_headerAscending : true;
    m_headerSort = column;
    int32_t selected = 0;
    GetSelectedDataKey(selected);
    SortRows();
    ShowRows(selected);
}

// Leaves dataKey untouched when it answers 0; the callers in this class set it to 0 first and pass
// that on to ShowRows.
int CZarnDTMSLVDialog::GetSelectedDataKey(int32_t& dataKey) const {
    const int row = m_list->GetSelectedItem();
    if (row < 0) return 0;
    dataKey = static_cast<int32_t>(m_list->GetItemData(row));
    return 1;
}

// Searches the list from the top and stops at the first match; row is set to -1 beforehand, so it
// is defined either way.
int CZarnDTMSLVDialog::GetItemByDataKey(int32_t dataKey, int& row) const {
    row = -1;
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        if (static_cast<int32_t>(m_list->GetItemData(i)) == dataKey) {
            row = i;
            return 1;
        }
    return 0;
}

int CZarnDTMSLVDialog::IsLockedPassword(int row, int& flag) const {
    // The row must exist both in m_rows and in the list, since the number comes from the list but
    // indexes m_rows.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || row >= m_list->GetItemCount()) return 0;
    flag = m_rows[static_cast<size_t>(row)].locked ? 1 : 0;
    return 1;
}
