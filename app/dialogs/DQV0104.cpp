// The business-database list: the master database's business databases, sorted, with the default one first.
#include "app/dialogs/DQV0104.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <cstdio>

#include "platform/text/Sjis.h"
#include "platform/ui/qt/TDControls.h"

namespace {

// This must match the stored DatabaseName byte for byte, as _SortList compares it with != to find
// the entry that goes first.
constexpr const char* kDefaultDatabase = "DATABASE(既定)";

// The CP932 characters of a text as codes: a double-byte character is one
// 16-bit code (lead byte high).
std::vector<unsigned> CharCodes(const std::string& utf8) {
    // Working on character codes instead of raw bytes changes the order: half-width ｱ is the
    // single byte 0xB1 and counts as 0x00B1, below any double-byte code such as 0x8341, while a
    // plain byte comparison would put 0xB1 after the lead byte 0x83.
    const std::string bytes = sjis::SortKey(utf8);
    std::vector<unsigned> codes;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // A lead byte that ends the text has no partner, so it falls to the else branch and counts
        // as a single code; the bounds test keeps ++i inside the string.
        if (sjis::IsLeadByte(b) && i + 1 < bytes.size()) {
            codes.push_back(b << 8 | static_cast<unsigned char>(bytes[++i]));
        } else {
            codes.push_back(b);
        }
    }
    return codes;
}

// A null time gives an empty cell, while an invalid status or a negative year gives a fixed text.
// A valid time is zero-padded, so 5 March 2024 at 9:07 becomes "2024/03/05 09:07:00".
std::string SaveTimeText(const COleDateTime& time) {
    if (time.GetStatus() == COleDateTime::null) return "";
    if (time.GetStatus() != COleDateTime::valid || time.GetYear() < 0) return "Invalid DateTime";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", time.GetYear(), time.GetMonth(), time.GetDay(),
                  time.GetHour(), time.GetMinute(), time.GetSecond());
    return buf;
}

}  // namespace

CDQV0104::CDQV0104(QWidget* parent) : CQVComDialog(IDD, parent), m_listCtrl(new CTDListCtrl(ClientArea())) {
    setObjectName("CDQV0104");
    setWindowTitle("事業者データベース一覧");
    SetControlId(m_listCtrl, IDC_LIST);
    m_listCtrl->setMinimumSize(520, 200);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(m_listCtrl);
    // With this dialog as the context object, Qt drops the connection when the dialog is
    // destroyed, so the lambda cannot run on a dead one.
    QObject::connect(m_listCtrl, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem*, int) { Guard([this] { OnDblclkList(); }); });
}

CDQV0104::~CDQV0104() = default;

int CDQV0104::CompareNames(const std::string& a, const std::string& b) {
    const std::vector<unsigned> x = CharCodes(a), y = CharCodes(b);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    // When one name is the beginning of the other, the shorter one sorts first; 0 needs equal
    // codes and equal length.
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

int CDQV0104::OnInitDialog() {
    QV_TRY
    CQVComDialog::OnInitDialog();
    // This list keeps its own keyboard modes, whatever the user's settings.
    DisableFullMoveMode(0);
    SetEnterTabEmulate(0);
    SetFunction();
    // The columns have to exist before SetInitData inserts rows with a text for each of them.
    SetEditStyle();
    SetDisplayMessage();
    SetInitData();
    return 1;
    QV_CATCH("OnInitDialog")
}

void CDQV0104::SetFunction() {
    QV_TRY
    SetFuncStyle(1);
    SetFuncBtn(platform::VK_RETURN, "確定", 0);
    SetFuncBtn(platform::VK_ESCAPE, "ｷｬﾝｾﾙ", 0);
    SetFuncAutoArrange(1);
    QV_CATCH("SetFunction")
}

void CDQV0104::SetEditStyle() {
    m_listCtrl->InsertColumn(0, "データベース名称", LVCFMT_LEFT, 293);
    m_listCtrl->InsertColumn(1, "最終保存年月日", LVCFMT_CENTER, 205);
}

void CDQV0104::SetDisplayMessage() {
    QV_TRY
    AddMessage("001", "データが選択されていません。", 0x40);
    QV_CATCH("SetDisplayMessage")
}

void CDQV0104::SetInitData() {
    QV_TRY
    _ListUpdate();
    QV_CATCH("SetInitData")
}

void CDQV0104::_SortList() {
    if (!m_list) return;
    std::vector<CZarnCMDBopDBInfo>& list = *m_list;
    // Insertion sort: neighbours swap only when the first name is greater,
    // so equal names keep their order.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && CompareNames(list[j - 1].DatabaseName, list[j].DatabaseName) > 0; --j)
            std::swap(list[j - 1], list[j]);
    // The default database moves to the front only after sorting, or the sort would move it away
    // again. Index 0 needs no look. Taking record i out and putting it in at the front shifts the
    // records before it by one, so i + 1 is still the next unvisited record: A, default, Z becomes
    // default, A, Z.
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i].DatabaseName != kDefaultDatabase) continue;
        CZarnCMDBopDBInfo info = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        list.insert(list.begin(), std::move(info));
    }
}

void CDQV0104::_ListUpdate() {
    QV_TRY
    _SortList();
    if (m_listCtrl->GetItemCount() > 0) m_listCtrl->DeleteAllItems();
    m_listCtrl->setUpdatesEnabled(false);
    // If the preset name matches no record, row 0 is selected, which is the default database
    // whenever the list holds it.
    int chosenRow = 0;
    const size_t count = m_list ? m_list->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const CZarnCMDBopDBInfo& info = (*m_list)[i];
        // Each row's data is the index of its record in the caller's list.
        const int row = m_listCtrl->InsertItem({info.DatabaseName, SaveTimeText(info.LastSaveTime)},
                                               static_cast<int64_t>(i));
        if (info.DatabaseName == m_chosen.DatabaseName) chosenRow = row;
    }
    if (count > 0) m_listCtrl->SelectItem(chosenRow);
    m_listCtrl->setUpdatesEnabled(true);
    m_listCtrl->update();
    QV_CATCH("_ListUpdate")
}

int CDQV0104::NotifyOkEvent() {
    QV_TRY
    const int selected = m_listCtrl->GetSelectedItem();
    QTreeWidgetItem* current = m_listCtrl->currentItem();
    // Qt keeps the current item and the selection apart, so both must name the same row before it
    // counts as the user's choice. An empty list fails here too.
    const bool focused = selected >= 0 && current && m_listCtrl->indexOfTopLevelItem(current) == selected;
    if (!focused || !m_list) {
        DisplayMessage("001", nullptr);
        return 0;
    }
    const auto index = static_cast<size_t>(m_listCtrl->GetItemData(selected));
    // The index is checked against the caller's list as it is now; a negative value turns into a
    // huge size_t and is refused as well.
    if (index >= m_list->size()) {
        DisplayMessage("001", nullptr);
        return 0;
    }
    // The record is copied, so the answer no longer depends on the caller's list. The refusals
    // above leave the preset untouched.
    m_chosen = (*m_list)[index];
    return 1;
    QV_CATCH("NotifyOkEvent")
}

int CDQV0104::OnDblclkList() {
    // A double click confirms as Enter does.
    PressFuncKey(platform::VK_RETURN);
    return 0;
}
