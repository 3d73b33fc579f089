// Distribution of a lump-sum group's figures over the group's assets.
#include "dataset/QVIkkatuGoukei.h"

#include <cmath>
#include <cstdio>

#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/CalcNumber.h"
#include "platform/text/HultNumber.h"
#include "platform/text/NumberText.h"
#include "platform/text/Sjis.h"

namespace {

using Figure = double IKKATUGOUKEIDATA::*;

// The ten figures each asset gets a share of, in their order of sharing.
constexpr Figure kKisyu = &IKKATUGOUKEIDATA::KisyuMisannyugaku;
constexpr Figure kLimit = &IKKATUGOUKEIDATA::ToukiGendogaku;
constexpr Figure kExpensed = &IKKATUGOUKEIDATA::ToukiSannyuugaku;
constexpr Figure kSasihiki = &IKKATUGOUKEIDATA::SasihikiGaku;
constexpr Figure kZenki = &IKKATUGOUKEIDATA::Zenkikurikosi;
constexpr Figure kAllowed = &IKKATUGOUKEIDATA::Youninngaku;
constexpr Figure kYoki = &IKKATUGOUKEIDATA::Yokikurikosi;
constexpr Figure kKimatu = &IKKATUGOUKEIDATA::KimatuMisannyugaku;
constexpr Figure kRuikei = &IKKATUGOUKEIDATA::SannyuuRuikei;
constexpr Figure kKurikosi = &IKKATUGOUKEIDATA::KurikosiSasihiki;
constexpr Figure kFigures[] = {kKisyu, kLimit, kExpensed, kSasihiki, kZenki,
                               kAllowed, kYoki, kKimatu, kRuikei, kKurikosi};

// Turns a date number into a text key that falls as the date rises, so an ascending text sort puts
// the newest year first. 20240401 gives "19959999" and 20230401 gives "19969999"; the zero padding
// keeps text order equal to number order.
std::string NendoKey(int32_t ymd) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08ld", 40000000L - static_cast<long>(ymd));
    return buf;
}

// Ten characters with leading zeros, so that text order follows counter order: 7 gives
// "0000000007". The -1 used for assets outside a dated group gives "-000000001".
std::string GoukeiKey(int32_t counter) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%010ld", static_cast<long>(counter));
    return buf;
}

double Share(const IKKATUMEISAIDATA* d, Figure f) { return d->AnbunData.*f; }

}  // namespace

// A zero total returns 0 instead of dividing. For an amount of 100 and three assets that each hold
// a third of the total, every call gives 33, and the caller has 1 yen left to place.
double CQVIkkatuGoukei::_fnCalcAnbun(double cost, double total, double amount) {
    if (total == 0) return 0;
    // The same exact value in 128-bit integers, without an allocation; a
    // whole share beyond 2^53 goes the decimal type's way (its text read back
    // to the nearest double), as does a value that outgrew 128 bits.
    const CCalcNumber exact = CCalcNumber(amount) * CCalcNumber(cost) / CCalcNumber(total);
    const double whole = exact.IsBig() ? kExactAmountBound : RoundAmount(exact, 256);
    if (IsExactAmount(whole)) return whole;
    CHultNumber share = CHultNumber(amount) * CHultNumber(cost) / CHultNumber(total);
    return TextToDouble(share.GetString(CHultNumber::GS_DOWN, -1, -1, 0, 0));
}

// Moves one yen between the remainder and a share, in the direction of the remainder's sign, so
// their sum stays the same. A zero remainder changes nothing, which lets callers run it over more
// assets than there are yen. A remainder of 0.4 would become -0.6, so fractions need a check by
// the caller.
void CQVIkkatuGoukei::_fnAddHasuu(double& remaining, double& share) {
    if (remaining > 0) {
        remaining -= 1;
        share += 1;
    } else if (remaining < 0) {
        remaining += 1;
        share -= 1;
    }
}

// Mode 1 puts the largest business-use cost first and mode 2 the smallest; 3 and 4 put the largest
// opening-balance or carried-forward share first. On equal keys the smaller code leads, except in
// mode 2, where the larger one does. Modes 3 and 4 read shares that the passes change, so the
// order is only as current as the last call.
void CQVIkkatuGoukei::_fnKingakuSort(std::vector<IKKATUMEISAIDATA*>& list, int mode) {
    auto key = [mode](const IKKATUMEISAIDATA* d) {
        switch (mode) {
        case 3: return d->AnbunData.KisyuMisannyugaku;
        case 4: return d->AnbunData.Zenkikurikosi;
        default: return d->JigyouSyutokukakaku;
        }
    };
    // Larger key, or an equal key behind a code that is not smaller.
    auto test = [&](const IKKATUMEISAIDATA* cur, const IKKATUMEISAIDATA* prev) {
        const double a = key(cur), b = key(prev);
        return a > b || (a == b && sjis::Compare(prev->Code, cur->Code) >= 0);
    };
    // Mode 2 negates the whole test, tie rule included, so it yields the reverse order and not
    // just a reversed key.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && (mode == 2 ? !test(list[j], list[j - 1]) : test(list[j], list[j - 1])); --j)
            std::swap(list[j], list[j - 1]);
}

// Has to run before a round of CalcMeisaiData calls: it wipes the shares of the previous round and
// marks each asset as not yet taken by a dated group.
void CQVIkkatuGoukei::InitCalcMeisaiData() {
    QV_TRY
    if (!m_pIkkatuMeisai) return;
    for (int32_t i = 0; i < m_pIkkatuMeisai->GetDataCount(); ++i) {
        IKKATUMEISAIDATA* d = m_pIkkatuMeisai->GetMeisaiPtrFromIndex(i);
        d->AnbunData = IKKATUGOUKEIDATA{};
        // The same text NendoKey gives for date number 0. CalcMeisaiData compares against it to
        // find assets that are still unclaimed, so the two places must agree.
        d->NendoSortKey = "40000000";
    }
    QV_CATCH("InitCalcMeisaiData")
}

// Gives each asset a truncated share of the ten figures, hands out the lost yen in passes whose
// order depends on method and period, rebuilds the closing figures per asset, then settles any
// difference. Dated rows must be processed before the row without a start date, because that one
// takes only assets whose year key is still unset.
void CQVIkkatuGoukei::CalcMeisaiData(int32_t method, const IKKATUGOUKEIDATA* row) {
    QV_TRY
    RequireKeisanSiteibi();
    if (!row) throw MakeException("IKKATUGOUKEI NULL POINTER");
    if (!m_pIkkatuMeisai) throw MakeException("IKKATUMEISAI NULL POINTER");
    CQVIkkatuMeisai& meisai = *m_pIkkatuMeisai;
    // Starts as the row's figures and loses every share given out, so each field holds the yen
    // still to be placed. The passes below draw on it.
    IKKATUGOUKEIDATA rest = *row;
    const bool hasFrom = row->NendoFrom.YMD != 0;
    std::vector<IKKATUMEISAIDATA*> list;

    for (int32_t i = 0; i < meisai.GetDataCount(); ++i) {
        IKKATUMEISAIDATA* d = meisai.GetMeisaiPtrFromIndex(i);
        if (d->ShoukyakuHousiki != method) continue;
        // Only assets that the totals counted take a share of them.
        if (!meisai.KasanJyouken(d)) continue;
        const bool claimed = hasFrom && Belongs(*d, *row);
        // An asset put into use after the calculation date is left out of its year group and keeps
        // its unset key, so the row without a start date picks it up. GetSyutokukakakuGoukei
        // splits the costs the same way; both must change together or shares and totals drift
        // apart.
        if (hasFrom && d->KisyuchoubokakakuInputKubun == 0 && d->KyouyouNengappi.YMD > m_KeisanSiteibi.YMD) continue;
        if (!claimed && (hasFrom || d->NendoSortKey != "40000000")) continue;
        d->AnbunData = IKKATUGOUKEIDATA{};
        // Without a positive cost total there is nothing to divide by. The assets keep zero shares
        // but still receive a key, so a dated group's assets do not fall through to the undated
        // row.
        if (row->JigyouSyutokukakakuGoukei <= 0) {
            if (hasFrom)
                d->NendoSortKey = NendoKey(row->NendoFrom.YMD);
            else
                d->GoukeiSortKey = GoukeiKey(-1);
            continue;
        }
        for (Figure f : kFigures) {
            d->AnbunData.*f = _fnCalcAnbun(d->JigyouSyutokukakaku, row->JigyouSyutokukakakuGoukei, row->*f);
            rest.*f -= d->AnbunData.*f;
        }
        if (hasFrom) {
            d->NendoSortKey = NendoKey(row->NendoFrom.YMD);
            d->GoukeiSortKey = GoukeiKey(row->DataCounter);
        } else {
            d->GoukeiSortKey = GoukeiKey(-1);
        }
        list.push_back(d);
    }
    // Also protects the division by the list size and the use of the first element further down.
    if (list.empty()) return;

    auto adjust = [&](IKKATUMEISAIDATA* d, Figure f) { _fnAddHasuu(rest.*f, d->AnbunData.*f); };
    auto pass = [&](Figure f, auto condition) {
        for (IKKATUMEISAIDATA* d : list)
            if (condition(d)) adjust(d, f);
    };
    auto all = [](const IKKATUMEISAIDATA*) { return true; };
    // Expensed shares: copied from the limit shares when the group expensed
    // exactly its limit; otherwise up to three passes bounded by `base`.
    auto shareExpensed = [&](auto base) {
        // Copying keeps both shares equal for each asset, which separate passes would not ensure.
        // The remainder is cleared so that later adjustments do not move these yen a second time.
        if (row->ToukiGendogaku == row->ToukiSannyuugaku) {
            for (IKKATUMEISAIDATA* d : list) d->AnbunData.ToukiSannyuugaku = d->AnbunData.ToukiGendogaku;
            rest.ToukiSannyuugaku = 0;
            return;
        }
        // The first pass always runs and also handles a negative remainder; the next two need yen
        // left over. The third drops the test against the limit share, but an asset whose share
        // has reached its base still gets nothing.
        for (int n = 0; n < 3 && (n == 0 || rest.ToukiSannyuugaku > 0); ++n) {
            pass(kExpensed, [&](const IKKATUMEISAIDATA* d) {
                return (n == 2 || Share(d, kExpensed) != Share(d, kLimit)) && base(d) > Share(d, kExpensed);
            });
        }
    };

    const bool touki = IsTouki(*row, Profile().JigyonendoTo.YMD);
    if (touki) {
        _fnKingakuSort(list, 1);
        if (row->ShoukyakuHousiki == IKKATU_SINKOKU) {
            pass(kAllowed, all);
        } else if (row->ShoukyakuHousiki == IKKATU_KESSAN) {
            pass(kLimit, all);
            shareExpensed([](const IKKATUMEISAIDATA* d) { return d->JigyouSyutokukakaku; });
        }
    } else {
        _fnKingakuSort(list, 2);
        for (IKKATUMEISAIDATA* d : list) {
            adjust(d, kKisyu);
            adjust(d, kZenki);
        }
        // Sorts by the opening-balance shares settled just above, so it cannot move ahead of that
        // loop.
        _fnKingakuSort(list, 3);
        // An asset whose limit share already equals its opening balance is skipped, since one more
        // yen would lift the limit above what is left to expense.
        auto kisyuDiffers = [](const IKKATUMEISAIDATA* d) { return Share(d, kKisyu) != Share(d, kLimit); };
        pass(kLimit, kisyuDiffers);
        if (rest.ToukiGendogaku != 0) pass(kLimit, kisyuDiffers);
        shareExpensed([](const IKKATUMEISAIDATA* d) { return Share(d, kKisyu); });
        // The same guard for the allowed amount, with the carried-forward excess of the asset as
        // its ceiling.
        auto zenkiDiffers = [](const IKKATUMEISAIDATA* d) { return Share(d, kZenki) != Share(d, kAllowed); };
        pass(kAllowed, zenkiDiffers);
        if (rest.Youninngaku != 0) pass(kAllowed, zenkiDiffers);
    }

    const bool kessan = method == IKKATU_KESSAN;
    _fnKingakuSort(list, 1);
    for (IKKATUMEISAIDATA* d : list) {
        if (touki) {
            adjust(d, kKisyu);
            adjust(d, kLimit);
            adjust(d, kExpensed);
        }
        if (kessan) {
            adjust(d, kSasihiki);
            adjust(d, kZenki);
        }
        adjust(d, kKimatu);
        adjust(d, kRuikei);
        if (kessan) adjust(d, kYoki);
        adjust(d, kKurikosi);
        if (kessan) adjust(d, kAllowed);
    }
    // For this method the carried-forward yen go to the smallest costs first. They are settled
    // before the sort by mode 4, which ranks assets by that very share.
    if (method == IKKATU_SINKOKU) {
        _fnKingakuSort(list, 2);
        for (IKKATUMEISAIDATA* d : list) {
            if (!touki) adjust(d, kZenki);
            adjust(d, kYoki);
        }
        _fnKingakuSort(list, 4);
        pass(kAllowed, all);
    }

    _fnKingakuSort(list, 1);
    // Replaces the closing figures from the passes with ones derived from the asset's own shares.
    // With cost 300000, opening balance 200000 and 100000 expensed in a later year, the closing
    // balance is 100000 and the accumulated amount 200000.
    for (IKKATUMEISAIDATA* d : list) {
        IKKATUGOUKEIDATA& a = d->AnbunData;
        const double base = touki ? d->JigyouSyutokukakaku : a.KisyuMisannyugaku;
        a.KimatuMisannyugaku = std::max(base - a.ToukiSannyuugaku, 0.0);
        a.SannyuuRuikei = touki ? a.ToukiSannyuugaku
                                : a.ToukiSannyuugaku + (d->JigyouSyutokukakaku - a.KisyuMisannyugaku);
        if (d->ShoukyakuHousiki == IKKATU_SINKOKU && !touki) a.Yokikurikosi = a.Zenkikurikosi - a.Youninngaku;
        a.KurikosiSasihiki = d->JigyouSyutokukakaku - a.Yokikurikosi;
    }

    // Every yen of every figure reaches an asset: what the passes above left
    // is handed out one yen per asset in turn, a fraction below one yen to
    // the first asset.
    for (Figure f : kFigures) {
        // Measured afresh from the shares, because the loop above rewrote some of them and `rest`
        // no longer matches. With 7 yen left over three assets, each takes 2 and the first, which
        // has the largest cost, takes the last one.
        double remaining = row->*f;
        for (IKKATUMEISAIDATA* d : list) remaining -= d->AnbunData.*f;
        const double each = std::trunc(remaining / static_cast<double>(list.size()));
        if (each != 0)
            for (IKKATUMEISAIDATA* d : list) d->AnbunData.*f += each, remaining -= each;
        for (IKKATUMEISAIDATA* d : list) {
            // Stops below one yen, as _fnAddHasuu would otherwise carry a fraction past zero.
            if (std::fabs(remaining) < 1) break;
            _fnAddHasuu(remaining, d->AnbunData.*f);
        }
        if (remaining != 0) list.front()->AnbunData.*f += remaining;
    }
    QV_CATCH("CalcMeisaiData")
}
