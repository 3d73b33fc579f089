// The department, head-office/branch and impairment-group masters: editing in memory.
#include "dataset/QVCodeMaster.h"

// Gives three code tables their constants and passes edits on to the base class, which keeps the
// rows. Insert, Update and Delete hand over to its row helpers and return their result, while
// CopyData goes to the database through Write. The first table, for instance, has code lengths
// from 2 to 6 and is read in DataCounter order.
const CODEMASTERTABLE CQVBumon::kTable = {
    "QvBumon", "BumonNaibuCode", 16, 2, 6, true, "部門情報を読込んでいます。", "部門情報を保存しています。"};
const CODEMASTERTABLE CQVHonsiten::kTable = {
    "QvHonsiten", "HonsitenNaibuCode", 16, 4, 8, true, "本支店情報を読込んでいます。", "本支店情報を保存しています。"};
const CODEMASTERTABLE CQVGensonGroup::kTable = {"QvGensonGroup",
                                                "GensonGroupNaibuCode",
                                                20,
                                                2,
                                                5,
                                                false,
                                                "減損グループ情報を読込んでいます。",
                                                "減損グループ情報を保存しています。"};

// The table is held by reference, so it must outlive the object; the static kTable constants do.
CQVCodeMaster::CQVCodeMaster(const CODEMASTERTABLE& table) : m_Table(table) {
    m_strTableName = table.tableName;
    m_nNameLength = table.nameLength;
    m_nMinCodeLength = table.minCodeLength;
    m_nMaxCodeLength = table.maxCodeLength;
}

// Destructors must not throw; clearing memory raises nothing in practice.
CQVBumon::~CQVBumon() {
    try { ClearData(); } catch (...) {}
}
CQVHonsiten::~CQVHonsiten() {
    try { ClearData(); } catch (...) {}
}
CQVGensonGroup::~CQVGensonGroup() {
    try { ClearData(); } catch (...) {}
}

int32_t CQVCodeMaster::Insert(const std::string& code, const std::string& name) {
    QV_TRY
    // Every field, all 16 flags included, starts at zero.
    return InsertNew(std::make_unique<CODEMASTERDATA>(), code, name, false);
    QV_CATCH("Insert")
}

int32_t CQVCodeMaster::Update(const std::string& oldCode, const std::string& newCode, const std::string& name) {
    QV_TRY
    return Rename(oldCode, newCode, name);
    QV_CATCH("Update")
}

int32_t CQVCodeMaster::Delete(const std::string& code) {
    QV_TRY
    return RemoveRow(code);
    QV_CATCH("Delete")
}

// Stores the rows in memory under the data key the session holds at that moment, without a
// progress window.
void CQVCodeMaster::CopyData(CZarnWndProcessingMsg* /*progress*/) {
    QV_TRY
    Write(nullptr);
    QV_CATCH("CopyData")
}

void CQVGensonGroup::Initialize() {
    ClearData();
    // With this table's constants the length becomes 2, whatever was in use before.
    m_nCodeLength = m_nMinCodeLength;
}
