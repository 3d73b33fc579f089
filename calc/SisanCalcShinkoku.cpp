// Fixed-asset calculator: depreciable-asset declaration figures and their increase and decrease reasons.
#include "calc/SisanCalc.h"

#include <cmath>
#include <cstdint>

#include <gmpxx.h>

#include "calc/ShinkokuRules.h"
#include "platform/text/NumberText.h"

// The record keeps three figures of these steps in fields named by the
// ledger: HyoukagakuKubun is the flag of an asset held from before without
// movement or disposal, ChouboHyoukaKubun the residual ratio (x1000) of the
// current valuation, ZoukajiyuuInputKubun9 the flag that the entered
// increase reason is in use (the ledger stores it as the input kind 9).

namespace {

// Declaration figures are cut to whole yen; running factors (products of
// residual ratios) keep their exact value.
double R1(const CCalcNumber& x) { return RoundAmount(x, 1); }

// An amount times a running product of ratios (the residual factors of the
// book-value chains), kept exact without reducing: each year adds one small
// factor, and the value is cut to whole yen on demand. The chain stays in
// 128-bit integers while they hold it (no allocation: a young asset's chain)
// and moves to big integers for good once a product would outgrow them.
class ExactChain {
public:
    // The amount by its shortest decimal text, as every amount enters.
    explicit ExactChain(double amount) {
        const CCalcNumber exact(amount);
        if (!exact.GetParts(m_n, m_d)) {
            const mpq_class big = exact.Exact();
            m_num = big.get_num();
            m_den = big.get_den();
            m_big = true;
        }
    }
    void Multiply(long num, long den) {
        if (!m_big) {
            __int128 n, d;
            if (!__builtin_mul_overflow(m_n, __int128(num), &n) && !__builtin_mul_overflow(m_d, __int128(den), &d)) {
                m_n = n;
                m_d = d;
                return;
            }
            ToBig();
        }
        mpz_mul_si(m_num.get_mpz_t(), m_num.get_mpz_t(), num);
        mpz_mul_si(m_den.get_mpz_t(), m_den.get_mpz_t(), den);
    }
    // Cut toward zero to whole yen (a quotient beyond 2^53 as GMP converts it).
    double Cut() const {
        if (!m_big) {
            const __int128 q = m_n / m_d;  // toward zero, as mpz_tdiv_q
            if (q > -kExactDouble && q < kExactDouble) return static_cast<double>(static_cast<int64_t>(q));
            return ExactChain(*this, true).Cut();
        }
        mpz_tdiv_q(m_lhs.get_mpz_t(), m_num.get_mpz_t(), m_den.get_mpz_t());
        return m_lhs.get_d();
    }
    // The sign of value × times − whole (a whole amount).
    int CompareTimes(long times, double whole) const {
        if (!m_big) {
            __int128 lhs, rhs;
            // mpz_set_d cuts toward zero too.
            if (std::fabs(whole) < 0x1p100 && !__builtin_mul_overflow(m_n, __int128(times), &lhs) &&
                !__builtin_mul_overflow(m_d, static_cast<__int128>(whole), &rhs))
                return lhs < rhs ? -1 : (lhs > rhs ? 1 : 0);
            return ExactChain(*this, true).CompareTimes(times, whole);
        }
        mpz_mul_si(m_lhs.get_mpz_t(), m_num.get_mpz_t(), times);
        mpz_set_d(m_rhs.get_mpz_t(), whole);
        mpz_mul(m_rhs.get_mpz_t(), m_rhs.get_mpz_t(), m_den.get_mpz_t());
        return mpz_cmp(m_lhs.get_mpz_t(), m_rhs.get_mpz_t());
    }

private:
    static constexpr __int128 kExactDouble = static_cast<__int128>(kExactAmountBound);
    // Room for about a century of yearly factors, so that the chain grows
    // without reallocating.
    static constexpr mp_bitcnt_t kBigBits = 1280;

    ExactChain(const ExactChain& small, bool) : m_n(small.m_n), m_d(small.m_d) { ToBig(); }
    static void SetBig(mpz_class& out, __int128 v) {
        const unsigned __int128 a = v < 0 ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
        const uint64_t words[2] = {static_cast<uint64_t>(a), static_cast<uint64_t>(a >> 64)};
        mpz_realloc2(out.get_mpz_t(), kBigBits);
        mpz_import(out.get_mpz_t(), 2, -1, sizeof(uint64_t), 0, 0, words);
        if (v < 0) mpz_neg(out.get_mpz_t(), out.get_mpz_t());
    }
    void ToBig() {
        SetBig(m_num, m_n);
        SetBig(m_den, m_d);
        m_big = true;
    }

    __int128 m_n = 0, m_d = 1;
    bool m_big = false;
    mpz_class m_num, m_den;          // once m_big
    mutable mpz_class m_lhs, m_rhs;  // the working values of Cut and CompareTimes
};

// A year's part of the 5% figure written off to 1 yen over five years.
double FiveYearAmount(double per5) { return R1(CCalcNumber(per5 - 1) * 12 / 60); }

bool IsJanuary1(int32_t ymd) { return ymd % 10000 == 101; }
int32_t YearOf(int32_t ymd) { return ymd / 10000; }
bool InRange(int32_t ymd, int32_t from, int32_t to) { return ymd >= from && ymd <= to; }

}  // namespace

// ---- Shared steps -----------------------------------------------------------

bool CSisanCalc::_ShinkokuCase(SISANDATA& d) {
    const int32_t dataCase = DataCase(&d);
    if (dataCase < 1 || dataCase > 10) throw MakeException("データ分類の取得に失敗しました。");
    return dataCase == 1 || dataCase == 2 || dataCase == 8 || dataCase == 9;
}

int32_t CSisanCalc::_ShinkokuLife(const SISANDATA& d) const {
    const bool local = d.ShoukyakuHouhouHenkouKubun == 1 || d.TaiyouNennsuuHenkouKubun == 1 ||
                       (d.KeikasotiKubun == 1 && d.Keikasoti == 2);
    if (local || d.TaiyouNennsuuCihouzei != 0) return d.TaiyouNennsuuCihouzei;
    return d.TaiyouNennsuu;
}

int32_t CSisanCalc::_ShinkokuStart(SISANDATA& d) {
    const int32_t life = _ShinkokuLife(d);
    if (_ShinkokuCase(d) && life >= 0 && life <= 100) return life;
    d.ChouboHyoukaKubun = 0;
    return -1;
}

double CSisanCalc::_ShinkokuEnd(SISANDATA& d, int32_t life, double value) {
    if (life != 0) return value;
    d.ChouboHyoukaKubun = 0;
    return 0;
}

int32_t CSisanCalc::_ShinkokuMonths(const WAREKIDATA& date) {
    int32_t month = date.Month;
    if (month < 1 || month > 12) month = date.YMD / 100 % 100;
    const int32_t day = date.Day != 0 ? date.Day : date.YMD % 100;
    if (month == 1 && day == 1) return 1;
    return month >= 1 && month <= 12 ? 13 - month : 0;
}

int32_t CSisanCalc::GetSisanKeikaNensuu(int32_t ymd, int32_t mode) {
    QV_TRY
    const int32_t w1 = NendoData.SinkokuFrom;
    if (Profile().HojinKojinKubun == 2 && mode == 1) {
        if (ymd >= w1) return 2;
    } else {
        if (ymd == 18010101 || ymd == 0 || ymd > NendoData.SinkokuTo) return -1;
        if (ymd >= w1) return 0;
    }
    return YearOf(w1) - YearOf(ymd) + 1 + (IsJanuary1(ymd) ? 1 : 0);
    QV_CATCH("GetSisanKeikaNensuu")
}

double CSisanCalc::ChouboHyoukaLimit(SISANDATA* data) {
    QV_TRY
    const double v = RoundAmount(CCalcNumber(data->TekiyouShoukyakuSyutokugaku) * 5 / 100, 256);
    return v > 0 ? v : 0;
    QV_CATCH("ChouboHyoukaLimit")
}

double CSisanCalc::_GetChoubo5PerGaku(SISANDATA* data) {
    const double v = R1(CCalcNumber(data->TekiyouShoukyakuSyutokugaku) * 5 / 100);
    return v > 0 ? v : 0;
}

double CSisanCalc::_GetChouboHoshougaku(SISANDATA* data) {
    const int32_t life = _ShinkokuLife(*data);
    if (life < 0 || life > 100) return 0;
    const int32_t h = GetHoshouritu(life, data->SyutokuNengappi, data->KeikasotiKubun, data->Keikasoti);
    return R1(CCalcNumber(h) * data->TekiyouShoukyakuSyutokugaku / 100000);
}

double CSisanCalc::_GetChouboKaiteiSyutokugaku(SISANDATA* data) {
    const SISANDATA& d = *data;
    const int32_t life = _ShinkokuLife(d);
    const int32_t r = GetTeirituShoukyakuritu(life < 0 ? 0 : life, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
    const CCalcNumber cost(d.TekiyouShoukyakuSyutokugaku);
    const int32_t months = _ShinkokuMonths(d.SyutokuNengappi);
    ExactChain v((cost - CCalcNumber(R1(CCalcNumber(r) * cost / 1000 * months / 12))).GetDouble());
    const double g = _GetChouboHoshougaku(data);
    // The declining amount r × v / 1000 shrinks every year, so the walk ends;
    // the bound only guards against a rate the tables never hold.
    for (int year = 0; year < 1000; ++year) {
        if (v.CompareTimes(r, 1000 * g) < 0) return v.Cut();
        if (v.CompareTimes(r, 1000) <= 0) return 0;
        v.Multiply(1000 - r, 1000);
    }
    return 0;
}

// ---- Classes ---------------------------------------------------------------

bool CSisanCalc::_IsDisposedInWindow(const SISANDATA& d, int32_t from, int32_t to) {
    if (d.JyokyakuKubun == 1 && (d.ZenkiJyokyakuKubun == 1 || InRange(d.JyokyakuNengappi.YMD, from, to))) return true;
    return d.YuushiUmn == 1 && InRange(d.YuushiJyokyaku.YMD, from, to);
}

namespace {

// The first tests of both classes: the region, the acquisition date D and
// the test date E (the service start of an asset carried in with an entered
// opening book value).
bool Declarable(const SISANDATA& d, std::string_view tiiki, int32_t w2) {
    const WAREKIDATA& date = d.SyuruibetuMeisaiSyutokuNengappi;
    const int32_t e = d.KisyuchoubokakakuInputKubun == 1 ? d.KyouyouNengappi.YMD : date.YMD;
    if (tiiki != d.TiikiCode.view() && tiiki != d.TiikiCodeZenkai.view()) return false;
    if (date.YMD == 0 || date.YMD == 18010101 || e > w2) return false;
    return date.EraYear != 0 && date.Month != 0;
}

}  // namespace

int32_t CSisanCalc::GetSikokubunrui(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SISANDATA& d = *data;
    if (!_ShinkokuCase(d)) return 0;
    const int32_t w1 = NendoData.SinkokuFrom, w2 = NendoData.SinkokuTo;
    if (!Declarable(d, tiiki, w2)) return 0;
    const bool own = tiiki == d.TiikiCode.view();
    const int32_t date = d.SyuruibetuMeisaiSyutokuNengappi.YMD;
    if (InRange(date, w1, w2)) return own && !_IsDisposedInWindow(d, w1, w2) ? 3 : 0;
    // Held from before the window.
    if (d.JyokyakuKubun == 1) {
        if (d.ZenkiJyokyakuKubun == 1) return 2;
        const int32_t j = d.JyokyakuNengappi.YMD;
        if (j < w1) {
            // A disposal date without all eight digits counts as none.
            if (j >= 10000000) return 0;
        } else if (j <= w2) {
            return own ? 2 : 0;
        }
    }
    if (d.YuushiUmn == 1) {
        const int32_t y = d.YuushiJyokyaku.YMD;
        if (y < w1) return 0;
        if (y <= w2) return own ? 2 : 0;
    }
    if (d.IdouUmu == 1) {
        if (own) return 3;
        return tiiki == d.TiikiCodeZenkai.view() ? 2 : 1;
    }
    d.HyoukagakuKubun = 1;
    return 1;
    QV_CATCH("GetSikokubunrui")
}

int32_t CSisanCalc::GetSikokubunruiZenki(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SISANDATA& d = *data;
    if (!_ShinkokuCase(d)) return 0;
    const int32_t w1 = NendoData.SinkokuFrom, w2 = NendoData.SinkokuTo;
    if (!Declarable(d, tiiki, w2)) return 0;
    if (d.YuushiUmn == 1 && d.YuushiJyokyaku.YMD < w1) return 0;
    const int32_t e =
        d.KisyuchoubokakakuInputKubun == 1 ? d.KyouyouNengappi.YMD : d.SyuruibetuMeisaiSyutokuNengappi.YMD;
    if (InRange(e, w1, w2)) return 0;
    return InRange(d.SyuruibetuMeisaiSyutokuNengappi.YMD, NendoData.ZenSinkokuFrom, NendoData.ZenSinkokuTo) ? 3 : 1;
    QV_CATCH("GetSikokubunruiZenki")
}

int32_t CSisanCalc::GetSinkokushoStatus(SISANDATA* data) {
    QV_TRY
    const SISANDATA& d = *data;
    if (d.SihontekiSisyutuKubun > 2) return 0;
    if (d.ShoukyakuSisanSyurui < 1 || d.ShoukyakuSisanSyurui > 6) return 0;
    if (d.Shoukyakukubun == 2) return 0;
    if (d.Shoukyakukubun != 1) throw MakeException("償却区分の設定が不正です。");
    const int32_t date = d.SyuruibetuMeisaiSyutokuNengappi.YMD;
    const int32_t e = d.KisyuchoubokakakuInputKubun == 1 ? d.KyouyouNengappi.YMD : date;
    if (date == 0 || date == 18010101 || e > NendoData.SinkokuTo) return 0;
    if (!IsJanuary1(date)) {
        // Acquired and gone within one calendar year: never declared.
        if (d.JyokyakuKubun == 1 && d.ZenkiJyokyakuKubun == 0 && YearOf(d.JyokyakuNengappi.YMD) == YearOf(date))
            return 0;
        if (d.YuushiUmn == 1 && YearOf(d.YuushiJyokyaku.YMD) == YearOf(date)) return 0;
    }
    return 1;
    QV_CATCH("GetSinkokushoStatus")
}

int32_t CSisanCalc::_ShinkokuClass(SISANDATA& d, std::string_view tiiki, bool zenki) {
    if (zenki) return GetSikokubunruiZenki(&d, tiiki);
    int32_t s = GetSikokubunrui(&d, tiiki);
    // A moved asset keeps the valuation chain of its history in its new region.
    const int32_t date = d.SyuruibetuMeisaiSyutokuNengappi.YMD;
    if (d.IdouUmu == 1 && tiiki == d.TiikiCode.view() && !InRange(date, NendoData.SinkokuFrom, NendoData.SinkokuTo))
        s = 1;
    return s;
}

// ---- Increase and decrease reasons -----------------------------------------

void CSisanCalc::CalcZougenJiyuu(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SISANDATA& d = *data;
    // "Not declared last year" holds only for an asset held from before
    // without movement or disposal (the class then marks it): the valuation
    // step clears the mark for any other, and a second pass must read what
    // the first one left.
    auto sikokubunrui = [&](std::string_view region) {
        d.HyoukagakuKubun = 0;
        return GetSikokubunrui(&d, region);
    };
    auto mijissi = [&] {
        const int32_t life = _ShinkokuLife(d);
        return d.ZenShinkokuMijissiInputKubun == 1 && d.HyoukagakuKubun == 1 && life >= 0 && life <= 100;
    };
    ApplyZougenJiyuu(
        d, d.ZoukajiyuuInputKubun9, tiiki, NendoData.SinkokuFrom, NendoData.SinkokuTo, sikokubunrui,
        [&] { return GetSinkokushoStatus(&d); }, mijissi);
    QV_CATCH("CalcZougenJiyuu")
}

// ---- Valuations ------------------------------------------------------------

void CSisanCalc::CalcHyoukagaku(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SISANDATA& d = *data;
    d.HyoukagakuKubun = 0;
    d.ChouboHyoukaKubun = 0;
    d.ToukiHyoukagaku = 0;
    const int32_t life = _ShinkokuStart(d);
    if (life < 0) {
        d.ZenShinkokuMijissiInputKubun = 0;
        return;
    }
    const int32_t s = _ShinkokuClass(d, tiiki, false);
    if (d.HyoukagakuKubun == 0) d.ZenShinkokuMijissiInputKubun = 0;
    const int32_t f = GetZanzonrituSyonendo(life), g = GetZanzonritu(life);
    const double cost = d.TekiyouShoukyakuSyutokugaku;
    const bool entered = d.ToukiHyoukaInputKubun == 1;
    double v = 0;
    bool computed = false;
    switch (s) {
    case 1:
        d.ChouboHyoukaKubun = g;
        if (entered) {
            v = d.ToukiHyoukaInputKingaku;
        } else if (d.ZenHyoukaInputKubun == 1) {
            v = R1(CCalcNumber(g) * d.ZenHyoukaInputKingaku / 1000);
            computed = true;
        } else {
            const int32_t n = GetSisanKeikaNensuu(d.SyuruibetuMeisaiSyutokuNengappi.YMD, d.KisyuchoubokakakuInputKubun);
            v = DeclarationValuation(f, g, cost, n - 1);
            computed = true;
        }
        break;
    case 2: v = entered ? d.ToukiHyoukaInputKingaku : 0; break;
    case 3:
        d.ChouboHyoukaKubun = f;
        if (entered) {
            v = d.ToukiHyoukaInputKingaku;
        } else if (d.KisyuchoubokakakuInputKubun == 1 && d.ZenHyoukaInputKubun == 1) {
            d.ChouboHyoukaKubun = g;
            v = R1(CCalcNumber(g) * d.ZenHyoukaInputKingaku / 1000);
            computed = true;
        } else {
            v = DeclarationValuation(f, g, cost, 0);
            computed = true;
        }
        break;
    default: break;
    }
    if (computed) v = std::max(v, ChouboHyoukaLimit(&d));
    d.ToukiHyoukagaku = _ShinkokuEnd(d, life, v);
    QV_CATCH("CalcHyoukagaku")
}

void CSisanCalc::CalcHyoukagakuZenki(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SISANDATA& d = *data;
    d.ZenkiHyoukagaku = 0;
    const int32_t life = _ShinkokuStart(d);
    if (life < 0) return;
    const int32_t s = _ShinkokuClass(d, tiiki, true);
    const int32_t f = GetZanzonrituSyonendo(life), g = GetZanzonritu(life);
    const bool entered = d.ZenHyoukaInputKubun == 1;
    double v = 0;
    if (s == 1 || s == 3) {
        if (entered) {
            v = d.ZenHyoukaInputKingaku;
        } else {
            int32_t years = 0;
            if (s == 1)
                years = GetSisanKeikaNensuu(d.SyuruibetuMeisaiSyutokuNengappi.YMD, d.KisyuchoubokakakuInputKubun) - 2;
            v = std::max(DeclarationValuation(f, g, d.TekiyouShoukyakuSyutokugaku, years), ChouboHyoukaLimit(&d));
        }
    }
    d.ZenkiHyoukagaku = _ShinkokuEnd(d, life, v);
    QV_CATCH("CalcHyoukagakuZenki")
}

// ---- Book values -----------------------------------------------------------

namespace {

// Whether the book value of a declaration follows the rules from 2007.
bool ByRulesFrom2007(int32_t declarationYmd, int32_t h19, int32_t syutoku) {
    const int32_t year = YearOf(declarationYmd);
    return h19 == 1 && (year > 2008 || (year == 2008 && syutoku >= 20070401));
}

}  // namespace

void CSisanCalc::CalcChouboKagaku(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SISANDATA& d = *data;
    if (ByRulesFrom2007(NendoData.SinkokuYMD.YMD, Profile().ShokyakuSisanCalcH19, d.SyutokuNengappi.YMD)) {
        CalcChouboKagakuH19(data, tiiki);
        return;
    }
    _ChouboOld(d, tiiki, false);
    QV_CATCH("CalcChouboKagaku")
}

void CSisanCalc::CalcChouboKagakuZenki(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    SISANDATA& d = *data;
    if (ByRulesFrom2007(NendoData.ZenSinkokuYMD.YMD, Profile().ShokyakuSisanCalcH19, d.SyutokuNengappi.YMD)) {
        CalcChouboKagakuZenkiH19(data, tiiki);
        return;
    }
    _ChouboOld(d, tiiki, true);
    QV_CATCH("CalcChouboKagakuZenki")
}

// The book value by the old declining-balance chain.
void CSisanCalc::_ChouboOld(SISANDATA& d, std::string_view tiiki, bool zenki) {
    double& out = zenki ? d.ZenkiChouboKagaku : d.ToukiChouboKagaku;
    out = 0;
    const int32_t life = _ShinkokuStart(d);
    if (life < 0) return;
    const int32_t s = _ShinkokuClass(d, tiiki, zenki);
    if (s != 1 && s != 3) {
        out = _ShinkokuEnd(d, life, 0);
        return;
    }
    const int32_t rate = KyuuTeirituAt(life);
    const int32_t months = _ShinkokuMonths(d.SyuruibetuMeisaiSyutokuNengappi);
    const CCalcNumber first = CCalcNumber(12000 - rate * months) / 12000;
    const double cost = d.TekiyouShoukyakuSyutokugaku;
    const bool tokiEntered = !zenki && d.ToukiChouboInputKubun == 1;
    const bool zenEntered = d.ZenChouboInputKubun == 1;
    double v = 0;
    bool computed = false;
    if (s == 3) {
        if (tokiEntered) {
            v = d.ToukiChouboInputKingaku;
        } else if (zenki && zenEntered) {
            v = d.ZenChouboInputKingaku;
        } else {
            const bool fromZen = !zenki && d.KisyuchoubokakakuInputKubun == 1 && zenEntered;
            v = R1(CCalcNumber(fromZen ? d.ZenChouboInputKingaku : cost) * first);
            computed = true;
        }
    } else if (s == 1) {
        if (tokiEntered) {
            v = d.ToukiChouboInputKingaku;
        } else if (zenki && zenEntered) {
            v = d.ZenChouboInputKingaku;
        } else if (zenEntered) {
            v = R1(CCalcNumber(GetZanzonritu(life)) * d.ZenChouboInputKingaku / 1000);
            computed = true;
        } else {
            const int32_t n = GetSisanKeikaNensuu(d.SyuruibetuMeisaiSyutokuNengappi.YMD, d.KisyuchoubokakakuInputKubun);
            ExactChain chain(cost);
            chain.Multiply(12000 - rate * months, 12000);
            for (int32_t i = 0; i < n - (zenki ? 2 : 1); ++i) chain.Multiply(1000 - rate, 1000);
            v = chain.Cut();
            computed = true;
        }
    }
    if (computed) v = std::max(v, ChouboHyoukaLimit(&d));
    out = _ShinkokuEnd(d, life, v);
}

void CSisanCalc::CalcChouboKagakuH19(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    _ChouboH19(*data, tiiki, false);
    QV_CATCH("CalcChouboKagakuH19")
}

void CSisanCalc::CalcChouboKagakuZenkiH19(SISANDATA* data, std::string_view tiiki) {
    QV_TRY
    _ChouboH19(*data, tiiki, true);
    QV_CATCH("CalcChouboKagakuZenkiH19")
}

// The book value by the rules from 2007: down to the 1-yen memorandum value.
void CSisanCalc::_ChouboH19(SISANDATA& d, std::string_view tiiki, bool zenki) {
    double& out = zenki ? d.ZenkiChouboKagaku : d.ToukiChouboKagaku;
    out = 0;
    const int32_t life = _ShinkokuStart(d);
    if (life < 0) return;
    const int32_t s = _ShinkokuClass(d, tiiki, zenki);
    const bool entered = zenki ? d.ZenChouboInputKubun == 1 : d.ToukiChouboInputKubun == 1;
    const bool isNew = IsNew(d);
    const double cost = d.TekiyouShoukyakuSyutokugaku;
    double v = 0;
    bool computed = false;
    if ((s == 1 || s == 3) && entered) {
        v = zenki ? d.ZenChouboInputKingaku : d.ToukiChouboInputKingaku;
    } else if (s == 3) {
        const int32_t r = GetTeirituShoukyakuritu(life, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
        const bool fromZen = !zenki && Profile().HojinKojinKubun != 1 && d.KisyuchoubokakakuInputKubun == 1 &&
                             d.ZenChouboInputKubun == 1;
        const CCalcNumber first =
            CCalcNumber(1) - CCalcNumber(r) * _ShinkokuMonths(d.SyuruibetuMeisaiSyutokuNengappi) / 12000;
        v = R1(CCalcNumber(fromZen ? d.ZenChouboInputKingaku : cost) * first);
        computed = true;
    } else if (s == 1 && !zenki && d.ZenChouboInputKubun == 1) {
        const double zen = d.ZenChouboInputKingaku;
        if (!isNew) {
            const double f = _GetChoubo5PerGaku(&d);
            if (zen > f)
                v = std::max(R1(CCalcNumber(GetZanzonritu(life)) * zen / 1000), ChouboHyoukaLimit(&d));
            else
                v = zen - FiveYearAmount(f);
        } else {
            const double k = _GetChouboKaiteiSyutokugaku(&d);
            if (zen > k) {
                // The residual of the asset's own declining-balance table (200%
                // or 250% by its acquisition date).
                const int32_t r = GetTeirituShoukyakuritu(life, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
                v = R1(CCalcNumber(r == 0 ? 0 : 1000 - r) * zen / 1000);
            } else {
                const int32_t kaitei = GetKaiteiShoukyakuritu(life, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
                v = zen - R1(CCalcNumber(kaitei) * k / 1000);
            }
        }
        computed = true;
    } else if (s == 1) {
        const int32_t n = GetSisanKeikaNensuu(d.SyuruibetuMeisaiSyutokuNengappi.YMD, d.KisyuchoubokakakuInputKubun);
        v = _ChouboChainH19(d, n - (zenki ? 2 : 1), zenki);
        computed = true;
    }
    if (computed) v = std::max(v, ChouboHyoukaMin(&d));
    out = _ShinkokuEnd(d, life, v);
}

double CSisanCalc::_ChouboChainH19(SISANDATA& d, int32_t years, bool zenki) {
    const int32_t life = _ShinkokuLife(d);
    const double cost = d.TekiyouShoukyakuSyutokugaku;
    const int32_t months = _ShinkokuMonths(d.SyuruibetuMeisaiSyutokuNengappi);
    const bool isNew = IsNew(d);
    const int32_t rate =
        isNew ? GetTeirituShoukyakuritu(life, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti) : KyuuTeirituAt(life);
    ExactChain chain(cost);
    chain.Multiply(12000 - rate * months, 12000);
    if (isNew) {
        const double g = _GetChouboHoshougaku(&d);
        double before = chain.Cut();
        for (int32_t year = 1; year <= years; ++year) {
            chain.Multiply(1000 - rate, 1000);
            const double after = chain.Cut();
            if (g > before - after) {
                // Below the guarantee: the revised rate on the revised value
                // from this year to the last.
                const double k = _GetChouboKaiteiSyutokugaku(&d);
                const int32_t kaitei = GetKaiteiShoukyakuritu(life, d.SyutokuNengappi, d.KeikasotiKubun, d.Keikasoti);
                const double a = R1(CCalcNumber(kaitei) * k / 1000);
                return before - a * (years - year + 1);
            }
            before = after;
        }
        return before;
    }
    // Acquired before 2007-04-01: down to the 5% figure, then that figure
    // written off over five years from the 2008 declaration on.
    const double f = _GetChoubo5PerGaku(&d);
    double v = chain.Cut();
    for (int32_t year = 1; year <= years; ++year) {
        chain.Multiply(1000 - rate, 1000);
        v = chain.Cut();
        if (v > f) continue;
        if (year == years) return f;
        const int32_t declaration = zenki ? NendoData.ZenSinkokuYMD.YMD : NendoData.SinkokuYMD.YMD;
        const int32_t k = std::min(years - year, YearOf(declaration) - 2008);
        return f - FiveYearAmount(f) * k;
    }
    return v;
}

void CSisanCalc::_CalcDeclarationSteps(SISANDATA& d, const CQVText& tiiki) {
    CalcHyoukagaku(&d, tiiki.view());
    CalcHyoukagakuZenki(&d, tiiki.view());
    CalcChouboKagaku(&d, tiiki.view());
    CalcChouboKagakuZenki(&d, tiiki.view());
}
