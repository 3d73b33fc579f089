// The lump-sum form builders: one row per lump-sum group, computed for the
// period, in the order of the groups' periods, on pages of six rows.
#include "schedule16/QVBeppyouIkkatu.h"

#include <algorithm>
#include <cstdio>

#include "dataset/QVData.h"
#include "dataset/QVIkkatuGoukei.h"
#include "dataset/QVKanyosaki.h"
#include "schedule16/QVBeppyouHouhou.h"

namespace {

using M = MEISAIIKKATU;

}  // namespace

const BEPPYOUCELLS<MEISAIIKKATU>& CellsIkkatu() {
    static const BEPPYOUCELLS<M> cells = {
        Cell<M>(10006200, &M::CellNendoFrom, 13),
        Cell<M>(10008200, &M::CellNendoTo, 13),
        Cell<M>(10007000, &M::CellTouki, 13),
        Cell<M>(10009000, &M::CellSyutokukakaku),
        Cell<M>(10010000, &M::CellTukisuu),
        Cell<M>(10011000, &M::CellGendogaku),
        Cell<M>(10012000, &M::CellSannyuugaku),
        Cell<M>(10013000, &M::CellFusokugaku),
        Cell<M>(10014000, &M::CellCyoukagaku),
        Cell<M>(10015000, &M::CellZenkikurikosi),
        Cell<M>(10016000, &M::CellYouninngaku),
        Cell<M>(10017000, &M::CellYokukikurikosi),
    };
    return cells;
}

CQVBeppyouIkkatu::CQVBeppyouIkkatu(int32_t formCode, IkkatuDesign design)
    : CQVBeppyouShort(formCode, 1, 6), m_Design(design) {}

CQVBeppyouIkkatu::~CQVBeppyouIkkatu() = default;

CQVIkkatuGoukei& CQVBeppyouIkkatu::IkkatuGoukei() const {
    CQVIkkatuGoukei* goukei = Houjinzei().GetIkkatuGoukeiPtr();
    if (!goukei) throw MakeException("CQVIKKATUGOUKEI NULL POINTER");
    return *goukei;
}

void CQVBeppyouIkkatu::SetKeisanSiteibi() {
    QV_TRY
    SetUpSisanCalc(m_SisanCalc);
    // The totals count their months up to the calculation date.
    IkkatuGoukei().SetKeisanSiteibi(&Jouken().KeisanSiteibi);
    QV_CATCH("SetKeisanSiteibi")
}

bool CQVBeppyouIkkatu::IsToukiRow(const IKKATUGOUKEIDATA& row) const {
    const int32_t end = Profile().JigyonendoTo.YMD;
    if (m_Design == IkkatuDesign::E1) return row.NendoTo.YMD == end;
    return CQVIkkatuGoukei::IsTouki(row, end);
}

int32_t CQVBeppyouIkkatu::DataCopyCheck(const IKKATUGOUKEIDATA* row) {
    QV_TRY
    if (!row) throw MakeException("IKKATUGOUKEI NULL POINTER");
    CQVIkkatuGoukei& goukei = IkkatuGoukei();
    IKKATUGOUKEIDATA copy = *row;
    goukei.CalcData(copy.ShoukyakuHousiki, &copy, 1, 1);
    goukei.CalcMeisaiData(copy.ShoukyakuHousiki, &copy);
    return ComUsedCheckIkkatu(&copy);
    QV_CATCH("DataCopyCheck")
}

void CQVBeppyouIkkatu::DataCopy() {
    QV_TRY
    CQVIkkatuGoukei& goukei = IkkatuGoukei();
    goukei.SetKeisanSiteibi(&Jouken().KeisanSiteibi);
    for (int32_t method : {IKKATU_KESSAN, IKKATU_SINKOKU}) {
        // The last row of each list is the "other" row, never a group of the form.
        for (int32_t i = 0; i < goukei.GetUpperBound(method); ++i) {
            const IKKATUGOUKEIDATA* source = goukei.GetDataPtrFromIndex(method, i);
            if (!source) throw MakeException("IKKATUGOUKEI NULL POINTER");
            if (m_Design == IkkatuDesign::E2 && DataCopyCheck(source) != 1) continue;
            auto row = std::make_unique<M>();
            row->pGoukeiData = source;
            row->GoukeiData = *source;
            goukei.CalcData(method, &row->GoukeiData, 1, 1);
            Adopt(0, std::move(row));
        }
    }
    QV_CATCH("DataCopy")
}

int32_t CQVBeppyouIkkatu::MeisaihyouUsedCheck(BEPPYOU_MEISAI* meisai, int32_t) {
    const IKKATUGOUKEIDATA& g = static_cast<const M&>(*meisai).GoukeiData;
    return g.SonotaFlag == 1 || g.SyutokukakakuGoukei == 0.0 ? 0 : 1;
}

void CQVBeppyouIkkatu::AddMeisaihyou(BEPPYOU_MEISAI* meisai, int32_t) {
    QV_TRY
    M& row = static_cast<M&>(*meisai);
    const IKKATUGOUKEIDATA& g = row.GoukeiData;
    row.MeisaiKubun = MEISAI_ASSET;
    if (IsToukiRow(g)) {
        row.CellNendoFrom = " ";
        row.CellNendoTo = " ";
        row.CellTouki = "（当期分）";
    } else {
        // The era's own sign in both designs (the older one wrote 平 before
        // any era year).
        row.CellNendoFrom = houhoutext::Wareki(g.NendoFrom, true);
        row.CellNendoTo = houhoutext::Wareki(g.NendoTo, true);
    }
    row.CellSyutokukakaku = g.SyutokukakakuGoukei;
    row.CellTukisuu = g.ShoukyakuTukisuu;
    row.CellGendogaku = g.ToukiGendogaku;
    row.CellSannyuugaku = g.ToukiSannyuugaku;
    // Booked minus limit: a shortfall below the limit, an excess above it.
    if (g.SasihikiGaku < 0) row.CellFusokugaku = -g.SasihikiGaku;
    if (g.SasihikiGaku > 0) row.CellCyoukagaku = g.SasihikiGaku;
    row.CellZenkikurikosi = g.Zenkikurikosi;
    row.CellYouninngaku = g.Youninngaku;
    row.CellYokukikurikosi = g.Yokikurikosi;
    FitTextCells(CellsIkkatu(), row);
    QV_CATCH("AddMeisaihyou")
}

std::string CQVBeppyouIkkatu::SortKeyOf(const BEPPYOU_MEISAI& meisai) const {
    const IKKATUGOUKEIDATA& g = static_cast<const M&>(meisai).GoukeiData;
    char key[48];
    if (m_Design == IkkatuDesign::E2 && IsToukiRow(g)) {
        std::snprintf(key, sizeof key, "99999999%d", g.ShoukyakuHousiki);
    } else {
        std::snprintf(key, sizeof key, "%08ld%d", static_cast<long>(g.NendoFrom.YMD), g.ShoukyakuHousiki);
    }
    return key;
}

int32_t CQVBeppyouIkkatu::_fnToukiDataCount() {
    QV_TRY
    int32_t count = 0;
    for (const BEPPYOU_MEISAI* row : GetMeisaihyou(0)) {
        const M& m = static_cast<const M&>(*row);
        if (m.pGoukeiData && IsToukiRow(m.GoukeiData)) ++count;
    }
    return count;
    QV_CATCH("_fnToukiDataCount")
}

void CQVBeppyouIkkatu::AjustMeisaihyou(int32_t table) {
    QV_TRY
    // The blank rows go before the period's own rows, which close the last
    // page; with none, at the end. Every page is full, however many rows the
    // period has.
    const auto n = static_cast<int32_t>(Table(table).size());
    const int32_t touki = _fnToukiDataCount();
    PadPages(table, touki == 0 ? -1 : n - std::min(touki, n));
    QV_CATCH("AjustMeisaihyou")
}
