// The line data of 16(1) and 16(2) from 2007: lines from the builder's rows,
// items from the cells, and the zero rules of both designs.
#include "schedule16/QVOutPutHouhou.h"

#include "dataset/QVData.h"
#include "dataset/QVSisanSyurui.h"
#include "schedule16/QVBeppyou1604.h"
#include "schedule16/QVOutPutBase.h"

using R = ZeroRule;

// Decides whether a zero in an item prints as 0 or stays empty. An asset is either old or new by
// its acquisition date, with kShinHouhouYMD itself counted as new. On a row that is no asset both
// are false, so the rules resting on them hide the zero there.
bool ShowZero(ZeroRule rule, const HOUHOUFACTS& f) {
    const bool old = f.asset && f.syutoku < kShinHouhouYMD;
    const bool shin = f.asset && f.syutoku >= kShinHouhouYMD;
    switch (rule) {
        case R::OFF: return false;
        case R::ON: return true;
        // Hides the zero only on an asset with disposal kind 1; total rows show it.
        case R::A: return !(f.asset && f.jyokyaku == 1);
        // Rules B to E split the old assets by kintou5. With kintou5 2, B and E show the zero and
        // D does not; C also does if seibutu is 0. With -1 none of the four does.
        case R::B: return old && f.kintou5 != -1;
        case R::C: return old && f.kintou5 != -1 && f.seibutu == 0;
        case R::D: return old && f.kintou5 == 1;
        case R::E: return old && (f.kintou5 == 2 || f.kintou5 == 3);
        case R::F: return shin;
        // G and H follow the amounts found in the row itself, so they work for total rows as well
        // as for assets.
        case R::G: return f.g;
        case R::H: return f.h;
        // P and Q are opposites for a new asset: exactly one of them shows its zero, depending on
        // the guarantee case.
        case R::P: return shin && !f.hoshou;
        case R::Q: return f.hoshou;
        case R::K: return old;
        case R::L: return f.asset && f.keika;
        case R::N: return shin && !f.keika;
    }
    return false;
}

// The print items with their zero rules, then the ids that decide rule G, those that decide rule
// H, and the guarantee switch. Here 10043000 follows 10039000 to 10042000, and 10046000 follows
// 10044000 and 10045000. The switch is off, and no item uses P or Q, which depend on it.
const HOUHOUDESIGN<MEISAI1601>& DesignA2() {
    static const HOUHOUDESIGN<MEISAI1601> design{
        &Cells1601,
        {
            {10005000, R::OFF}, {10006000, R::OFF}, {10007000, R::OFF}, {10053000, R::OFF}, {10008000, R::OFF},
            {10061000, R::OFF}, {10019000, R::OFF}, {10009000, R::ON},  {10010000, R::OFF}, {10011000, R::ON},
            {10085000, R::OFF}, {10014000, R::ON},  {10015000, R::OFF}, {10016000, R::OFF}, {10017000, R::A},
            {10054000, R::ON},  {10055000, R::OFF}, {10056000, R::ON},  {10057000, R::B},   {10058000, R::C},
            {10059000, R::D},   {10060000, R::OFF}, {10062000, R::D},   {10063000, R::OFF}, {10064000, R::OFF},
            {10076000, R::OFF}, {10065000, R::D},   {10066000, R::E},   {10068000, R::F},   {10069000, R::OFF},
            {10071000, R::F},   {10072000, R::OFF}, {10073000, R::OFF}, {10074000, R::F},   {10075000, R::ON},
            {10029000, R::OFF}, {10030000, R::OFF}, {10031000, R::OFF}, {10033000, R::OFF}, {10034000, R::OFF},
            {10035000, R::OFF}, {10036000, R::ON},  {10037000, R::ON},  {10038000, R::OFF}, {10039000, R::OFF},
            {10040000, R::OFF}, {10041000, R::OFF}, {10042000, R::OFF}, {10043000, R::G},   {10044000, R::OFF},
            {10045000, R::OFF}, {10046000, R::H},   {10070000, R::OFF}, {10077000, R::OFF},
        },
        {10039000, 10040000, 10041000, 10042000},
        {10044000, 10045000},
        false,
    };
    return design;
}

// The ids are not interchangeable with those of DesignA2: 10046000 has rule H there and rule G
// here, where it follows 10042000 to 10045000. The guarantee switch must stay on, because
// 10071000, 10075000 and 10078000 use P and Q.
const HOUHOUDESIGN<MEISAI1602>& DesignB2() {
    static const HOUHOUDESIGN<MEISAI1602> design{
        &Cells1602,
        {
            {10005000, R::OFF}, {10006000, R::OFF}, {10007000, R::OFF}, {10056000, R::OFF}, {10008100, R::OFF},
            {10061000, R::OFF}, {10022000, R::OFF}, {10009000, R::ON},  {10010000, R::OFF}, {10011000, R::ON},
            {10085000, R::OFF}, {10014000, R::ON},  {10015000, R::OFF}, {10016000, R::OFF}, {10017000, R::OFF},
            {10018000, R::ON},  {10019000, R::OFF}, {10057000, R::A},   {10020000, R::OFF}, {10058000, R::ON},
            {10059000, R::C},   {10060000, R::OFF}, {10062000, R::D},   {10063000, R::OFF}, {10064000, R::OFF},
            {10083000, R::OFF}, {10065000, R::D},   {10066000, R::E},   {10068000, R::OFF}, {10070000, R::OFF},
            {10071000, R::P},   {10072000, R::OFF}, {10073000, R::OFF}, {10074000, R::OFF}, {10075000, R::Q},
            {10076000, R::OFF}, {10078000, R::Q},   {10079000, R::OFF}, {10080000, R::OFF}, {10081000, R::F},
            {10082000, R::ON},  {10028000, R::OFF}, {10029000, R::OFF}, {10034000, R::OFF}, {10036000, R::OFF},
            {10037000, R::OFF}, {10038000, R::OFF}, {10039000, R::ON},  {10040000, R::ON},  {10041000, R::OFF},
            {10042000, R::OFF}, {10043000, R::OFF}, {10044000, R::OFF}, {10045000, R::OFF}, {10046000, R::G},
            {10047000, R::OFF}, {10048000, R::OFF}, {10049000, R::H},   {10069000, R::OFF}, {10077000, R::OFF},
            {10084000, R::OFF},
        },
        {10042000, 10043000, 10044000, 10045000},
        {10047000, 10048000},
        true,
    };
    return design;
}

template <class ROW>
CQVOutPutHouhou<ROW>::CQVOutPutHouhou(int32_t formCode, const HOUHOUDESIGN<ROW>& design)
    : m_nFormCode(formCode), m_Design(design) {
    // The cells are looked up once per object, not once per row. The slots in the next step are
    // built from them, so this order must stay.
    m_ItemCells = ItemCells(design.cells(), design.items);
    m_ItemSlots = std::make_shared<const PRITEMSLOTS>(ItemIds(design.items, m_ItemCells));
}

// For a caller on a single thread: it works with the shared calculator. Code that runs beside
// other threads has to pass its own calculator to the other overload.
template <class ROW>
int32_t CQVOutPutHouhou<ROW>::_fnIsHjJyokyakubiJyokyaku(SISANDATA* record) {
    return _fnIsHjJyokyakubiJyokyaku(*OutPutBase().GetSisanCalc(), record);
}

template <class ROW>
int32_t CQVOutPutHouhou<ROW>::_fnIsHjJyokyakubiJyokyaku(CSisanCalc& calc, SISANDATA* record) {
    QV_TRY
    CQVOutPutBase& base = OutPutBase();
    // A source without a data set and a data set without a tax block end in the same error.
    CQVHoujinzei* houjinzei = base.GetData() ? base.GetData()->GetHoujinzei() : nullptr;
    if (!houjinzei) throw MakeException("CQVHOUJINZEI NULL POINTER");
    return IsJyokyakuByDate(calc, record, houjinzei->GetJouken()->KeisanSiteibi.YMD);
    QV_CATCH("_fnIsHjJyokyakubiJyokyaku")
}

// PrepareData also renews the small-amount sum that FixPageData later puts into the footnote. The
// old lines are cleared before new ones are built, so a second call does not add to the first.
template <class ROW>
void CQVOutPutHouhou<ROW>::MakeData() {
    QV_TRY
    CQVOutPutBase& base = OutPutBase();
    // Every object sets the shared calculator up itself: no object relies on
    // another having run before it.
    base.PrepareData();
    ClearPrintData();
    // The lambda takes a calculator, which selects the overload that gives each thread its own.
    // _fnMakeLineData must therefore write to no member of this object.
    MakeBuilderLines(m_nFormCode,
                     [this](const BEPPYOU_MEISAI& row, CSisanCalc& calc) { return _fnMakeLineData(row, calc); });
    QV_CATCH("MakePrintData")
}

// Makes one line: the facts about the row are gathered first, then its cells become items under
// the zero rules. The cast is not checked, so the builder of m_nFormCode has to produce rows of
// type ROW.
template <class ROW>
std::unique_ptr<PRLINE> CQVOutPutHouhou<ROW>::_fnMakeLineData(const BEPPYOU_MEISAI& meisai, CSisanCalc& calc) {
    QV_TRY
    const ROW& row = static_cast<const ROW&>(meisai);
    auto line = std::make_unique<PRLINE>();
    line->LineKubun = row.MeisaiKubun;
    HOUHOUFACTS facts;
    if (row.MeisaiKubun == MEISAI_ASSET) {
        line->SisanData = row.pSisanData;
        // The record is final once the row is made: the line keeps it
        // rather than a copy of its own.
        line->SisanCalcData = row.SisanCalcData;
        // An asset row must come with its calculated record; it is used here without a null test.
        SISANDATA& copy = *line->SisanCalcData;
        facts.asset = true;
        facts.kintou5 = calc.GetKintou5NenKubun(&copy);
        // Without kind data the value is 0, which passes the seibutu test of rule C.
        facts.seibutu = copy.SisanSyuruiData ? copy.SisanSyuruiData->SeibutuKubun : 0;
        // The acquisition date and the lease flag are read from the source record when the row has
        // one, and from the calculated record otherwise.
        facts.syutoku = (row.pSisanData ? *row.pSisanData : copy).SyutokuNengappi.YMD;
        facts.keika = (row.pSisanData ? *row.pSisanData : copy).KeikaLeaseKubun == 1;
        // The builder has settled the record's disposal kind already: the
        // test rewrites the values it holds, so lines of different rows
        // (each its own record) may be made side by side.
        facts.jyokyaku = _fnIsHjJyokyakubiJyokyaku(calc, &copy);
        // A guarantee amount of 60,000 against a depreciation of 50,000 before adjustment sets the
        // fact. At 60,000 against 60,000 it is set only if both flags of the second condition are
        // 1.
        if (m_Design.guaranteeCase && facts.syutoku >= kShinHouhouYMD)
            facts.hoshou = copy.ShoukyakuHoshougaku > copy.ChouseimaeShoukyakugaku ||
                           (copy.TaiyouNennsuuHenkouKubun == 1 && copy.HoshougakuUnderKubun == 1);
    } else if (row.HouhouGoukeiFlag == 1) {
        line->GoukeiFlag = 1;
    }
    const BEPPYOUCELLS<ROW>& cells = m_Design.cells();
    // Both facts must be known before MakeCellItems runs, since rules G and H read them.
    facts.g = AnyAmount(cells, row, m_Design.gItems);
    facts.h = AnyAmount(cells, row, m_Design.hItems);
    // The lines of this object share one slot table, so a line does not have to build its own.
    line->MakeItemMap(m_ItemSlots);
    MakeCellItems(static_cast<CQVOutPutBaseB60&>(OutPutBase()), line.get(), m_Design.items, m_ItemCells, row, facts);
    return line;
    QV_CATCH("_fnMakeLineData")
}

// The member functions are defined in this source file, so a row type used elsewhere links only if
// it is listed here.
template class CQVOutPutHouhou<MEISAI1601>;
template class CQVOutPutHouhou<MEISAI1602>;
template class CQVOutPutHouhou<MEISAIKYU>;
template class CQVOutPutHouhou<MEISAI1604>;
