// Schedule 16(2) from 2007: the cells of an asset row, by the old declining
// balance and by the new one with its guarantee amount and revised rate.
#include "schedule16/QVBeppyou1602.h"

#include "dataset/QVSisanSyurui.h"

namespace {

// Fills the cells of a declining-balance row from the asset's computed record and adds such rows
// into totals. AddMeisaihyou works out the opening amounts, then hands over to AddKyuHouhou or
// AddShinHouhou by acquisition date. AddShinHouhou decides between the ordinary rate and the
// revised rate, and the same record fields land in different cells depending on that choice.
// Cells1602 serves the totalling and the text fitting, so a cell missing from it takes part in
// neither.
const HOUHOUFORM kForm1602{1, "定率法計", "旧定率法計"};

// The rate tables hold useful lives up to this many years.
constexpr int32_t kMaxTaiyouNennsuu = 100;

using M = MEISAI1602;

}  // namespace

// The table is built on the first call and shared by later ones. Both editions use it, and its ids
// belong to this form: 10056000 is the acquisition date text here but the Goukei amount in
// Cells1601.
const BEPPYOUCELLS<MEISAI1602>& Cells1602() {
    static const BEPPYOUCELLS<M> cells = {
        Cell<M>(10005000, &M::SyuruiName, 21),
        Cell<M>(10006000, &M::Kouzou, 17),
        Cell<M>(10007000, &M::Saimoku, 18),
        Cell<M>(10056000, &M::SyutokuText, 16),
        Cell<M>(10008100, &M::KyouyouText, 16),
        Cell<M>(10022000, &M::TaiyouNennsuu),
        Cell<M>(10009000, &M::Syutokukakaku),
        Cell<M>(10010000, &M::AssyukuKichougaku),
        Cell<M>(10011000, &M::KaiteiSyutokugaku),
        Cell<M>(10085000, &M::HenkouKisogaku),
        Cell<M>(10014000, &M::KimatuChoubokakaku),
        Cell<M>(10015000, &M::AssyukuKimatuZandaka),
        Cell<M>(10016000, &M::AssyukuTorikuzushigaku),
        Cell<M>(10017000, &M::SasihikiChoubokakaku),
        Cell<M>(10018000, &M::ToukiShoukyakugaku),
        Cell<M>(10019000, &M::KisyuCyoukagaku),
        Cell<M>(10057000, &M::Goukei),
        Cell<M>(10020000, &M::KisyuTokubetuFusoku),
        Cell<M>(10058000, &M::KeisanKisogaku),
        Cell<M>(10059000, &M::Sashihikikagaku5Per),
        Cell<M>(10060000, &M::KyuRitu, 6),
        Cell<M>(10061000, &M::KyuTukisuu, 10),
        Cell<M>(10062000, &M::KyuSansyutugaku),
        Cell<M>(10063000, &M::KyuZoukaWariai, 8),
        Cell<M>(10064000, &M::KyuZoukagaku),
        Cell<M>(10083000, &M::KyuGendoSiki, 16),
        Cell<M>(10065000, &M::KyuGendogaku),
        Cell<M>(10066000, &M::Kintou5Nen),
        Cell<M>(10084000, &M::Kintou5NenTukisuu, 12),
        Cell<M>(10068000, &M::Ritu, 6),
        Cell<M>(10069000, &M::Tukisuu, 8),
        Cell<M>(10070000, &M::HouteiRitu, 14),
        Cell<M>(10071000, &M::Chouseimae),
        Cell<M>(10072000, &M::ChouseimaeText, 18),
        Cell<M>(10073000, &M::Hoshouritu, 14),
        Cell<M>(10074000, &M::Hoshougaku),
        Cell<M>(10075000, &M::KaiteiSyutokukakaku),
        Cell<M>(10076000, &M::KaiteiRitu, 6),
        Cell<M>(10077000, &M::KaiteiTukisuu, 10),
        Cell<M>(10078000, &M::KaiteiShoukyakugaku),
        Cell<M>(10079000, &M::ZoukaWariai, 8),
        Cell<M>(10080000, &M::Zoukagaku),
        Cell<M>(10081000, &M::ShinGendogaku),
        Cell<M>(10082000, &M::FutuuGendogaku),
        Cell<M>(10028000, &M::TokubetuJyou, 11),
        Cell<M>(10029000, &M::TokubetuKou, 11),
        Cell<M>(10034000, &M::TokubetuWariai, 10),
        Cell<M>(10036000, &M::Tokubetu1),
        Cell<M>(10037000, &M::Tokubetu2),
        Cell<M>(10038000, &M::KisyuTokubetuFusoku2),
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

CQVBeppyou1602H19::CQVBeppyou1602H19(int32_t formCode) : CQVBeppyouHouhou(formCode, kForm1602) {}

CQVBeppyou1602H19::~CQVBeppyou1602H19() = default;

void CQVBeppyou1602H19::_fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const {
    AddAmountCells(Cells1602(), static_cast<M&>(total), static_cast<const M&>(row));
}

// Collects the ordinary-rate cells in locals first, because whether they are shown at all is
// settled only after the branch. The revised cells are written straight to the row.
void CQVBeppyou1602H19::AddShinHouhou(M& row, SISANDATA& r, int32_t kikan) {
    using namespace houhoutext;
    // With both flags set the row always takes the revised branch, whatever the two amounts are,
    // and the ordinary cells are left blank.
    const bool bothFlags = r.TaiyouNennsuuHenkouKubun == 1 && r.HoshougakuUnderKubun == 1;
    const int32_t life = r.TaiyouNennsuu;
    std::string hoshouritu;
    // For a life of 2 years or less, or above the table's limit, no guarantee rate is looked up
    // and its text stays empty.
    if (life > 2 && life <= kMaxTaiyouNennsuu)
        hoshouritu = Hoshouritu(Calc().GetHoshouritu(life, r.SyutokuNengappi, r.KeikasotiKubun, r.Keikasoti));
    const int32_t houtei = Calc().GetTeirituShoukyakuritu(life, r.SyutokuNengappi, r.KeikasotiKubun, r.Keikasoti);
    const std::string houteiText = "(" + Ritu(houtei) + ")";

    std::string ritu, tukisuu, houteiRitu, chouseimaeText;
    double chouseimae = 0;
    // A guarantee amount of 65,000 against depreciation of 52,000 takes this branch. Equal amounts
    // do not, since the comparison is strict.
    if (r.ShoukyakuHoshougaku > r.ChouseimaeShoukyakugaku || bothFlags) {
        // The guarantee amount exceeds the depreciation at the rate: the
        // revised acquisition cost and rate take over.
        houteiRitu = houteiText;
        row.KaiteiSyutokukakaku = r.TeirituKintougakuZeimu;
        // Here Shoukyakuritu is printed as the revised rate, while the other branch prints the
        // same field as the ordinary one. For a life of 2 years or less the cell stays empty
        // unless both flags are set.
        if (bothFlags || life > 2) row.KaiteiRitu = Ritu(r.Shoukyakuritu);
        row.KaiteiShoukyakugaku = r.SansyutuShoukyakugakuZeimu;
        row.KaiteiTukisuu = Tukisuu(r.ShoukyakuTukisuuZeimu, kikan);
        // The amount that lost the comparison appears only as text; the numeric Chouseimae stays
        // 0, as the depreciation is already in KaiteiShoukyakugaku.
        chouseimaeText = Kingaku(r.ChouseimaeShoukyakugaku);
    } else {
        ritu = Ritu(r.Shoukyakuritu);
        chouseimae = r.SansyutuShoukyakugakuZeimu;
        // The bracketed statutory rate is shown only when the rate used differs from it.
        if (r.Shoukyakuritu != houtei) houteiRitu = houteiText;
        tukisuu = Tukisuu(r.ShoukyakuTukisuuZeimu, kikan);
        // If the rates agree and Tukisuu gave no text, the amount is not repeated as text and
        // stands in Chouseimae alone.
        if (!houteiRitu.empty() || !tukisuu.empty()) chouseimaeText = Kingaku(r.ChouseimaeShoukyakugaku);
    }
    // When both flags are set the locals are dropped, so the row shows the revised cells without
    // the rate and guarantee cells.
    if (!bothFlags) {
        row.Ritu = ritu;
        row.Tukisuu = tukisuu;
        row.HouteiRitu = houteiRitu;
        row.Chouseimae = chouseimae;
        row.ChouseimaeText = chouseimaeText;
        row.Hoshouritu = hoshouritu;
        row.Hoshougaku = r.ShoukyakuHoshougaku;
    }
    if (r.ZoukaJissiKubun == 1) {
        row.ZoukaWariai = Wariai(r.ZoukaWriai);
        row.Zoukagaku = r.ZoukaShoukyakugakuZeimu;
    }
    row.ShinGendogaku = r.SansyutuShoukyakugakuGoukeiZeimu;
}

// Order matters here: the shortfall and the base must be set before Goukei adds them, and the text
// fitting comes last.
void CQVBeppyou1602H19::AddMeisaihyou(BEPPYOU_MEISAI* meisai, int32_t) {
    QV_TRY
    M& row = static_cast<M&>(*meisai);
    SISANDATA& r = *row.SisanCalcData;
    AddCommonHead(row, r);
    // Besides a changed useful life, this form also shows the changed base for transitional
    // measure 2, a case the straight-line form does not have.
    if (r.TaiyouNennsuuHenkouKubun == 1 || (r.KeikasotiKubun == 1 && r.Keikasoti == 2))
        row.HenkouKisogaku = r.KaiteiSyutokugaku - r.HouhouhenkouKisyuboka;
    // The record keeps excess and shortfall in one signed field. A value of -30,000 gives a
    // shortfall cell of 30,000; a positive value leaves the cell at 0.
    if (r.KisyuShoukyakuKafusoku < 0) row.KisyuTokubetuFusoku = -r.KisyuShoukyakuKafusoku;
    if (Calc().GetDataKubunKyouyou(&r) == 17 && r.KisyuchoubokakakuInputKubun == 0) {
        row.KeisanKisogaku = r.KaiteiSyutokugaku;
    } else {
        // The signed carry-over goes in as it is: 500,000 - 50,000 - 30,000 gives 420,000.
        row.KeisanKisogaku = r.Kisyuchoubokakaku - r.AssyukuKisyuhikiatekiZandaka + r.KisyuShoukyakuKafusoku;
    }
    // Adds the shortfall back, so the example above gives 420,000 + 30,000 = 450,000. With an
    // excess the shortfall is 0 and both cells are equal.
    row.Goukei = row.KeisanKisogaku + row.KisyuTokubetuFusoku;
    const int32_t kikan = KikanTukisuu();
    if (r.SyutokuNengappi.YMD < kShinHouhouYMD) {
        // The return value is not needed, because KeisanKisogaku is already filled for old and new
        // assets alike.
        AddKyuHouhou(row, r, kikan, "(18)-(19)");
    } else {
        AddShinHouhou(row, r, kikan);
    }
    // The form shows the opening shortfall in two places, each with its own print-item id.
    row.KisyuTokubetuFusoku2 = row.KisyuTokubetuFusoku;
    AddCommonTail(row, r);
    FitTextCells(Cells1602(), row);
    QV_CATCH("AddMeisaihyou")
}
