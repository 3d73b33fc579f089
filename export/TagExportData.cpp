// The export data source: its line-data objects with their item selections,
// the row counts and the lump-sum row ranges.
#include "export/TagExportData.h"

#include <algorithm>
#include <span>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "export/mapping/TagExportTable.h"
#include "schedule16/QVBeppyou.h"
#include "schedule16/QVOutPutForms.h"
#include "schedule16/QVOutPutItems.h"

namespace {

// The creators of the slots: one for the editions of each era, in member
// order ("CreateData" for the base editions, then "CreateDataH18" and so on);
// the first calls the others, each adds its own name to an error's trail.
struct SLOTRANGE {
    std::string_view era;
    std::size_t first, last;
    // The base editions have an empty era and give "CreateData()"; era "H18" gives
    // "CreateDataH18()".
    std::string Creator() const { return "CreateData" + std::string(era) + "()"; }
};

// Splits the edition table into runs of neighbouring slots with the same era, both ends included.
// Eras "", "", "H18" would give the ranges 0 to 1 and 2 to 2. Editions of one era must stand
// together in the table, or the era would be split into several ranges.
std::span<const SLOTRANGE> SlotRanges() {
    struct RANGES {
        std::array<SLOTRANGE, kBeppyouCount> at{};
        std::size_t count = 0;
    };
    // Nothing to destroy: it outlives every export data source.
    static const RANGES ranges = [] {
        RANGES made;
        for (std::size_t slot = 0; slot < kBeppyouEditions.size(); ++slot) {
            const std::string_view era = kBeppyouEditions[slot].Era();
            if (made.count > 0 && made.at[made.count - 1].era == era)
                made.at[made.count - 1].last = slot;
            else
                made.at[made.count++] = {era, slot, slot};
        }
        return made;
    }();
    return {ranges.at.data(), ranges.count};
}

// An unknown form code gives kBeppyouCount, one past the last slot, so the result must be compared
// with that before it is used as an index.
std::size_t SlotOf(int32_t formCode) {
    const int index = BeppyouIndex(formCode);
    return index < 0 ? kBeppyouCount : static_cast<std::size_t>(index);
}

// A deferred line carries a second row kind, and it counts as blank only when both kinds are
// blank.
bool IsBlank(const TAGEDITION& edition, const PRLINE& line) {
    if (line.LineKubun != LINE_BLANK) return false;
    return edition.kind != TagBlockKind::Deferred || line.Kubun2 == LINE_BLANK;
}

}  // namespace

CQVTagExportData::CQVTagExportData() : m_Factory(CreateOutPut) {
    QV_TRY
    m_pTable = std::make_unique<CQVTagExportTable>();
    BuildElements();
    QV_CATCH("CQVTagExportData")
}

CQVTagExportData::~CQVTagExportData() {
    // The deletion reports its own failures; nothing leaves a destructor.
    DeleteData();
}

void CQVTagExportData::SetData(CQVData* data) {
    // Setting the same data set again keeps the generation, so lines built from it still count as
    // current.
    if (data != m_pData) ++m_nLineGeneration;
    m_pData = data;
    m_OutPutBase.SetData(data);
}

void CQVTagExportData::SetOutPutFactory(TagOutPutFactory factory) {
    // An empty factory restores the default one. Objects already made stay in their slots until
    // the next reset.
    m_Factory = factory ? std::move(factory) : TagOutPutFactory(CreateOutPut);
    ++m_nLineGeneration;
}

void CQVTagExportData::ResetData() {
    QV_TRY
    DeleteData();
    // Null stands for all forms. An empty list, by contrast, makes every object but builds no
    // lines.
    CreateSlots(nullptr);
    QV_CATCH("ResetData")
}

void CQVTagExportData::ResetData(const std::vector<int32_t>& formCodes) {
    QV_TRY
    DeleteData();
    CreateSlots(&formCodes);
    QV_CATCH("ResetData")
}

void CQVTagExportData::CreateSlots(const std::vector<int32_t>* formCodes) {
    ++m_nLineGeneration;
    auto wanted = [formCodes](int32_t code) {
        return !formCodes || std::find(formCodes->begin(), formCodes->end(), code) != formCodes->end();
    };
    for (const SLOTRANGE& range : SlotRanges()) {
        try {
            for (std::size_t slot = range.first; slot <= range.last; ++slot) {
                auto object = m_Factory(kBeppyouEditions[slot].code);
                if (!object) throw MakeException("CREATE OUTPUT ERROR [" + std::to_string(kBeppyouEditions[slot].code) + "]");
                // The reference is taken before the move, because `object` is null afterwards.
                CQVOutPutB60S6XXX& made = *object;
                // The slot owns the object before its lines are built, so when building throws, a
                // later DeleteData still finds and clears it.
                m_pOutPut[slot] = std::move(object);
                made.SetData(m_pData);
                made.SetOutPutBase(&m_OutPutBase);
                RegisterOutPutItems(made, kBeppyouEditions[slot].code);
                if (wanted(kBeppyouEditions[slot].code)) {
                    made.SetFreeRowsAsMade(true);
                    made.MakeData();
                    FreeBuilderRows(kBeppyouEditions[slot].code);
                }
            }
        } catch (CQVException& e) {
            // The creator of the later editions names itself, then the first one.
            AddErrorTrail(e, range.Creator());
            // A failure in an H18 edition leaves "CreateDataH18()" and then "CreateData()" in the
            // trail. The first range is the outer creator itself and must not be named twice.
            if (range.first != 0) AddErrorTrail(e, SlotRanges().front().Creator());
            throw;
        }
    }
}

void CQVTagExportData::FreeBuilderRows(int32_t formCode) {
    // The lines carry every value the write reads (and share the computed
    // records they need), so the builder's rows of a form are not held beside
    // them until the file is written; a later build makes them again.
    if (CQVBeppyou* builder = m_pData ? m_pData->GetBeppyou(formCode) : nullptr) builder->ClearData();
}

void CQVTagExportData::DeleteData() {
    ++m_nLineGeneration;
    for (const SLOTRANGE& range : SlotRanges()) DeleteSlots(range.first, range.last, range.era);
}

void CQVTagExportData::DeleteSlots(std::size_t first, std::size_t last, std::string_view era) {
    // The error is shown and not passed on, because DeleteData has further eras to delete and is
    // also called from the destructor.
    try {
        for (std::size_t slot = first; slot <= last; ++slot) {
            if (!m_pOutPut[slot]) continue;
            // The object goes even when clearing its lines fails: it owns them.
            std::unique_ptr<CQVOutPutB60S6XXX> object = std::move(m_pOutPut[slot]);
            object->ClearPrintData();
        }
    } catch (CQVException& e) {
        AddErrorTrail(e, "DeleteData" + std::string(era) + "()");
        e.ShowMessage();
    }
}

// The object stays owned by its slot, so the pointer must not be kept across a ResetData or
// DeleteData.
CQVOutPutB60S6XXX* CQVTagExportData::GetOutPut(int32_t formCode) const {
    const std::size_t slot = SlotOf(formCode);
    return slot < kBeppyouCount ? m_pOutPut[slot].get() : nullptr;
}

void CQVTagExportData::FreeLines(int32_t formCode) {
    QV_TRY
    if (CQVOutPutB60S6XXX* object = GetOutPut(formCode)) {
        // The generation moves before the clearing, so even a clearing that fails half way marks
        // the lines as changed.
        ++m_nLineGeneration;
        object->ClearPrintData();
    }
    QV_CATCH("FreeLines")
}

// A missing object is an error here, not an empty form: asking for a row count before ResetData
// raises instead of answering 0.
const PRLINEARRAY& CQVTagExportData::Lines(const TAGEDITION& edition) const {
    CQVOutPutB60S6XXX* object = GetOutPut(edition.nFormCode);
    if (!object) throw MakeException("OUTPUT NULL POINTER ERROR [" + std::to_string(edition.nFormCode) + "]");
    return object->GetLineArray();
}

const PRLINE& CQVTagExportData::Line(const TAGEDITION& edition, int row) const {
    const PRLINEARRAY& lines = Lines(edition);
    if (row < 0 || static_cast<std::size_t>(row) >= lines.size() || !lines[static_cast<std::size_t>(row)])
        throw MakeException("INDEX ERROR [" + std::to_string(row) + "] [" + std::to_string(edition.nFormCode) + "]");
    return *lines[static_cast<std::size_t>(row)];
}

// Blank lines count as soon as one line has content: ten lines with only the fourth filled give
// 10, ten blank lines give 0.
int32_t CQVTagExportData::GetDataSize(int group) {
    QV_TRY
    const TAGEDITION* edition = TagEditionOfGroup(group);
    if (!edition) return 0;
    const PRLINEARRAY& lines = Lines(*edition);
    for (const PRLINE* line : lines)
        if (line && !IsBlank(*edition, *line)) return static_cast<int32_t>(lines.size());
    return 0;
    QV_CATCH("GetDataSize")
}

// The four lump-sum operations below all pass through this check, so any other form code raises
// before its lines are looked at.
const TAGEDITION& CQVTagExportData::LumpSumEdition(int32_t formCode) const {
    const TAGEDITION* edition = TagEditionOfForm(formCode);
    if (!edition || (edition->kind != TagBlockKind::LumpSum && formCode != BK_1607H19))
        throw MakeException("BEPPYOU_KUBUN ERROR [" + std::to_string(formCode) + "]");
    return *edition;
}

// Current-period lines: a lump-sum totals row of the business year that ends
// with the open one, whose opening book value was not entered.
int32_t CQVTagExportData::CountToukiLines(const TAGEDITION& edition) const {
    const int32_t nendoTo = m_pData && m_pData->GetKanyosaki()
                                ? m_pData->GetKanyosaki()->GetKanyosakiData()->JigyonendoTo.YMD
                                : 0;
    int32_t count = 0;
    for (const PRLINE* line : Lines(edition)) {
        if (!line) continue;
        const PRLINEEXTRA& extra = line->Extra();
        // The stored record comes first and the computed one stands in for it; a line with neither
        // is not counted.
        const IKKATUGOUKEIDATA* row = extra.IkkatuData ? extra.IkkatuData : extra.IkkatuCalcData.get();
        if (row && row->NendoTo.YMD == nendoTo && row->KisyuchoubokakakuInputKubun == 0) ++count;
    }
    return count;
}

namespace {
// The lump-sum operations name the edition in their trail entries; the end
// index of the 16(8) editions is spelt 1680.
std::string RangeMethod(const char* operation, int32_t formCode) {
    const BEPPYOUEDITION* edition = FindEdition(formCode);
    std::string suffix = edition ? edition->suffix : "";
    // With a suffix of "1608" plus an era, the trail reads "GetEndIndex1680" plus that era; the
    // other operations keep "1608".
    if (std::string_view(operation) == "GetEndIndex" && suffix.starts_with("1608")) suffix.replace(0, 4, "1680");
    return std::string(operation) + suffix + "()";
}
}  // namespace

// The trail entry depends on the form code, so the handler is written out here and in the next
// three methods instead of using QV_CATCH with a fixed name.
int32_t CQVTagExportData::GetToukiData(int32_t formCode) {
    try {
        const TAGEDITION& edition = LumpSumEdition(formCode);
        return Lines(edition).empty() ? 0 : CountToukiLines(edition);
    } catch (CQVException& e) {
        AddErrorTrail(e, RangeMethod("GetToukiData", formCode));
        throw;
    }
}

int32_t CQVTagExportData::GetEndIndex(int32_t formCode) {
    try {
        const TAGEDITION& edition = LumpSumEdition(formCode);
        const PRLINEARRAY& lines = Lines(edition);
        if (lines.empty()) return 0;
        const int32_t n = static_cast<int32_t>(lines.size());
        // The current-period lines are taken to stand at the end, so the search starts just before
        // them. With 8 lines, 2 of them current, it starts at index 5; if 5 and 4 are blank, the
        // answer is 3.
        for (int32_t i = n - CountToukiLines(edition) - 1; i >= 0; --i)
            if (lines[static_cast<std::size_t>(i)]->LineKubun != LINE_BLANK) return i;
        return -1;
    } catch (CQVException& e) {
        AddErrorTrail(e, RangeMethod("GetEndIndex", formCode));
        throw;
    }
}

// Finds the fifth filled detail line counted from the end, so that at most five filled rows lie
// between start and end index. With 12 filled lines, 2 of them current, it counts 9, 8, 7, 6, 5
// and answers 5, while GetEndIndex answers 9. Blank lines are passed over without counting, so the
// range can span more than five indexes. With fewer than five filled lines it starts at 0.
int32_t CQVTagExportData::GetStartIndex(int32_t formCode) {
    try {
        const TAGEDITION& edition = LumpSumEdition(formCode);
        const PRLINEARRAY& lines = Lines(edition);
        if (lines.empty()) return 0;
        const int32_t n = static_cast<int32_t>(lines.size());
        int found = 0;
        for (int32_t i = n - CountToukiLines(edition) - 1; i >= 0; --i)
            if (lines[static_cast<std::size_t>(i)]->LineKubun != LINE_BLANK && ++found == 5) return i;
        return 0;
    } catch (CQVException& e) {
        AddErrorTrail(e, RangeMethod("GetStartIndex", formCode));
        throw;
    }
}

// Answers the first of the current-period lines at the end: of 10 lines, index 9 for one and 8 for
// two. Any other count gives 0, which can also be a real index, so GetToukiData is what tells
// whether there are such lines.
int32_t CQVTagExportData::GetToukiIndex(int32_t formCode) {
    try {
        const TAGEDITION& edition = LumpSumEdition(formCode);
        const int32_t n = static_cast<int32_t>(Lines(edition).size());
        switch (CountToukiLines(edition)) {
            case 1: return n - 1;
            case 2: return n - 2;
            default: return 0;
        }
    } catch (CQVException& e) {
        AddErrorTrail(e, RangeMethod("GetToukiIndex", formCode));
        throw;
    }
}

// Read from the one base object that all line-data objects share, so the total belongs to no
// single form code.
double CQVTagExportData::GetShougakuGoukei() { return m_OutPutBase.GetShougakuGoukeiPtr()->Syutokukakaku; }
