#pragma once
// The export mapping table: for every row element of the export file, the
// child elements in file order and the print item that fills each of them
// for each row kind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/mapping/TagTableCounts.h"
#include "foundation/ComObject.h"


// One record: a child element of a row element and its print items.
struct TAGTABLEDATA {
    std::string strTagName;
    // c0 to c5: empty (no item for that row kind) or an eight-digit print-item id.
    std::array<std::string, TAG_CODE_COUNT> strCode;

    // The code that a row of the given kind reads; empty for a kind outside 0 to 5.
    const std::string& GetCode(int kind) const;
};

// What a group stands for in the export file.
struct TAGGROUPINFO {
    int32_t nBeppyouKubun;        // form code of the edition whose line data the group reads
    const char* pszRowElement;    // row element; its name and "_" begin every tag name of the group
    const char* pszBlockElement;  // form element under which the rows are written
};

// Null for a group outside 0 to 30.
const TAGGROUPINFO* GetTagGroupInfo(int group);
// The groups of one form edition in file order (one, or two for the
// two-section forms); empty for a code that no group reads.
std::vector<int> GetTagGroupsOfForm(int32_t beppyouKubun);

class CQVTagExportTable : public CComObject {
    QV_DECLARE_CLASS(CQVTagExportTable, CComObject)
public:
    // Builds the 31 groups complete.
    CQVTagExportTable();
    ~CQVTagExportTable() override;
    CQVTagExportTable(const CQVTagExportTable&) = delete;
    CQVTagExportTable& operator=(const CQVTagExportTable&) = delete;

    // Records of a group; 0 outside 0 to 30.
    int GetSize(int group) const;
    // The record at a 0-based position, in the order of addition. A position
    // (or group) out of range raises CQVException; the table keeps ownership.
    const TAGTABLEDATA* GetAt(int group, int position) const;
    // The group's record of exactly that name (case-sensitive), or null.
    const TAGTABLEDATA* Lookup(int group, std::string_view tagName) const;

    // Appends a record; a name already in the group then finds the new one.
    void AddData(int group, std::string tagName, std::string c0, std::string c1, std::string c2, std::string c3,
                 std::string c4, std::string c5);
    void AddData(int group, std::unique_ptr<TAGTABLEDATA> record);

protected:
    // Fillers, called once from the constructor: InitTable adds groups 0 to 5
    // and then runs the edition fillers in this order.
    virtual void InitTable();
    virtual void InitTableH18();  // groups 6 to 12
    virtual void InitTableH19();  // groups 13 to 20
    virtual void InitTableH33();  // groups 21 and 22
    virtual void InitTableH34();  // groups 23 to 25
    virtual void InitTableH35();  // groups 26 and 27
    virtual void InitTableH37();  // groups 28 to 30

public:
    // Empties every group; the destructor runs it.
    virtual void ClearTable();

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, TAGTABLEDATA*, NameHash, std::equal_to<>>;

    void Append(int group, std::unique_ptr<TAGTABLEDATA> record);
    void AddRowsOf(std::string_view era);

    std::array<NameIndex, TAG_GROUP_COUNT> m_mapName;
    std::array<std::vector<std::unique_ptr<TAGTABLEDATA>>, TAG_GROUP_COUNT> m_aRecords;
};
