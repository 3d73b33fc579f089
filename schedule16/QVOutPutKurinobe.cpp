// The deferred-asset line data: the lines of section 0, section 1 merged in
// by index, and the items of both sections with their zero rules.
#include "schedule16/QVOutPutKurinobe.h"

#include "dataset/QVData.h"

namespace {

using R = ZeroRule;
using M = MEISAIKURINOBE;

// Rule G: the excess of the period or the excess carried in is not 0;
// rule H: either special shortfall is not 0.
const std::vector<int32_t> kExcess = {10016000, 10017000};
// Only the wide design passes these ids to rule H, which decides whether a zero in 10035000 shows.
const std::vector<int32_t> kTokubetuFusoku = {10033000, 10034000};

}  // namespace

// Built on the first call and kept until the program ends, so objects can hold a reference to it.
// With 10016000 at 5000 and 10017000 at 0, rule G shows a zero in 10019000 as 0; with both at 0 it
// stays empty.
const HOUHOUDESIGN<MEISAIKURINOBE>& DesignKurinobeNarrow() {
    static const HOUHOUDESIGN<M> design{
        &CellsKurinobeNarrow,
        {
            {10005000, R::OFF}, {10005500, R::OFF}, {10006000, R::OFF}, {10007000, R::OFF}, {10010000, R::OFF},
            {10011000, R::OFF}, {10012000, R::OFF}, {10013000, R::OFF}, {10014000, R::ON},  {10015000, R::OFF},
            {10016000, R::OFF}, {10017000, R::OFF}, {10018000, R::OFF}, {10019000, R::G},
        },
        kExcess,
        {},
        false,
    };
    return design;
}

// The narrow items plus ten more: 10026000 to 10032000 and 10033000 to 10035000. The list order is
// the order in which items are put on a line, not the order of the ids.
const HOUHOUDESIGN<MEISAIKURINOBE>& DesignKurinobeWide() {
    static const HOUHOUDESIGN<M> design{
        &CellsKurinobeWide,
        {
            {10005000, R::OFF}, {10005500, R::OFF}, {10006000, R::OFF}, {10007000, R::OFF}, {10010000, R::OFF},
            {10011000, R::OFF}, {10012000, R::OFF}, {10013000, R::OFF}, {10026000, R::OFF}, {10027000, R::OFF},
            {10028000, R::OFF}, {10029000, R::OFF}, {10030000, R::OFF}, {10031000, R::OFF}, {10032000, R::ON},
            {10014000, R::ON},  {10015000, R::OFF}, {10016000, R::OFF}, {10017000, R::OFF}, {10018000, R::OFF},
            {10019000, R::G},   {10033000, R::OFF}, {10034000, R::OFF}, {10035000, R::H},
        },
        kExcess,
        kTokubetuFusoku,
        false,
    };
    return design;
}

// Both G and H lists are empty, so these items can use only rules that need no amounts. The ids
// must differ from those of section 0, because both sections fill the same item map of a line.
const HOUHOUDESIGN<MEISAIKURINOBE>& DesignKurinobe2() {
    static const HOUHOUDESIGN<M> design{
        &CellsKurinobe2,
        {
            {10020000, R::OFF}, {10020500, R::OFF}, {10021000, R::OFF}, {10022000, R::OFF},
            {10023000, R::OFF}, {10024000, R::ON},  {10025000, R::ON},
        },
        {},
        {},
        false,
    };
    return design;
}

// Each cell vector runs parallel to its design's items, with null where the row has no cell. The
// slots take the ids of both sections, so a line made for section 0 already has room for the
// section-1 items merged later.
CQVOutPutKurinobe::CQVOutPutKurinobe(int32_t formCode, const HOUHOUDESIGN<MEISAIKURINOBE>& design)
    : m_nFormCode(formCode),
      m_Design(design),
      m_Cells0(ItemCells(design.cells(), design.items)),
      m_Cells1(ItemCells(DesignKurinobe2().cells(), DesignKurinobe2().items)) {
    std::vector<int32_t> ids = ItemIds(design.items, m_Cells0);
    for (const int32_t id : ItemIds(DesignKurinobe2().items, m_Cells1)) ids.push_back(id);
    m_ItemSlots = std::make_shared<const PRITEMSLOTS>(ids);
}

void CQVOutPutKurinobe::MakeData() {
    QV_TRY
    ClearPrintData();
    // The lines must exist before the merge below, which looks them up by index. The unchecked
    // cast relies on the form code's builder making MEISAIKURINOBE rows.
    MakeBuilderLines(m_nFormCode, [this](const BEPPYOU_MEISAI& row) { return _fnMakeLineData(static_cast<const M&>(row)); });
    // The rows of the second section go into the lines of the same index.
    const MEISAITABLE& section1 = OutPutBase().GetData()->GetBeppyou(m_nFormCode)->GetMeisaihyou(1);
    for (std::size_t i = 0; i < section1.size(); ++i) {
        const BEPPYOU_MEISAI* row = section1[i];
        if (row->MeisaiKubun == MEISAI_ASSET || row->MeisaiKubun == MEISAI_GOUKEI) {
            _fnUpdateLineData(static_cast<const M&>(*row), static_cast<int32_t>(i));
        } else if (row->MeisaiKubun == MEISAI_BLANK) {
            _fnUpdateSpaceLineData(static_cast<int32_t>(i));
        }
    }
    // Compacting waits until both sections have put their items; a line that got none has no map.
    for (PRLINE* line : GetLineArray())
        if (line->PRItemMap) line->PRItemMap->Compact();
    QV_CATCH("MakePrintData")
}

PRLINE& CQVOutPutKurinobe::LineAt(int32_t index) {
    const PRLINEARRAY& lines = GetLineArray();
    // The builder keeps both tables the same length; a shorter section 0
    // would leave a section-1 row without its line.
    if (index < 0 || index >= static_cast<int32_t>(lines.size())) throw MakeException("INDEX ERROR[ ARRAY SIZE OVER ]");
    return *lines[static_cast<std::size_t>(index)];
}

// Only the g and h facts are set here; the others keep their defaults, with `asset` false. A
// deferred design should therefore use just OFF, ON, G and H, as rules about asset lines would be
// judged on those defaults.
void CQVOutPutKurinobe::MakeItems(PRLINE& line, const MEISAIKURINOBE& row, const HOUHOUDESIGN<MEISAIKURINOBE>& design,
                                  const std::vector<const BEPPYOUCELL<MEISAIKURINOBE>*>& cells) {
    const BEPPYOUCELLS<M>& all = design.cells();
    HOUHOUFACTS facts;
    facts.g = AnyAmount(all, row, design.gItems);
    facts.h = AnyAmount(all, row, design.hItems);
    // Section 1 adds to the map that section 0 made; a line still without one gets it here.
    if (!line.PRItemMap) line.MakeItemMap(m_ItemSlots);
    MakeCellItems(static_cast<CQVOutPutBaseB60&>(OutPutBase()), &line, design.items, cells, row, facts);
}

std::unique_ptr<PRLINE> CQVOutPutKurinobe::_fnMakeLineData(const MEISAIKURINOBE& row) {
    QV_TRY
    if (row.MeisaihyouIndex != 0 && row.MeisaihyouIndex != 1) throw MakeException("DATAINDEX ERROR");
    auto line = std::make_unique<PRLINE>();
    line->LineKubun = row.MeisaiKubun;
    // Only an asset row brings its ledger and calculation records; a total line carries items
    // alone.
    if (row.MeisaiKubun == MEISAI_ASSET) {
        line->SisanData = row.pSisanData;
        line->SisanCalcData = row.SisanCalcData;
    }
    MakeItems(*line, row, m_Design, m_Cells0);
    return line;
    QV_CATCH("_fnMakeLineData")
}

void CQVOutPutKurinobe::_fnUpdateLineData(const MEISAIKURINOBE& row, int32_t index) {
    QV_TRY
    if (row.MeisaihyouIndex != 0 && row.MeisaihyouIndex != 1) throw MakeException("DATAINDEX ERROR");
    PRLINE& line = LineAt(index);
    // The kind of section 1 is kept apart from LineKubun, as the two sections of one line can
    // differ.
    line.Kubun2 = row.MeisaiKubun;
    if (line.LineKubun == LINE_BLANK) {
        // The export counts a form empty only when no line is above blank.
        line.LineKubun = LINE_GOUKEI;
        // Keeps the fact that section 0 is blank, which LineKubun no longer tells. A blank line
        // meeting a section-1 asset row ends with LineKubun LINE_GOUKEI, Kubun2 MEISAI_ASSET and
        // Kubun1Blank 1.
        line.Kubun1Blank = 1;
    }
    if (row.MeisaiKubun == MEISAI_ASSET) {
        // The section-1 asset has its own fields, so the section-0 asset of the same line stays in
        // place.
        line.MakeExtra().Sisan2Data = row.pSisanData;
        line.MakeExtra().Sisan2CalcData = row.SisanCalcData;
    }
    MakeItems(line, row, DesignKurinobe2(), m_Cells1);
    QV_CATCH("_fnUpdateLineData")
}

// Leaves LineKubun and the section-0 items as they are and puts no section-1 items on the line.
void CQVOutPutKurinobe::_fnUpdateSpaceLineData(int32_t index) {
    QV_TRY
    LineAt(index).Kubun2 = LINE_BLANK;
    QV_CATCH("_fnUpdateSpaceLineData")
}
