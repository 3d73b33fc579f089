// Lump-sum totals: the lists, their figures and the year-span check.
#include "dataset/QVIkkatuGoukei.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dataset/QVData.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVYMDCalc.h"
#include "platform/text/HultNumber.h"

namespace {

const char kNoKeisanSiteibi[] = "計算指定日が設定されていません。";

// Insertion sort that moves an element toward the front while
// moveAhead(element, predecessor) holds.
template <class T, class MoveAhead>
void MoveAheadSort(std::vector<T>& list, MoveAhead moveAhead) {
    // The predicates used here may answer true for equal elements, which std::sort does not
    // permit. The inner loop still ends, because j falls with every swap.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && moveAhead(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
}

}  // namespace

CQVIkkatuGoukei::CQVIkkatuGoukei() = default;

CQVIkkatuGoukei::~CQVIkkatuGoukei() {
    // A destructor that lets an exception out ends the program, so whatever ClearData throws stops
    // here.
    try { ClearData(); } catch (...) {}
}

// The lists own their rows, so pointers obtained from GetDataPtrFromIndex are dead after this
// call.
void CQVIkkatuGoukei::ClearData() {
    QV_TRY
    m_List1.clear();
    m_List2.clear();
    QV_CATCH("ClearData")
}

CQVIkkatuGoukei::List& CQVIkkatuGoukei::ListOf(int32_t method) {
    // Reuses the const overload so that the mapping from method to list exists once. Casting const
    // away is valid because this object is not const here.
    return const_cast<List&>(static_cast<const CQVIkkatuGoukei*>(this)->ListOf(method));
}

// Any method other than the two known ones throws, so callers never receive a fallback list.
const CQVIkkatuGoukei::List& CQVIkkatuGoukei::ListOf(int32_t method) const {
    if (method == IKKATU_KESSAN) return m_List1;
    if (method == IKKATU_SINKOKU) return m_List2;
    char buf[64];
    std::snprintf(buf, sizeof buf, "SHOUKYAKUHOUSIKI ERROR [%d]", method);
    throw MakeException(buf);
}

const KANYOSAKIDATA& CQVIkkatuGoukei::Profile() const {
    if (!m_pKanyosaki) throw MakeException("KANYOSAKI NULL POINTER");
    return *m_pKanyosaki->GetKanyosakiData();
}

KANYOSAKIDATA& CQVIkkatuGoukei::Profile() {
    return const_cast<KANYOSAKIDATA&>(static_cast<const CQVIkkatuGoukei*>(this)->Profile());
}

// Date number 0 counts as not set. Called just before the calculation date is used, so that a
// missing date raises an error instead of being compared as a very early day.
void CQVIkkatuGoukei::RequireKeisanSiteibi() const {
    if (m_KeisanSiteibi.YMD == 0) throw MakeException(kNoKeisanSiteibi);
}

void CQVIkkatuGoukei::SetKeisanSiteibi(const WAREKIDATA* date) { m_KeisanSiteibi = date ? *date : WAREKIDATA{}; }

// Gives -1 for an empty list, so a loop from 0 up to and including the result does not run.
int32_t CQVIkkatuGoukei::GetUpperBound(int32_t method) const {
    return static_cast<int32_t>(ListOf(method).size()) - 1;
}

// The list keeps ownership. Sorting moves only the smart pointers, so a returned row stays valid
// across DataSort, but not once it is removed.
IKKATUGOUKEIDATA* CQVIkkatuGoukei::GetDataPtrFromIndex(int32_t method, int32_t index) {
    QV_TRY
    List& list = ListOf(method);
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
    QV_CATCH("GetDataPtrFromIndex")
}

IKKATUGOUKEIDATA* CQVIkkatuGoukei::GetDataPtrFromIndex(int32_t method, const WAREKIDATA* date) {
    QV_TRY
    if (!date || date->YMD == 0) throw MakeException("年月日構造体の内容が不正です。");
    List& list = ListOf(method);
    // The last row is left out because it is expected to be the "other" row. Both ends of a span
    // count, and the first match wins, so the result for overlapping spans depends on DataSort.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i]->NendoFrom.YMD <= date->YMD && date->YMD <= list[i]->NendoTo.YMD) return list[i].get();
    if (list.empty()) throw MakeException("その他集計データ構造体が存在しません。");
    if (list.back()->SonotaFlag != 1) throw MakeException("その他集計データ構造体の位置が不正です。");
    return list.back().get();
    QV_CATCH("GetDataPtrFromIndex")
}

int32_t CQVIkkatuGoukei::IsDataExist(int32_t method) const {
    const List& list = ListOf(method);
    return std::any_of(list.begin(), list.end(), [](const auto& r) { return r->SonotaFlag != 1; }) ? 1 : 0;
}

// The row's own method picks the list, so it must be set before the call. The row goes to the end
// unsorted.
void CQVIkkatuGoukei::AppendRow(std::unique_ptr<IKKATUGOUKEIDATA> row) {
    ListOf(row->ShoukyakuHousiki).push_back(std::move(row));
}

void CQVIkkatuGoukei::_fnCreateSonota(int32_t method) {
    auto row = std::make_unique<IKKATUGOUKEIDATA>();
    row->SonotaFlag = 1;
    row->ShoukyakuHousiki = method;
    AppendRow(std::move(row));
}

// Overwrites the chosen row's span with the profile's business year, which is what lets IsTouki
// recognise it by its end date afterwards.
void CQVIkkatuGoukei::_fnAjustTouki(int32_t method) {
    QV_TRY
    // The current period's group is the row with the lowest DataCounter
    // (the current year's group carries 0), whatever order the rows came in.
    List& list = ListOf(method);
    IKKATUGOUKEIDATA* touki = nullptr;
    for (auto& row : list)
        if (row->SonotaFlag != 1 && (!touki || row->DataCounter < touki->DataCounter)) touki = row.get();
    if (!touki && !list.empty()) touki = list.front().get();
    if (!touki) return;
    const KANYOSAKIDATA& profile = Profile();
    touki->NendoFrom = profile.JigyonendoFrom;
    touki->NendoTo = profile.JigyonendoTo;
    QV_CATCH("_fnAjustTouki")
}

void CQVIkkatuGoukei::DataSort(int32_t method) {
    QV_TRY
    // The predecessor follows the row: "other" rows last, newer year first,
    // acquisition-year groups before taken-over ones, higher counter first.
    auto predecessorFollows = [](const std::unique_ptr<IKKATUGOUKEIDATA>& cur,
                                 const std::unique_ptr<IKKATUGOUKEIDATA>& prev) {
        // The "other" tests come first so that its dates never take part in the comparison. True
        // moves the current row ahead of its predecessor: with a predecessor starting 20230401 and
        // a current row starting 20240401, the date test is true and the newer year moves up.
        if (prev->SonotaFlag == 1) return true;
        if (cur->SonotaFlag == 1) return false;
        if (prev->NendoFrom.YMD != cur->NendoFrom.YMD) return prev->NendoFrom.YMD < cur->NendoFrom.YMD;
        if (prev->KisyuchoubokakakuInputKubun != cur->KisyuchoubokakakuInputKubun)
            return prev->KisyuchoubokakakuInputKubun > cur->KisyuchoubokakakuInputKubun;
        return prev->DataCounter <= cur->DataCounter;
    };
    MoveAheadSort(ListOf(method), predecessorFollows);
    QV_CATCH("DataSort")
}

// Acquisition-year assets match by their in-use date, both ends included, while taken-over assets
// match by counter and ignore dates. When the two kinds differ there is no match, even if the date
// would fit.
bool CQVIkkatuGoukei::Belongs(const IKKATUMEISAIDATA& meisai, const IKKATUGOUKEIDATA& row) {
    if (meisai.KisyuchoubokakakuInputKubun == 0 && row.KisyuchoubokakakuInputKubun == 0)
        return row.NendoFrom.YMD <= meisai.KyouyouNengappi.YMD && meisai.KyouyouNengappi.YMD <= row.NendoTo.YMD;
    if (meisai.KisyuchoubokakakuInputKubun == 1 && row.KisyuchoubokakakuInputKubun == 1)
        return meisai.IkkatuGoukeiDataCounter == row.DataCounter;
    return false;
}

// The first failing test decides the code: 14 for a missing or reversed span, 15 for more than
// twelve months, 9 for a span that goes beyond the profile's business year.
int32_t CQVIkkatuGoukei::NendoCheck(const IKKATUGOUKEIDATA* row) {
    QV_TRY
    if (row->NendoFrom.YMD == 0 || row->NendoTo.YMD == 0 || row->NendoFrom.YMD > row->NendoTo.YMD) return 14;
    const KANYOSAKIDATA& profile = Profile();
    // The months of the row's year, counted as the fixed-asset calculator
    // counts them over that year.
    CQVYMDCalc dates;
    dates.SetData(m_pData);
    dates.SetNendoData(row->NendoFrom, row->NendoTo, profile.SeturituYMD, profile.CyuukannYMD);
    NENDODATA nendo;
    dates.GetNendoData(&nendo);
    if (QvKikanTukisuu(dates, nendo, row->NendoFrom.YMD, row->NendoTo.YMD, 0) > 12) return 15;
    // The current period's group is exempt. Among the others, acquisition-year rows are tested by
    // their start and taken-over rows by their end.
    if (!IsTouki(*row, profile.JigyonendoTo.YMD)) {
        if (row->NendoFrom.YMD > profile.JigyonendoFrom.YMD && row->KisyuchoubokakakuInputKubun == 0) return 9;
        if (row->NendoTo.YMD > profile.JigyonendoTo.YMD && row->KisyuchoubokakakuInputKubun == 1) return 9;
    }
    return 0;
    QV_CATCH("NendoCheck")
}

// With a from date, one pass adds up the assets matching the span or the counter. Without one,
// every asset is first marked as free, the year rows then strike out what they claim, and the
// assets still marked are added up. That second way overwrites KasanFlag on all detail rows.
double CQVIkkatuGoukei::GetSyutokukakakuGoukei(int32_t method, const WAREKIDATA* from, const WAREKIDATA* to,
                                               int32_t which, int32_t takenOver, int32_t counter) {
    QV_TRY
    if (!m_pIkkatuMeisai) throw MakeException("IKKATUMEISAI NULL POINTER");
    CQVIkkatuMeisai& meisai = *m_pIkkatuMeisai;
    const int32_t count = meisai.GetDataCount();
    auto costOf = [which](const IKKATUMEISAIDATA& d) { return which == 1 ? d.JigyouSyutokukakaku : d.Syutokukakaku; };
    double total = 0;
    if (from) {
        for (int32_t i = 0; i < count; ++i) {
            IKKATUMEISAIDATA& d = *meisai.GetMeisaiPtrFromIndex(i);
            if (d.ShoukyakuHousiki != method) continue;
            if (!meisai.KasanJyouken(&d)) continue;
            // Checked inside the loop, so the calculation date is demanded only once an asset of
            // this method counts towards the totals.
            RequireKeisanSiteibi();
            if (d.KisyuchoubokakakuInputKubun == 0 && d.KyouyouNengappi.YMD > m_KeisanSiteibi.YMD) continue;
            const bool inSpan = from->YMD <= d.KyouyouNengappi.YMD && d.KyouyouNengappi.YMD <= to->YMD;
            if ((takenOver == 0 && d.KisyuchoubokakakuInputKubun == 0 && inSpan) ||
                (takenOver == 1 && d.KisyuchoubokakakuInputKubun == 1 && d.IkkatuGoukeiDataCounter == counter))
                total += costOf(d);
        }
        return total;
    }
    // The "other" group: assets that no year group of the list claims.
    RequireKeisanSiteibi();
    std::vector<int32_t> counts(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        IKKATUMEISAIDATA& d = *meisai.GetMeisaiPtrFromIndex(i);
        // Has to run for all assets before Belongs compares their dates below. The answer is kept
        // because KasanFlag is used as the working mark from here on.
        counts[static_cast<size_t>(i)] = meisai.KasanJyouken(&d);  // also refreshes the date numbers
        d.KasanFlag = 1;
    }
    const List& list = ListOf(method);
    for (size_t r = 0; r + 1 < list.size(); ++r) {
        for (int32_t i = 0; i < count; ++i) {
            IKKATUMEISAIDATA& d = *meisai.GetMeisaiPtrFromIndex(i);
            if (Belongs(d, *list[r])) d.KasanFlag = 0;
            // Must follow the Belongs test, since it reverses it: an asset put into use after the
            // calculation date goes to the "other" total even if a year row spans its date.
            if (d.KisyuchoubokakakuInputKubun == 0 && d.KyouyouNengappi.YMD > m_KeisanSiteibi.YMD) d.KasanFlag = 1;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        IKKATUMEISAIDATA& d = *meisai.GetMeisaiPtrFromIndex(i);
        if (d.KasanFlag == 1 && counts[static_cast<size_t>(i)] == 1 && d.ShoukyakuHousiki == method)
            total += costOf(d);
    }
    return total;
    QV_CATCH("GetSyutokukakakuGoukei")
}

// The figures build on each other in this order: cost, months, limit, expensed amount, difference,
// allowed amount, carry-forward, closing balances. Moving a step up would make it read values from
// the previous calculation. Cost and months are renewed only when their flag is 1; otherwise the
// row's present values are used.
void CQVIkkatuGoukei::CalcData(int32_t method, IKKATUGOUKEIDATA* row, int32_t calcCost, int32_t calcMonths,
                               const WAREKIDATA* periodFrom, const WAREKIDATA* periodTo) {
    QV_TRY
    const KANYOSAKIDATA& profile = Profile();
    const bool hasPeriod = periodFrom && periodTo;
    CQVYMDCalc local;
    local.SetData(m_pData);
    if (hasPeriod) local.SetNendoData(*periodFrom, *periodTo, profile.SeturituYMD, profile.CyuukannYMD);
    if (!row) throw MakeException("IKKATUGOUKEI NULL POINTER");
    // A dated row whose span fails the check is left exactly as it was, with no error raised.
    if (row->NendoFrom.YMD != 0 && NendoCheck(row) != 0) return;

    // A period passed in also decides which group is the current one, not only how many months
    // count.
    const int32_t periodEnd = hasPeriod ? periodTo->YMD : profile.JigyonendoTo.YMD;
    const bool touki = IsTouki(*row, periodEnd);

    if (calcCost == 1) {
        row->SyutokukakakuGoukei = 0;
        row->JigyouSyutokukakakuGoukei = 0;
        if (row->SonotaFlag == 1) {
            row->SyutokukakakuGoukei = GetSyutokukakakuGoukei(method, nullptr, nullptr, 0, 0, 0);
            row->JigyouSyutokukakakuGoukei = GetSyutokukakakuGoukei(method, nullptr, nullptr, 1, 0, 0);
        } else {
            row->SyutokukakakuGoukei = GetSyutokukakakuGoukei(method, &row->NendoFrom, &row->NendoTo, 0,
                                                              row->KisyuchoubokakakuInputKubun, row->DataCounter);
            row->JigyouSyutokukakakuGoukei = GetSyutokukakakuGoukei(
                method, &row->NendoFrom, &row->NendoTo, 1, row->KisyuchoubokakakuInputKubun, row->DataCounter);
        }
    }

    if (calcMonths == 1) {
        if (!m_pYMDCalc) throw MakeException("YMDCALC NULL POINTER");
        const int32_t kind = profile.TukisuuKeisanKubun;
        // A typed month count wins over everything. Next come the full period for the current
        // group under kind 1 and a fixed 12 under kind 2; whatever remains counts from the start
        // of the period to its end or, with no period given, to the calculation date.
        if (row->ShoukyakuTukisuuInputKubun != 0) {
            row->ShoukyakuTukisuu = row->ShoukyakuTukisuuInput;
        } else if (profile.HojinKojinKubun == 1 && touki) {
            row->ShoukyakuTukisuu = hasPeriod ? local.GetTukisuu(periodFrom, periodTo, kind)
                                              : m_pYMDCalc->GetTukisuu(&profile.JigyonendoFrom, &profile.JigyonendoTo, kind);
        } else if (profile.HojinKojinKubun == 2) {
            row->ShoukyakuTukisuu = 12;
        } else {
            RequireKeisanSiteibi();
            row->ShoukyakuTukisuu = hasPeriod ? local.GetTukisuu(periodFrom, periodTo, kind)
                                              : m_pYMDCalc->GetTukisuu(&profile.JigyonendoFrom, &m_KeisanSiteibi, kind);
        }
    }

    double& limit = row->ToukiGendogaku;
    if (row->ToukiGendogakuInputKubun == 1) {
        limit = row->ToukiGendogakuInput;
    } else {
        // One thirty-sixth of the cost per month: 12 months of 300000 give 100000. Multiplying
        // before dividing leaves the division as the last step, and the profile's rounding setting
        // is applied to its result.
        CHultNumber raw = CHultNumber(row->ShoukyakuTukisuu) * CHultNumber(row->JigyouSyutokukakakuGoukei) / 36;
        limit = TextToDouble(raw.GetString(static_cast<short>(m_Uty.ChangeBcdMode(profile.HasuuSyoukyaku)), -1, -1, 0, 0));
        if (profile.IkkatuAutoCalc == 1) {
            // Takes up the last yen that rounding leaves behind. A cost of 100000 rounded down
            // gives 33333 a year, so the third year opens with 33334; the rest of 1 is added and
            // the balance closes at 0. Larger gaps stay untouched.
            const double rest = (method == IKKATU_KESSAN ? row->KisyuMisannyugaku : row->Zenkikurikosi) - limit;
            if (rest > 0 && rest <= 2) limit += rest;
        }
    }
    // Applies to typed limits as well, so no limit exceeds the group's cost. For the IKKATU_KESSAN
    // method, later years are also held to the opening balance.
    limit = std::min(limit, row->JigyouSyutokukakakuGoukei);
    if (method == IKKATU_KESSAN && !touki) limit = std::min(limit, row->KisyuMisannyugaku);

    // A typed amount comes first. Otherwise IKKATU_KESSAN expenses exactly the limit, while the
    // other method expenses the whole cost in the current period and nothing afterwards.
    if (row->ToukiSannyuugakuInputKubun == 1)
        row->ToukiSannyuugaku = row->ToukiSannyuugakuInput;
    else if (method == IKKATU_KESSAN)
        row->ToukiSannyuugaku = limit;
    else
        row->ToukiSannyuugaku = touki ? row->JigyouSyutokukakakuGoukei : 0;

    // Positive when more was expensed than the limit allows, negative when there is room left.
    // Expensing 300000 at once against a limit of 100000 gives 200000.
    row->SasihikiGaku = row->ToukiSannyuugaku - limit;
    if (row->YouninngakuInputKubun == 1) {
        row->Youninngaku = row->YouninngakuInput;
    } else {
        // Only unused room under the limit can absorb earlier excess, and never more than was
        // carried in. With nothing expensed, a limit of 100000 and 200000 carried in, 100000 is
        // allowed and the next line carries 100000 forward.
        const double shortfall = row->SasihikiGaku <= 0 ? -row->SasihikiGaku : 0;
        row->Youninngaku = std::min(row->Zenkikurikosi, shortfall);
    }
    row->Yokikurikosi = std::max(row->SasihikiGaku, 0.0) + row->Zenkikurikosi - row->Youninngaku;
    // The current group has no earlier years, so its balance starts from the cost. Later groups
    // start from the opening balance, and cost minus that balance is what earlier years expensed.
    if (touki) {
        row->KimatuMisannyugaku = row->JigyouSyutokukakakuGoukei - row->ToukiSannyuugaku;
        row->SannyuuRuikei = row->ToukiSannyuugaku;
    } else {
        row->KimatuMisannyugaku = row->KisyuMisannyugaku - row->ToukiSannyuugaku;
        row->SannyuuRuikei = (row->JigyouSyutokukakakuGoukei - row->KisyuMisannyugaku) + row->ToukiSannyuugaku;
    }
    row->KurikosiSasihiki = row->JigyouSyutokukakakuGoukei - row->Yokikurikosi;
    QV_CATCH("CalcData")
}

// Renews cost and months for every row against the profile's business year. CalcMeisaiData spreads
// these results, so it belongs after this call.
void CQVIkkatuGoukei::CalcAllData(int32_t method) {
    QV_TRY
    for (auto& row : ListOf(method)) CalcData(method, row.get(), 1, 1);
    QV_CATCH("CalcAllData")
}
