// Schedule 16(1) from 2007: the cells of an asset row, by the old and the new
// straight-line methods.
#include "schedule16/QVBeppyou1601.h"

#include "dataset/QVSisanSyurui.h"

namespace {

// Turns the computed record of one asset into the cells of its row on the straight-line form, and
// adds such rows into totals. Cells1601 ties the print-item ids to the row's members, and both the
// totalling and the final text fitting work from it. AddMeisaihyou lets the shared helpers fill
// the common cells at its start and near its end; between them the acquisition date decides
// whether the old-method or the new-method cells are filled. Cells of the method not used keep the
// zero or empty value of a new row.
const HOUHOUFORM kForm1601{2, "定額法計", "旧定額法計"};

using M = MEISAI1601;

}  // namespace

const BEPPYOUCELLS<MEISAI1601>& Cells1601() {
    static const BEPPYOUCELLS<M> cells = WithGendoCells<M>({
        Cell<M>(10005000, &M::SyuruiName, 21),
        Cell<M>(10006000, &M::Kouzou, 17),
        Cell<M>(10007000, &M::Saimoku, 18),
        Cell<M>(10053000, &M::SyutokuText, 16),
        Cell<M>(10008000, &M::KyouyouText, 16),
        Cell<M>(10019000, &M::TaiyouNennsuu),
        Cell<M>(10009000, &M::Syutokukakaku),
        Cell<M>(10010000, &M::AssyukuKichougaku),
        Cell<M>(10011000, &M::KaiteiSyutokugaku),
        Cell<M>(10085000, &M::HenkouKisogaku),
        Cell<M>(10014000, &M::KimatuChoubokakaku),
        Cell<M>(10015000, &M::AssyukuKimatuZandaka),
        Cell<M>(10016000, &M::AssyukuTorikuzushigaku),
        Cell<M>(10017000, &M::SasihikiChoubokakaku),
        Cell<M>(10054000, &M::ToukiShoukyakugaku),
        Cell<M>(10055000, &M::KisyuCyoukagaku),
        Cell<M>(10056000, &M::Goukei),
        Cell<M>(10057000, &M::Zanzonkagaku),
        Cell<M>(10058000, &M::Sashihikikagaku5Per),
        Cell<M>(10059000, &M::KyuKeisanKisogaku),
        Cell<M>(10060000, &M::KyuRitu, 6),
        Cell<M>(10061000, &M::KyuTukisuu, 10),
        Cell<M>(10062000, &M::KyuSansyutugaku),
        Cell<M>(10063000, &M::KyuZoukaWariai, 8),
        Cell<M>(10064000, &M::KyuZoukagaku),
        Cell<M>(10065000, &M::KyuGendogaku),
        Cell<M>(10076000, &M::KyuGendoSiki, 16),
        Cell<M>(10066000, &M::Kintou5Nen),
        Cell<M>(10077000, &M::Kintou5NenTukisuu, 16),
        Cell<M>(10068000, &M::ShinKeisanKisogaku),
        Cell<M>(10069000, &M::ShinRitu, 6),
        Cell<M>(10070000, &M::ShinTukisuu, 10),
        Cell<M>(10071000, &M::ShinSansyutugaku),
        Cell<M>(10072000, &M::ShinZoukaWariai, 8),
        Cell<M>(10073000, &M::ShinZoukagaku),
        Cell<M>(10074000, &M::ShinGendogaku),
    });
    return cells;
}

CQVBeppyou1601H19::CQVBeppyou1601H19(int32_t formCode) : CQVBeppyouHouhou(formCode, kForm1601) {}

CQVBeppyou1601H19::~CQVBeppyou1601H19() = default;

// The casts hold because NewRow of this class makes its rows as MEISAI1601; an edition with
// another row type needs its own override.
void CQVBeppyou1601H19::_fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const {
    AddAmountCells(Cells1601(), static_cast<M&>(total), static_cast<const M&>(row));
}

// Needs SisanCalcData to be set, as it is dereferenced without a test.
void CQVBeppyou1601H19::AddMeisaihyou(BEPPYOU_MEISAI* meisai, int32_t) {
    QV_TRY
    using namespace houhoutext;
    M& row = static_cast<M&>(*meisai);
    SISANDATA& r = *row.SisanCalcData;
    AddCommonHead(row, r);
    if (r.TaiyouNennsuuHenkouKubun == 1) row.HenkouKisogaku = r.KaiteiSyutokugaku - r.HouhouhenkouKisyuboka;
    if (Calc().GetDataKubunKyouyou(&r) == 17 && r.KisyuchoubokakakuInputKubun == 0) {
        row.Goukei = r.KaiteiSyutokugaku;
    } else {
        // For example, 500,000 book value less 50,000 reserve plus 20,000 excess gives 470,000.
        // The excess is read from the row, not the record, so AddCommonHead has to stay above.
        row.Goukei = r.Kisyuchoubokakaku - r.AssyukuKisyuhikiatekiZandaka + row.KisyuCyoukagaku;
    }
    const int32_t kikan = KikanTukisuu();
    // An asset acquired on 2007-04-01 itself counts as new; one acquired the day before goes to
    // the old method.
    if (r.SyutokuNengappi.YMD >= kShinHouhouYMD) {
        row.ShinKeisanKisogaku = r.KeisanKisogaku;
        row.ShinRitu = Ritu(r.Shoukyakuritu);
        row.ShinTukisuu = Tukisuu(r.ShoukyakuTukisuuZeimu, kikan);
        row.ShinSansyutugaku = r.SansyutuShoukyakugakuZeimu;
        if (r.ZoukaJissiKubun == 1) {
            row.ShinZoukaWariai = Wariai(r.ZoukaWriai);
            row.ShinZoukagaku = r.ZoukaShoukyakugakuZeimu;
        }
        row.ShinGendogaku = r.SansyutuShoukyakugakuGoukeiZeimu;
    } else {
        // Living assets keep their residual value instead of the 5% figure.
        const bool seibutu = r.SisanSyuruiData && r.SisanSyuruiData->SeibutuKubun == 1;
        row.Zanzonkagaku = r.Zanzonkagaku;
        // The old-method base is filled only when AddKyuHouhou returns true; otherwise the cell
        // stays 0.
        if (AddKyuHouhou(row, r, kikan, seibutu ? "(16)-(17)" : "(16)-(18)")) row.KyuKeisanKisogaku = r.KeisanKisogaku;
    }
    AddCommonTail(row, r);
    // Stays last, so that the text cells set above are all in place when they are fitted.
    FitTextCells(Cells1601(), row);
    QV_CATCH("AddMeisaihyou")
}
