// The export mapping table: filled from the constant record lists, read by group.
#include "export/mapping/TagExportTable.h"

#include <string>

#include "export/TagEditions.h"
#include "export/mapping/TagTableRows.h"

namespace {

// Must come before a group number is cast to size_t, where -1 would turn into a huge index.
bool IsGroup(int group) { return group >= 0 && group < TAG_GROUP_COUNT; }

// Zero becomes an empty code, and ParseCode in export/TagExportItems.cpp turns the empty code back
// into 0.
std::string CodeText(int32_t id) { return id == 0 ? std::string() : std::to_string(id); }

}  // namespace

const std::string& TAGTABLEDATA::GetCode(int kind) const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return kind >= 0 && kind < TAG_CODE_COUNT ? strCode[static_cast<size_t>(kind)] : none;
}

// The array is filled on the first call and stays unchanged, so the returned pointers hold for the
// rest of the program.
const TAGGROUPINFO* GetTagGroupInfo(int group) {
    // From the edition that claims each group; nothing to destroy.
    static const std::array<TAGGROUPINFO, TAG_GROUP_COUNT> infos = [] {
        std::array<TAGGROUPINFO, TAG_GROUP_COUNT> made{};
        for (int g = 0; g < TAG_GROUP_COUNT; ++g) {
            const TAGEDITION* edition = TagEditionOfGroup(g);
            // A group that no edition claims still gets its row element, with form code 0 and no
            // form element.
            made[static_cast<size_t>(g)] = {edition ? edition->nFormCode : 0,
                                            g_TagGroups[static_cast<size_t>(g)].pszRowElement,
                                            edition ? edition->pszFormElement : nullptr};
        }
        return made;
    }();
    return IsGroup(group) ? &infos[static_cast<size_t>(group)] : nullptr;
}

std::vector<int> GetTagGroupsOfForm(int32_t beppyouKubun) {
    std::vector<int> groups;
    for (int g = 0; g < TAG_GROUP_COUNT; ++g)
        if (GetTagGroupInfo(g)->nBeppyouKubun == beppyouKubun) groups.push_back(g);
    return groups;
}

// While the constructor runs, virtual calls reach this class's own fillers, so a derived class
// can't change the filling by overriding InitTable.
CQVTagExportTable::CQVTagExportTable() {
    QV_TRY
    InitTable();
    QV_CATCH("CQVTagExportTable")
}

CQVTagExportTable::~CQVTagExportTable() { ClearTable(); }

int CQVTagExportTable::GetSize(int group) const {
    return IsGroup(group) ? static_cast<int>(m_aRecords[static_cast<size_t>(group)].size()) : 0;
}

// GetSize is 0 for an unknown group, so one test covers both arguments. The pointer stays good
// when more records are added, because the array moves the owning pointers and not the records;
// ClearTable ends its life.
const TAGTABLEDATA* CQVTagExportTable::GetAt(int group, int position) const {
    // Out of range is refused as a program error, never read past the array.
    if (position < 0 || position >= GetSize(group))
        throw MakeException("CQVTagExportTable::GetAt: no record " + std::to_string(position) + " in group " +
                            std::to_string(group));
    return m_aRecords[static_cast<size_t>(group)][static_cast<size_t>(position)].get();
}

const TAGTABLEDATA* CQVTagExportTable::Lookup(int group, std::string_view tagName) const {
    if (!IsGroup(group)) return nullptr;
    // The index hashes string views, so the search builds no temporary string.
    const NameIndex& index = m_mapName[static_cast<size_t>(group)];
    auto it = index.find(tagName);
    return it == index.end() ? nullptr : it->second;
}

void CQVTagExportTable::AddData(int group, std::string tagName, std::string c0, std::string c1, std::string c2,
                                std::string c3, std::string c4, std::string c5) {
    QV_TRY
    auto record = std::make_unique<TAGTABLEDATA>();
    record->strTagName = std::move(tagName);
    record->strCode = {std::move(c0), std::move(c1), std::move(c2), std::move(c3), std::move(c4), std::move(c5)};
    Append(group, std::move(record));
    QV_CATCH("AddData")
}

void CQVTagExportTable::AddData(int group, std::unique_ptr<TAGTABLEDATA> record) {
    QV_TRY
    Append(group, std::move(record));
    QV_CATCH("AddData")
}

// Both overloads of AddData end here. The arguments are checked before anything is stored, so a
// refused record leaves the table as it was.
void CQVTagExportTable::Append(int group, std::unique_ptr<TAGTABLEDATA> record) {
    if (!IsGroup(group)) throw MakeException("CQVTagExportTable::AddData: no group " + std::to_string(group));
    if (!record) throw MakeException("CQVTagExportTable::AddData: no record");
    auto& records = m_aRecords[static_cast<size_t>(group)];
    // Taken before the move, which leaves record empty.
    TAGTABLEDATA* added = record.get();
    records.push_back(std::move(record));
    try {
        // For a repeated name the index switches to the new record, while the older one keeps its
        // place in the array and is still reached by position.
        m_mapName[static_cast<size_t>(group)].insert_or_assign(added->strTagName, added);
    } catch (...) {
        records.pop_back();  // the index and the array keep agreeing
        throw;
    }
}

// Fills the groups whose edition belongs to the given era. Groups with no known edition are passed
// over and stay empty.
void CQVTagExportTable::AddRowsOf(std::string_view era) {
    for (int g = 0; g < TAG_GROUP_COUNT; ++g) {
        const BEPPYOUEDITION* edition = FindEdition(GetTagGroupInfo(g)->nBeppyouKubun);
        if (!edition || edition->Era() != era) continue;
        // The pieces are added one after the other, and this order becomes the positions that
        // GetAt counts.
        for (TagRows piece : g_TagGroups[static_cast<size_t>(g)].pieces)
            for (const TagRowDef& row : piece)
                AddData(g, row.pszTagName, CodeText(row.nCode[0]), CodeText(row.nCode[1]), CodeText(row.nCode[2]),
                        CodeText(row.nCode[3]), CodeText(row.nCode[4]), CodeText(row.nCode[5]));
    }
}

// The base editions' groups, then each later era's filler: the groups of
// the editions that era brought.
void CQVTagExportTable::InitTable() {
    // Each group has one edition and so one era, which means a single call fills it. An edition
    // with a new era needs a call of its own here, or its groups stay empty.
    AddRowsOf("");
    InitTableH18();
    InitTableH19();
    InitTableH33();
    InitTableH34();
    InitTableH35();
    InitTableH37();
}

void CQVTagExportTable::InitTableH18() { AddRowsOf("H18"); }
void CQVTagExportTable::InitTableH19() { AddRowsOf("H19"); }
void CQVTagExportTable::InitTableH33() { AddRowsOf("H33"); }
void CQVTagExportTable::InitTableH34() { AddRowsOf("H34"); }
void CQVTagExportTable::InitTableH35() { AddRowsOf("H35"); }
void CQVTagExportTable::InitTableH37() { AddRowsOf("H37"); }

void CQVTagExportTable::ClearTable() {
    // The index goes first because it holds plain pointers to records that the arrays own.
    // Pointers handed out by GetAt or Lookup are invalid afterwards.
    for (NameIndex& index : m_mapName) index.clear();
    for (auto& records : m_aRecords) {
        records.clear();
        records.shrink_to_fit();
    }
}
