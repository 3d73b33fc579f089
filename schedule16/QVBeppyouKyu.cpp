// Schedules 16(1) and 16(2) before 2007: the cells of an asset row.
#include "schedule16/QVBeppyouKyu.h"

namespace {

// 16(1): the straight-line assets, then the lease-period ones.
const HOUHOUFORM kForm1601Kyu{.houhou = 2, .newLabel = "定額法計", .oldLabel = "リース定額法計", .houhou2 = 5};
// 16(2): one method; its flags never group by method.
const HOUHOUFORM kForm1602Kyu{.houhou = 1, .newLabel = "定率法計", .oldLabel = "旧定率法計"};

using M = MEISAIKYU;

}  // namespace

// Ids are particular to a form: 10020000 is the rate here but the opening shortfall on 16(2). Only
// this list has the lease-period life and months, which AddMeisaihyou fills for assets not of the
// form's own method.
const BEPPYOUCELLS<MEISAIKYU>& Cells1601Kyu() {
    static const BEPPYOUCELLS<M> cells = {
        Cell<M>(10005000, &M::SyuruiName, 21),
        Cell<M>(10006000, &M::Kouzou, 17),
        Cell<M>(10007000, &M::Saimoku, 18),
        Cell<M>(10008000, &M::SyutokuText, 16),
        Cell<M>(10009000, &M::Syutokukakaku),
        Cell<M>(10010000, &M::AssyukuKichougaku),
        Cell<M>(10011000, &M::KaiteiSyutokugaku),
        Cell<M>(10012000, &M::KanouGendogaku),
        Cell<M>(10013000, &M::Zanzonkagaku),
        Cell<M>(10014000, &M::KimatuChoubokakaku),
        Cell<M>(10015000, &M::AssyukuKimatuZandaka),
        Cell<M>(10016000, &M::AssyukuTorikuzushigaku),
        Cell<M>(10017000, &M::SasihikiChoubokakaku),
        Cell<M>(10018000, &M::KeisanKisogaku),
        Cell<M>(10019000, &M::TaiyouNennsuu),
        Cell<M>(10020000, &M::Ritu, 6),
        Cell<M>(10020100, &M::Tukisuu, 10),
        Cell<M>(10020200, &M::LeaseTaiyouNennsuu),
        Cell<M>(10020400, &M::LeaseTukisuu),
        Cell<M>(10021000, &M::Sansyutugaku),
        Cell<M>(10022000, &M::ZoukaWariai, 8),
        Cell<M>(10023000, &M::Zoukagaku),
        Cell<M>(10024000, &M::SansyutuGoukei),
        Cell<M>(10025000, &M::Tokubetu2Jyou, 11),
        Cell<M>(10026000, &M::Tokubetu2Kou, 11),
        Cell<M>(10027000, &M::Tokubetu2Wariai, 10),
        Cell<M>(10028000, &M::TokubetuGaku2),
        Cell<M>(10029000, &M::TokubetuJyou, 11),
        Cell<M>(10030000, &M::TokubetuKou, 11),
        Cell<M>(10031000, &M::TokubetuWariai, 10),
        Cell<M>(10032000, &M::TokubetuGaku1),
        Cell<M>(10033000, &M::Tokubetu1),
        Cell<M>(10034000, &M::Tokubetu2),
        Cell<M>(10035000, &M::ZenkiFusokugaku),
        Cell<M>(10036000, &M::ShoukyakuGendogaku),
        Cell<M>(10037000, &M::ToukiShoukyakugaku),
        Cell<M>(10038000, &M::ToukiFusokugaku),
        Cell<M>(10039000, &M::ToukiCyoukagaku),
        Cell<M>(10040000, &M::ZenkiCyoukagaku),
        Cell<M>(10041000, &M::FusokuNinyougaku),
        Cell<M>(10042000, &M::TorikuzushiNinyougaku),
        Cell<M>(10043000, &M::JikiKurikosigaku),
        Cell<M>(10044000, &M::TokubetuFusokugaku),
        Cell<M>(10045000, &M::TokubetuFusokuZenki),
        Cell<M>(10046000, &M::TokubetuFusokuJiki),
    };
    return cells;
}

// The opening shortfall has two cells, 10020000 and 10038000, and AddMeisaihyou sets both fields
// together. The months stand near the top although their id is 10023200, so the list is not in id
// order.
const BEPPYOUCELLS<MEISAIKYU>& Cells1602Kyu() {
    static const BEPPYOUCELLS<M> cells = {
        Cell<M>(10005000, &M::SyuruiName, 21),
        Cell<M>(10006000, &M::Kouzou, 17),
        Cell<M>(10007000, &M::Saimoku, 18),
        Cell<M>(10008100, &M::SyutokuText, 20),
        Cell<M>(10023200, &M::Tukisuu, 14),
        Cell<M>(10009000, &M::Syutokukakaku),
        Cell<M>(10010000, &M::AssyukuKichougaku),
        Cell<M>(10011000, &M::KaiteiSyutokugaku),
        Cell<M>(10012000, &M::KanouGendogaku),
        Cell<M>(10013000, &M::Zanzonkagaku),
        Cell<M>(10014000, &M::KimatuChoubokakaku),
        Cell<M>(10015000, &M::AssyukuKimatuZandaka),
        Cell<M>(10016000, &M::AssyukuTorikuzushigaku),
        Cell<M>(10017000, &M::SasihikiChoubokakaku),
        Cell<M>(10018000, &M::ToukiShoukyakugaku),
        Cell<M>(10019000, &M::KisyuCyoukagaku),
        Cell<M>(10020000, &M::KisyuFusokugaku),
        Cell<M>(10021000, &M::KeisanKisogaku),
        Cell<M>(10022000, &M::TaiyouNennsuu),
        Cell<M>(10023000, &M::Ritu, 6),
        Cell<M>(10024000, &M::Sansyutugaku),
        Cell<M>(10025000, &M::ZoukaWariai, 8),
        Cell<M>(10026000, &M::Zoukagaku),
        Cell<M>(10027000, &M::SansyutuGoukei),
        Cell<M>(10028000, &M::Tokubetu2Jyou, 11),
        Cell<M>(10029000, &M::Tokubetu2Kou, 11),
        Cell<M>(10030000, &M::Tokubetu2Wariai, 10),
        Cell<M>(10031000, &M::TokubetuGaku2),
        Cell<M>(10032000, &M::TokubetuJyou, 11),
        Cell<M>(10033000, &M::TokubetuKou, 11),
        Cell<M>(10034000, &M::TokubetuWariai, 10),
        Cell<M>(10035000, &M::TokubetuGaku1),
        Cell<M>(10036000, &M::Tokubetu1),
        Cell<M>(10037000, &M::Tokubetu2),
        Cell<M>(10038000, &M::KisyuFusokugaku2),
        Cell<M>(10039000, &M::ShoukyakuGendogaku),
        Cell<M>(10040000, &M::ToukiShoukyakugaku2),
        Cell<M>(10041000, &M::ToukiFusokugaku),
        Cell<M>(10042000, &M::ToukiCyoukagaku),
        Cell<M>(10043000, &M::ZenkiCyoukagaku),
        Cell<M>(10044000, &M::FusokuNinyougaku),
        Cell<M>(10045000, &M::TorikuzushiNinyougaku),
        Cell<M>(10046000, &M::JikiKurikosigaku),
        Cell<M>(10047000, &M::TokubetuFusokugaku),
        Cell<M>(10048000, &M::TokubetuFusokuZenki),
        Cell<M>(10049000, &M::TokubetuFusokuJiki),
    };
    return cells;
}

// The base class is constructed before m_bTeiritu, so the form has to be chosen from the
// parameter. The flag is kept because AddMeisaihyou still needs it for the months and the
// depreciation base.
CQVBeppyouKyu::CQVBeppyouKyu(int32_t formCode, bool teiritu)
    : CQVBeppyouHouhou(formCode, teiritu ? kForm1602Kyu : kForm1601Kyu), m_bTeiritu(teiritu) {}

CQVBeppyouKyu::~CQVBeppyouKyu() = default;

void CQVBeppyouKyu::_fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const {
    // Only fields in the form's cell list are summed, so a new amount must be entered there to
    // reach the totals. Both rows must really be MEISAIKYU for the casts to hold.
    AddAmountCells(Cells(), static_cast<M&>(total), static_cast<const M&>(row));
}

void CQVBeppyouKyu::AddMeisaihyou(BEPPYOU_MEISAI* meisai, int32_t) {
    QV_TRY
    using namespace houhoutext;
    M& row = static_cast<M&>(*meisai);
    SISANDATA& r = *row.SisanCalcData;
    // The steps below read fields this method does not set itself, such as KimatuChoubokakaku, so
    // the shared head stays in front of them.
    AddCommonHead(row, r);
    row.SyutokuText = Wareki(r.SyutokuNengappi, false);
    // These forms show the reserve of a disposed asset too.
    row.AssyukuKimatuZandaka = r.AssyukuKimatuZandaka;
    row.AssyukuTorikuzushigaku = r.AssyukuTorikuzushigaku;
    // Both parts of the reserve come off the closing book value: 1000 less 200 and 50 gives 750.
    // On 16(2) the result also goes into the depreciation base further down, so it must be set
    // before that.
    row.SasihikiChoubokakaku = row.KimatuChoubokakaku - row.AssyukuKimatuZandaka - row.AssyukuTorikuzushigaku;
    row.KanouGendogaku = r.ShoukyakuKanouGendogaku;
    row.Zanzonkagaku = r.Zanzonkagaku;
    // Life, rate and months of the form's own method; the lease-period
    // life and months on 16(1).
    row.TaiyouNennsuu = 0;
    // The life was just set to 0, so an asset of another method shows its life in the lease cell
    // only. On 16(1) method 2 takes the first branch and method 5 the second.
    if (r.ShoukyakuHouhou == Form().houhou) {
        row.TaiyouNennsuu = r.TaiyouNennsuu;
        row.Ritu = Ritu(r.Shoukyakuritu);
        row.Tukisuu = Tukisuu(r.ShoukyakuTukisuu, KikanTukisuu(m_bTeiritu), true);
    } else {
        row.LeaseTaiyouNennsuu = r.TaiyouNennsuu;
        row.LeaseTukisuu = r.ShoukyakuTukisuu;
    }
    row.Sansyutugaku = r.SansyutuShoukyakugaku;
    // Without increased depreciation the rate text and the amount are left untouched. The sum
    // after this block comes ready from the record and is not added up here.
    if (r.ZoukaJissiKubun == 1) {
        row.ZoukaWariai = Wariai(r.ZoukaWriai);
        row.Zoukagaku = r.ZoukaShoukyakugaku;
    }
    row.SansyutuGoukei = r.SansyutuShoukyakugakuGoukei;
    // Called ahead of the 16(2) block, which reads period and opening amounts that this method
    // does not assign.
    AddKafusokuCells(row, r);
    // Special depreciation by its kind; the sum of both by how it was booked.
    if (r.TokubetuJissiKubun == 1) {
        // The kind selects one set of cells, 2 or 1; any other kind fills neither.
        if (r.TokubetuKubun == 2) {
            row.Tokubetu2Jyou = r.TokubetuTekiyouJyou.str();
            row.Tokubetu2Kou = r.TokubetuTekiyouKou.str();
            row.Tokubetu2Wariai = Wariai(r.TokubetuWariai);
            row.TokubetuGaku2 = r.TokubetuShoukyakugaku;
        } else if (r.TokubetuKubun == 1) {
            row.TokubetuJyou = r.TokubetuTekiyouJyou.str();
            row.TokubetuKou = r.TokubetuTekiyouKou.str();
            row.TokubetuWariai = Wariai(r.TokubetuWariai);
            row.TokubetuGaku1 = r.TokubetuShoukyakugaku;
        }
        // The branches fill at most one of the two amounts, so the sum is simply that one,
        // whichever kind it was.
        const double sum = row.TokubetuGaku1 + row.TokubetuGaku2;
        // The booking code, not the kind, picks the cell here, and the numbers cross: code 2 goes
        // to Tokubetu1 and code 1 to Tokubetu2. An amount of 300 of kind 1 booked with code 2
        // stands in TokubetuGaku1 and Tokubetu1.
        if (r.TokubetuKeiriKubun == 2) row.Tokubetu1 = sum;
        if (r.TokubetuKeiriKubun == 1) row.Tokubetu2 = sum;
    }
    if (m_bTeiritu) {
        // The opening excess or shortfall as entered, and the form's base:
        // the book value before this period's depreciation.
        if (r.KisyuShoukyakuKafusoku < 0) row.KisyuFusokugaku = row.KisyuFusokugaku2 = -r.KisyuShoukyakuKafusoku;
        // An opening excess raises the base and an opening shortfall lowers it. With 100
        // depreciated in the period, 900 net book value and an opening balance of -30, the
        // shortfall is 30 and the base 100 + 900 + 0 - 30 = 970.
        row.KeisanKisogaku =
            row.ToukiShoukyakugaku + row.SasihikiChoubokakaku + row.KisyuCyoukagaku - row.KisyuFusokugaku;
    } else {
        // 16(1) takes the base as computed in the record and shows the shortfall brought forward
        // in a single cell.
        row.KeisanKisogaku = r.KeisanKisogaku;
        row.ZenkiFusokugaku = r.ZenkiKurikosiFusokugaku;
    }
    // Stays last, because a text assigned after it would not be fitted to the width given in the
    // cell list.
    FitTextCells(Cells(), row);
    QV_CATCH("AddMeisaihyou")
}
