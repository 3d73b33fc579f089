// Schedule 16(4): the cells of a lease-period asset row, split into the old
// assets, the transitional leases and the new assets.
#include "schedule16/QVBeppyou1604.h"

#include <cstdio>

#include "foundation/QVFunc.h"

namespace {

// Fills the cells of a lease-period row for three editions that share one row type and one cell
// table. The constructor picks the group labels by form code, and AddMeisaihyou later tells the
// 2025 edition by the presence of the transitional label. Acquisition date and lease flag then
// decide which of the old, transitional and new cell groups are filled; the others stay zero or
// empty.
const HOUHOUFORM kForm1604{5, "リース定額法計", "旧国外リース定額法計"};
const HOUHOUFORM kForm1604H37{5, "リース定額法計", "旧国外リース定額法計", "経過リース定額法計"};

using M = MEISAI1604;

// A lease date as "令 7･ 4･ 1" (the era's one-character name and a
// half-width dot); empty unless era year, month and day are all set.
std::string LeaseDateText(const WAREKIDATA& date) {
    if (date.EraYear == 0 || date.Month == 0 || date.Day == 0) return {};
    char buf[64];
    // The width of 2 pads one-digit numbers with a space, so the dates keep their columns. A text
    // too long for the buffer would be cut, not overrun it.
    std::snprintf(buf, sizeof buf, "%s%2d･%2d･%2d", GetEraNameOf(date.Era, 2).c_str(), date.EraYear, date.Month,
                  date.Day);
    return buf;
}

}  // namespace

// AddMeisaihyou does not assign KeikaZero, so that cell keeps the 0 of a new row.
const BEPPYOUCELLS<MEISAI1604>& Cells1604() {
    static const BEPPYOUCELLS<M> cells = WithGendoCells<M>({
        Cell<M>(10005000, &M::SyuruiName, 21),
        Cell<M>(10006000, &M::Kouzou, 17),
        Cell<M>(10007000, &M::Saimoku, 18),
        Cell<M>(10053000, &M::SyutokuText, 16),
        Cell<M>(10008000, &M::KyouyouText, 20),
        Cell<M>(10009000, &M::KyuSyutokukakaku),
        Cell<M>(10010000, &M::KyuAssyuku),
        Cell<M>(10011000, &M::KyuKaiteiSyutokukakaku),
        Cell<M>(10013000, &M::KyuZanzon),
        Cell<M>(10018000, &M::KyuKeisanKiso),
        Cell<M>(10079000, &M::KeikaLeaseFrom, 16),
        Cell<M>(10080000, &M::KeikaLeaseTo, 16),
        Cell<M>(10081000, &M::KeikaSyutokukakaku),
        Cell<M>(10082000, &M::KeikaSasihiki),
        Cell<M>(10083000, &M::KeikaKintougaku),
        Cell<M>(10084000, &M::KeikaZero),
        Cell<M>(10085000, &M::KeikaKeisanKiso),
        Cell<M>(10076000, &M::SinKaiteiSyutokukakaku),
        Cell<M>(10077000, &M::SinZanzon),
        Cell<M>(10068000, &M::SinKeisanKiso),
        Cell<M>(10014000, &M::KimatuChoubokakaku),
        Cell<M>(10015000, &M::AssyukuKimatuZandaka),
        Cell<M>(10016000, &M::AssyukuTorikuzushigaku),
        Cell<M>(10017000, &M::SasihikiChoubokakaku),
        Cell<M>(10020200, &M::TaiyouNennsuu),
        Cell<M>(10020400, &M::ShoukyakuTukisuu),
    });
    return cells;
}

// The 2007 and 2022 editions share a label set; only the 2025 code selects the one with a fourth
// label.
CQVBeppyou1604H19::CQVBeppyou1604H19(int32_t formCode)
    : CQVBeppyouHouhou(formCode, formCode == BK_1604H37 ? kForm1604H37 : kForm1604) {}

CQVBeppyou1604H19::~CQVBeppyou1604H19() = default;

void CQVBeppyou1604H19::_fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const {
    AddAmountCells(Cells1604(), static_cast<M&>(total), static_cast<const M&>(row));
}

void CQVBeppyou1604H19::AddMeisaihyou(BEPPYOU_MEISAI* meisai, int32_t) {
    QV_TRY
    M& row = static_cast<M&>(*meisai);
    SISANDATA& r = *row.SisanCalcData;
    // Names, dates, book value, reserve and the period's depreciation; the
    // ordinary limit, special depreciation and the excess and shortfall cells.
    AddCommonHead(row, r);
    // Runs before the rest, unlike on the other two forms, because the 2025 edition replaces
    // FutuuGendogaku further down. Moved below that, it would put the ordinary limit back.
    AddCommonTail(row, r);
    const bool keikaForm = Form().keikaLabel != nullptr;
    // The lease flag counts in the 2025 edition only; elsewhere a flagged record is treated by its
    // acquisition date alone.
    const bool keika = keikaForm && r.KeikaLeaseKubun == 1;
    // The date is tested apart from the lease flag: a transitional lease acquired before
    // 2007-04-01 fills the old cells and the transitional ones, a later one just the transitional
    // ones.
    if (r.SyutokuNengappi.YMD < kShinHouhouYMD) {
        row.KyuSyutokukakaku = r.SyutokukakakuKaikei;
        // Under other accounting kinds the cell stays 0.
        if (r.AssyukuKeiriKubun == 2 || r.AssyukuKeiriKubun == 3) row.KyuAssyuku = r.AssyukuKichougaku;
        row.KyuKaiteiSyutokukakaku = r.KaiteiSyutokugaku;
        row.KyuZanzon = r.Zanzonkagaku;
        row.KyuKeisanKiso = r.KeisanKisogaku;
    } else if (!keika) {
        row.SinKaiteiSyutokukakaku = r.KaiteiSyutokugaku;
        row.SinZanzon = r.Zanzonkagaku;
        row.SinKeisanKiso = r.KeisanKisogaku;
    }
    if (keika) {
        row.KeikaLeaseFromYMD = r.KeikaLeaseFrom;
        row.KeikaLeaseFrom = LeaseDateText(r.KeikaLeaseFrom);
        row.KeikaLeaseToYMD = r.KeikaLeaseTo;
        row.KeikaLeaseTo = LeaseDateText(r.KeikaLeaseTo);
        row.KeikaSyutokukakaku = r.SyutokukakakuKaikei;
        row.KeikaKintougaku = r.TeirituKintougaku;
        // Uses the two cells set just above: 3,000,000 - 600,000 gives 2,400,000. The base below
        // comes from the record, not from this difference.
        row.KeikaSasihiki = row.KeikaSyutokukakaku - row.KeikaKintougaku;
        row.KeikaKeisanKiso = r.KeisanKisogaku;
    }
    row.ShoukyakuTukisuu = r.ShoukyakuTukisuuZeimu;
    // The 2025 edition shows the computed depreciation as booked.
    if (keikaForm) row.FutuuGendogaku = r.SansyutuShoukyakugakuGoukei;
    FitTextCells(Cells1604(), row);
    QV_CATCH("AddMeisaihyou")
}
