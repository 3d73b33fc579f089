#pragma once
// The export data source: the data set, the export conditions, the header
// values and the line-data objects of the 22 form editions, and everything
// the export file is read from: row counts, the lump-sum row ranges, the
// row kinds of the lines and the text of every element of every row.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/TagEditions.h"
#include "foundation/ComObject.h"
#include "schedule16/EditionTable.h"
#include "schedule16/QVOutPut.h"
#include "schedule16/QVOutPutBase.h"

class CQVData;
class CQVOutPutB60S6XXX;
class CQVTagExportTable;
struct TAGTABLEDATA;

// The export header: the placeholder code, then the values of "VERSION",
// "FUNCTIONID", "CONNECTEDPROGRAMVER", "PROGRAMNAME", "PROGRAMVER",
// "KOMONSAKINAME", "JIGYOUNENDOFROM" and "JIGYOUNENDOTO".
struct TAGBASEDATA {
    std::array<std::string, 9> strData;
    bool operator==(const TAGBASEDATA&) const = default;
};

// Makes the line-data object of a form code (the 22 codes of the edition table).
using TagOutPutFactory = std::function<std::unique_ptr<CQVOutPutB60S6XXX>(int32_t formCode)>;

class CQVTagExportData : public CComObject {
    QV_DECLARE_CLASS(CQVTagExportData, CComObject)
public:
    CQVTagExportData();
    ~CQVTagExportData() override;
    CQVTagExportData(const CQVTagExportData&) = delete;
    CQVTagExportData& operator=(const CQVTagExportData&) = delete;

    // The data set (not owned, may be null); line-data objects made before
    // keep theirs until the next ResetData.
    void SetData(CQVData* data);
    CQVData* GetData() const { return m_pData; }
    void SetFunctionID(int32_t id) { m_nFunctionID = id; }
    int32_t GetFunctionID() const { return m_nFunctionID; }
    TAGJOUKEN* GetJoukenPtr() { return &m_Jouken; }
    const TAGJOUKEN* GetJoukenPtr() const { return &m_Jouken; }
    // The one table the writer walks and the item values resolve names in.
    const CQVTagExportTable& GetTable() const { return *m_pTable; }

    // Where the line-data objects come from (the schedule-16 classes by
    // default); tests and later editions plug in here.
    void SetOutPutFactory(TagOutPutFactory factory);

    // Deletes the line-data objects and makes all 22 anew, each building its
    // lines from its edition's row builder.
    void ResetData();
    // As ResetData, but only the editions of `formCodes` build their lines;
    // the others stay without lines (the export writes none of them).
    void ResetData(const std::vector<int32_t>& formCodes);
    // Clears and deletes every line-data object. A failure is shown in the
    // error box and the deletion goes on with the next edition.
    void DeleteData();
    // The line-data object of a form code; null before ResetData or for any other code.
    CQVOutPutB60S6XXX* GetOutPut(int32_t formCode) const;
    // Frees the lines of a form code once they are written.
    void FreeLines(int32_t formCode);
    // Changes whenever the line-data objects or their lines may have
    // changed: data set, factory, rebuild, deletion or freed lines.
    uint64_t GetLineGeneration() const { return m_nLineGeneration; }

    // The nine header values, computed afresh.
    TAGBASEDATA GetBaseData();
    // The "ProductVersion" of a program file's Japanese Unicode string block
    // (041104b0), as stored; "" for a file without one.
    static std::string GetProductVersion(const std::string& path);
    // The running program's "FileVersion", under the first entry of its
    // translation table; "" when it has none.
    static std::string GetFileVersion();

    // Rows of a mapping group: the whole line count when any line has
    // content, else 0 (also for a group outside 0 to 30).
    int32_t GetDataSize(int group);
    // Lump-sum editions (and the 2007 small-amount edition), by form code:
    // the number of current-period lines, the first and last line index of
    // the detail rows (last -1 for none), the line of the current-period values.
    int32_t GetToukiData(int32_t formCode);
    int32_t GetStartIndex(int32_t formCode);
    int32_t GetEndIndex(int32_t formCode);
    int32_t GetToukiIndex(int32_t formCode);
    // The acquisition total of the small-amount assets (the footnote amount).
    double GetShougakuGoukei();

    // The text of a group's element (a record name of the group) for a row.
    std::string GetItemData(int group, std::string_view tagName, int row);
    // Record `position` of a group for a row, as GetItemData. `rowKind`
    // carries the row kind from one record of a row to the next: -1 before
    // the first record of a row.
    std::string GetItemData(int group, int position, int row, int& rowKind);
    // A row of a group, found once for all its records.
    struct TAGROW {
        const TAGEDITION* edition = nullptr;  // null for a group outside 0 to 30
        int group = 0;
        const PRLINE* line = nullptr;
        bool last = false;  // the group's last line
    };
    // Raises as GetItemData for a row the group does not have.
    TAGROW GetRow(int group, int row);
    // Record `position` of a row, as GetItemData.
    std::string GetItemData(const TAGROW& row, int position, int& rowKind);
    // The first record of a row that would carry an amount outside the exact
    // range (IsExactAmount); -1 when none does.
    int FindInexactAmount(const TAGROW& row);
    // The row kind (0 to 5) of a line of a group, and its ZOKUSEI text.
    int32_t GetQVZokusei(int group, int row);
    std::string GetHJZokusei(int group, int row);
    // The month count of the period written beside the asset's in the
    // 16(1)/16(2) month pair.
    int32_t GetShougakuValue();

    // The export text of an item of a line.
    static std::string PutData(const PRLINE& line, const PRITEMREF& item);
    // A part (0 to 14) of a date of a detail line's asset record.
    static std::string GetYMDData(const PRLINE& line, int part);
    // The first (selector 1) or second number of a "(%2d/%2d)" text.
    static std::string GetTukisuuPart(const std::string& text, int selector);

private:
    // How an element's value comes about.
    enum class ElemRule : std::uint8_t {
        Item,            // the print item of the record's code for the row kind
        Zokusei,         // the row's ZOKUSEI text
        YMD,             // late: a part of an asset date (arg: part kind)
        TukisuuPart,     // late: a number of the month fraction (arg: selector)
        Tukisuu,         // late: the asset's depreciation months
        PeriodMonths,    // late: the period's month count
        NoParen,         // late: the item text without parentheses
        NoParenComma,    // late: also without commas
        Keikasoti,       // early: the transitional flag
        KintouEra,       // early: era name of the acquisition date (arg 1: by the edition's table)
        KintouPart,      // early: era year (arg 1) or month (arg 2) of the acquisition date
        IkkatuEra,       // early: era name of the year start (arg 0) or end (arg 1)
        IkkatuPart,      // early: year, month, day (arg 1..3) of the start (+0) or end (+10)
        ShougakuEra,     // early: era name (arg 1: by the edition's table; 0: of the service date)
        ShougakuPart,    // early: era year (1) or month (2) of the date (+10 for the service date)
    };
    struct ELEM {
        const TAGTABLEDATA* record;
        std::array<int32_t, 6> code;  // the record's print-item ids per row kind; 0 for none
        ElemRule rule;
        int arg;
    };
    struct GROUPELEMS {
        std::vector<ELEM> elems;
        std::unordered_map<std::string_view, int> position;
    };

    void BuildElements();
    // Creation of the line-data objects; deletion of those of slots [first,
    // last], the editions of one era.
    void CreateSlots(const std::vector<int32_t>* formCodes);
    void DeleteSlots(std::size_t first, std::size_t last, std::string_view era);
    // Frees the rows the builder of a form made its lines of.
    void FreeBuilderRows(int32_t formCode);
    const PRLINEARRAY& Lines(const TAGEDITION& edition) const;
    const PRLINE& Line(const TAGEDITION& edition, int row) const;
    int32_t CountToukiLines(const TAGEDITION& edition) const;
    int32_t RowKind(const TAGEDITION& edition, int group, const PRLINE& line, bool last);
    std::string ZokuseiText(const TAGEDITION& edition, int kind) const;
    TAGROW FindRow(int group, int row) const;
    std::string RowItem(const TAGROW& row, int position, int& rowKind);
    std::string ElementText(const TAGROW& row, const ELEM& elem, int& rowKind);
    // The row kind of a row, found once: `rowKind` carries it (-1 before).
    int32_t KindOfRow(const TAGROW& row, int& rowKind, bool zokusei);
    const TAGEDITION& LumpSumEdition(int32_t formCode) const;

    CQVData* m_pData = nullptr;
    TAGBASEDATA m_BaseData;
    TAGJOUKEN m_Jouken;
    std::unique_ptr<CQVTagExportTable> m_pTable;
    CQVOutPutBaseB60 m_OutPutBase;
    std::array<std::unique_ptr<CQVOutPutB60S6XXX>, kBeppyouCount> m_pOutPut;
    int32_t m_nFunctionID = 0;
    TagOutPutFactory m_Factory;
    std::array<GROUPELEMS, 31> m_Groups;
    uint64_t m_nLineGeneration = 0;
};
