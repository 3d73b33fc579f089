// Fixed-asset calculator: monthly amounts, standard monthly amount and the monthly operating statuses.
#include "calc/SisanCalc.h"

#include "calc/CalcMonthlySum.h"
#include "calc/GetugakuKeisanInfo.h"

namespace {

// Drivers use -1 for "no month", so an index must pass this test before it subscripts Getugaku. An
// index of kMonths or more fails as well.
bool Valid(int32_t m) { return m >= 0 && m < CCalcMonthlySum::kMonths; }

// Both ends are included and the range is clipped to the table, so a `to` below `from` gives 0.
// The reversal steps rely on that: with the reversal in month 0 they ask for 0..-1 and get nothing
// to reverse.
double Sum(const GETUGAKUDATA& g, int32_t from, int32_t to) {
    double s = 0;
    for (int32_t m = from < 0 ? 0 : from; m <= to && m < CCalcMonthlySum::kMonths; ++m) s += g.Getugaku[m];
    return s;
}

// The special amount is not placed when an entered period depreciation
// falls short of it.
bool TokubetuShort(const SISANDATA& d) {
    // The comparison is strict: a special amount of 300 against an entered 200 is short, while 200
    // against 200 is still placed.
    return d.GensonKanendoFlag == 0 && d.ToukishoukyakugakuInputKubun == 1 &&
           d.TokubetuShoukyakugaku > d.ToukiShoukyakugaku;
}

}  // namespace

// Returns the one child calculator this object owns, creating it on first use and giving it the
// period dates again when they have changed. Callers share it, so conditions set on it with
// SetKeisanJouken stay in force for whoever uses it next.
CSisanCalc& CSisanCalc::_WholePeriodCalc() {
    const KANYOSAKIDATA& p = Profile();
    const WAREKIDATA dates[4] = {p.JigyonendoFrom, p.JigyonendoTo, p.SeturituYMD, p.CyuukannYMD};
    // Compares the era fields as well as YMD, so a change in the era notation alone also causes a
    // new setup.
    auto same = [](const WAREKIDATA& a, const WAREKIDATA& b) {
        return a.YMD == b.YMD && a.Era == b.Era && a.EraYear == b.EraYear && a.Month == b.Month && a.Day == b.Day;
    };
    CSisanCalc* c = m_pWholePeriod.get();
    const bool fresh = c == nullptr;
    if (fresh) {
        m_pWholePeriod = std::make_unique<CSisanCalc>();
        c = m_pWholePeriod.get();
        c->SetData(m_Context);
        c->m_bGetugakuWork = true;
    }
    // A child just created is never taken as up to date, so it is given its dates before anyone
    // calculates with it. The loop stops at the first date that differs.
    bool upToDate = !fresh && c->m_nReady == 1;
    for (int i = 0; upToDate && i < 4; ++i) upToDate = same(c->m_SetUp[i], dates[i]);
    if (!upToDate) c->SetJigyounendoData(dates[0], dates[1], dates[2], dates[3]);
    return *c;
}

// Fills the work area the drivers run on and reports whether the record can be calculated at all.
// `info` ends up pointing into `work` and at the shared child calculator, so `work` must stay in
// place and alive while a driver runs. A startDate of 0 means the closing month is counted from
// KyouyouNengappi.
bool CSisanCalc::_StartGetugaku(SISANDATA* data, GETUGAKUWORK& work, int32_t startDate) {
    const KANYOSAKIDATA& profile = Profile();
    CSisanCalc& c2 = _WholePeriodCalc();
    m_KeisanSiteibiFrom = profile.GetugakuInfo.KeisanSiteibiFrom;
    m_KeisanSiteibiWareki = WAREKIDATA();
    m_KeisanSiteibiWareki.YMD = m_nKeisanSiteibi;
    CCalcMonthlySum& table = work.table;
    table.SetData(m_Context);
    table.SetNendoData();

    // Any closing kind but 2 takes the fiscal-year end here.
    const int32_t kimatu = m_nCalcKessannKubun == 2 ? profile.CyuukannYMD.YMD : profile.JigyonendoTo.YMD;
    work.nYearEnd = table.GetKeisanTukiIndex(profile.JigyonendoFrom.YMD, kimatu);
    int32_t reportStart = m_KeisanSiteibiFrom.YMD;
    int32_t f = table.GetTukiIndex(reportStart);
    if (f < 0) {
        // A report start that is empty or outside the year: the report
        // starts with the first fiscal month.
        f = 0;
        reportStart = table.GetMonthlySunArray()[0].NendoFrom;
    }
    // Has to follow the fallback above, because the calculation month is counted from the report
    // start that was finally chosen.
    const int32_t k = table.GetKeisanTukiIndex(reportStart, m_nKeisanSiteibi);

    // The first calculation runs to the closing date and not to the calculation date, so both
    // `work` and `zenki` start out with whole-period figures.
    c2.SetKeisanJouken(kimatu, m_nCyukanCalcKubun, m_nCalcKessannKubun);
    SISANDATA& w = work.work;
    w = *data;
    c2.CalcAll(&w);
    // `zenki` is the copy the drivers go back to. They clear groups and change flags in `w`, then
    // restore it from here, so it must be taken after CalcAll and before any of those changes.
    work.zenki = w;
    // Keeps the caller's pointer, not a copy. The ordinary driver passes it to
    // CalcHyoujyunnGetugaku to see which inputs were entered, so the record must outlive the run.
    m_pGetugakuData = data;
    GETUGAKUKEISANINFO& info = work.info;
    info.pCalc = &c2;
    info.pTable = &table;
    info.pZenki = &work.zenki;
    info.pWork = &w;
    info.nFirst = f;
    info.nKeisan = k;
    info.nKimatu = table.GetKeisanTukiIndex(startDate == 0 ? w.KyouyouNengappi.YMD : startDate, kimatu);
    // The order matters: the status is asked for only when both checks return 0.
    return c2.ErrorCheck(&w) == 0 && c2.TotalCheck(&w) == 0 && c2._GetStatusDataCut(&w) != 0;
}

// Runs the calculation on copies and writes back just the monthly block and GetugakuKeisanFlag,
// which is 1 during the run and 0 on both normal ways out. The calculation kind selects the
// driver, and kinds 3 and 4 then adjust what the driver returned.
void CSisanCalc::CalcGetugaku(SISANDATA* data) {
    QV_TRY
    SISANDATA& r = *data;
    r.GetugakuKeisanFlag = 1;
    const KANYOSAKIDATA& profile = Profile();
    GETUGAKUWORK work;
    if (!_StartGetugaku(data, work, 0)) {
        // A record that cannot be calculated gets an all-zero block, so amounts from an earlier
        // run do not remain.
        r.GetugakuData = GETUGAKUDATA{};
        r.GetugakuKeisanFlag = 0;
        return;
    }
    CSisanCalc& c2 = *work.info.pCalc;
    CCalcMonthlySum& table = work.table;
    SISANDATA& w = work.work;
    GETUGAKUKEISANINFO& info = work.info;
    const int32_t f = info.nFirst;
    const int32_t k = info.nKeisan;
    const int32_t l = work.nYearEnd;
    // This member outlives the call, and within this method only kind 3 gives it a value. Without
    // the reset, the special amount of the record handled before would reach the spread of this
    // one.
    m_dTokubetuGetugaku = 0;
    const int32_t mode = ChangeBcdMode(profile.HasuuSyoukyaku);

    // `a` becomes the month of a disposal or retirement inside the report range f..k, or stays -1.
    // Method 1 does not count here, and a retirement that qualifies replaces the disposal month.
    // With f=0, k=11 and a method 2 disposal in month 5, `a` is 5.
    int32_t a = -1;
    const int32_t dj = table.GetKeisanTukiIndex(w.KyouyouNengappi.YMD, w.JyokyakuNengappi.YMD);
    if (f <= dj && dj <= k) a = w.JyokyakuKeisanhouhou == 1 ? -1 : dj;
    const int32_t dy = table.GetKeisanTukiIndex(w.KyouyouNengappi.YMD, w.YuushiJyokyaku.YMD);
    if (f <= dy && dy <= k && w.YuushiKeisanhouhou != 1) a = dy;
    // Without such a month the closing month is the target, but only if the calculation date lies
    // in the last month of the year. Otherwise -1 means that nothing is placed.
    const int32_t target = a != -1 ? a : (k == l ? info.nKimatu : -1);

    GETUGAKUDATA result{};
    // A kind not listed leaves the zeroed block as the result.
    switch (_GetGetugakuKeisanKubun(&w)) {
    case 1: result = _CalcGetugakuTuujou(info, 1); break;
    case 2: result = _CalcGetugakuIkkatu(info); break;
    case 3: {
        double s = 0;
        if (w.TokubetuJissiKubun == 1 && w.TokubetuInputKubun == 1 && w.TokubetuKeiriKubun == 1)
            s = CalcWariaiShoukyakugaku(w, w.TokubetuShoukyakugaku, 1, 256);
        // Kept in the member as well, because the drivers read it from there when they call the
        // table.
        m_dTokubetuGetugaku = s;
        // The special amount and this total must both be read before the inputs are cleared below,
        // since the recalculation replaces the figures in `w`.
        const double total = CalcWariaiShoukyakugaku(w, w.ToukiShoukyakugaku, 0, mode);
        _ClearGetugakuInput(&w);
        c2.CalcAll(&w);
        result = _CalcGetugakuTuujou(info, 1);
        // When the special depreciation is posted by month and the idle check does not return 1,
        // the driver's result stands: no lump is added and the total is not replaced.
        const bool spread = profile.TokubetuShoukyakuKeijyouMonth != 0 && _IsZenTukiYuukyuu(data) != 1;
        if (f <= target && target <= k && Valid(target) && !spread) {
            result.Getugaku[target] += TokubetuShort(w) ? 0 : s;
            result.Goukei = total;
            // Sagaku is what the shown months leave over from the total. With a total of 1200 and
            // months adding up to 1190 it is 10.
            result.Sagaku = total - Sum(result, f, k);
        }
        break;
    }
    case 4:
        result = _CalcGetugakuTuujou(info, 1);
        // Moves the remainder into the disposal month so that the months add up to the total. A
        // remainder of 4 turns a month of 100 into 104. Without such a month the remainder stays
        // in Sagaku.
        if (Valid(a)) {
            result.Getugaku[a] += result.Sagaku;
            result.Sagaku = 0;
        }
        break;
    default: break;
    }
    r.GetugakuData = result;
    r.GetugakuKeisanFlag = 0;
    QV_CATCH("CalcGetugaku")
}

// ---- The two drivers --------------------------------------------------------
// One ordinary and one lump-sum driver serve the asset and its retirement-
// obligation part; the part's drivers follow the asset's step by step on the
// part's figures, and GETUGAKUPART says where they differ.

namespace {

// The date the record's months count from.
int32_t PartStart(const GETUGAKUPART& part, const SISANDATA& d) {
    return part.Asset ? d.KyouyouNengappi.YMD : d.JyokyosaimuKeijyouNengappi.YMD;
}

// The period amount the months share.
double PartAmount(const GETUGAKUPART& part, CSisanCalc& c2, SISANDATA& d) {
    // For the part these are plain reads of the record, so the amounts are right only if CalcAll
    // has run on `d` under the wanted conditions.
    if (part.Asset) return c2.GetToukiShoukyakugaku(&d);
    return part.Interest ? d.JyokyosaimuRisokuHiyou : d.JyokyosaimuToukiShoukyakugaku;
}

// The amount the block's total is taken from.
double PartTotal(const GETUGAKUPART& part, CSisanCalc& c, SISANDATA& d, int32_t mode) {
    // `mode` matters for the asset alone. The part's amounts are returned as they stand, which is
    // why its drivers can pass 0.
    if (part.Asset) return c.CalcWariaiShoukyakugaku(d, d.ToukiShoukyakugaku, 0, mode);
    return part.Interest ? d.JyokyosaimuRisokuHiyou : d.JyokyosaimuToukiShoukyakugaku;
}

// Whether the period's depreciation is entered.
bool PartEntered(const GETUGAKUPART& part, const SISANDATA& d) {
    return (part.Asset ? d.ToukishoukyakugakuInputKubun : d.JyokyosaimuToukishoukyakugakuInputKubun) == 1;
}

// The depreciation months over first..last: the asset's operating months;
// the part's own months unless idle depreciation is booked, then the count
// the driver gives.
int32_t PartKadou(const GETUGAKUPART& part, CSisanCalc& c, SISANDATA& d, int32_t first, int32_t last, int32_t months) {
    // The part ignores `first` and `last`: its count is the same whichever range is asked for.
    if (part.Asset) return c.GetYuukyuuKadouTukisuu(&d, first, last, months);
    return d.YuukyuuToukiShoukyakuGakuKeijyou != 0 ? months : d.JyokyosaimuShoukyakuTukisuu;
}

}  // namespace

// An applyRate of 0 makes the driver calculate with ShoukyakuJishiritu at 100. Any other value
// leaves the record's own rate in use.
GETUGAKUDATA CSisanCalc::_CalcGetugakuTuujou(GETUGAKUKEISANINFO& info, int32_t applyRate) {
    return _GetugakuTuujouDriver(info, GETUGAKUPART{}, applyRate);
}

GETUGAKUDATA CSisanCalc::_CalcGetugakuIkkatu(GETUGAKUKEISANINFO& info) {
    return _GetugakuIkkatuDriver(info, GETUGAKUPART{});
}

// Works out a period amount `q` and a standard month `h`, lets the table spread them over
// first..e, then corrects single months and the total. `w` is scratch and is refilled from `y`
// several times. On return it holds the figures at the calculation date, and the child calculator
// is left on that date too, so callers must not expect their earlier values.
GETUGAKUDATA CSisanCalc::_GetugakuTuujouDriver(GETUGAKUKEISANINFO& info, const GETUGAKUPART& part, int32_t applyRate) {
    CSisanCalc& c2 = *info.pCalc;
    CCalcMonthlySum& table = *info.pTable;
    SISANDATA& w = *info.pWork;
    const SISANDATA& y = *info.pZenki;
    const KANYOSAKIDATA& profile = Profile();
    const bool asset = part.Asset;
    const int32_t f = info.nFirst;
    const int32_t k = info.nKeisan;
    int32_t e = info.nKimatu;
    const int32_t keisan = m_nKeisanSiteibi;
    const int32_t kimatu = m_nCalcKessannKubun == 1 ? profile.JigyonendoTo.YMD : profile.CyuukannYMD.YMD;
    const int32_t tskm = profile.TokubetuShoukyakuKeijyouMonth;
    const int32_t mode = asset ? ChangeBcdMode(profile.HasuuSyoukyaku) : 0;
    // Fixed before any group is cleared, so all later month indexes count from the same date.
    const int32_t start = PartStart(part, w);

    // 1. The month of an expensed special depreciation.
    bool sFlag = false;
    int32_t sIdx = -1;
    // Here the special depreciation is to appear as one sum in one month. It is taken out of the
    // working record so that it is not spread, and step 15 adds it back in month sIdx.
    if (asset && w.TokubetuJissiKubun == 1 && w.TokubetuKeiriKubun == 1 && (tskm == 0 || _IsZenTukiYuukyuu(&w) == 1)) {
        sFlag = true;
        // With an entered period amount, no impairment flag and no posting month set, the special
        // group stays in the record.
        if (!(w.GensonKanendoFlag == 0 && w.ToukishoukyakugakuInputKubun == 1 && tskm == 0)) {
            ClearTokubetuGroup(w);
            c2.CalcAll(&w);
        }
        // The closing month takes the sum only if the calculation runs to the closing date. A
        // method 2 disposal in step 3 then puts its own month in place of this one.
        if (kimatu == keisan) sIdx = e;
    }
    // 2.
    SISANDATA s = w;
    // 3. Disposal and retirement in place up to the calculation date.
    bool dFlag = false;
    int32_t zeroFrom = -1;
    // A disposal (or retirement) after the calculation date counts as none;
    // one by then ends the months (method 2 after its month; the interest
    // cost always after it).
    auto gone = [&](int32_t flag, int32_t date, int32_t method, void (*clear)(SISANDATA&)) {
        if (flag != 1) return;
        clear(w);
        c2.CalcAll(&w);
        // By this point the group has been cleared and the record recalculated even for a later
        // date. The test only decides whether months are cut off.
        if (date > keisan) return;
        dFlag = true;
        const int32_t i = table.GetKeisanTukiIndex(start, date);
        if (method == 2) sIdx = i;
        // For a disposal in month 6, method 1 zeroes from month 6 and method 2 from month 7, so
        // that the disposal month keeps its amount.
        zeroFrom = method == 2 || part.Interest ? i + 1 : i;
    };
    gone(w.JyokyakuKubun, w.JyokyakuNengappi.YMD, w.JyokyakuKeisanhouhou, ClearJyokyakuGroup);
    // Runs after the disposal, so if both apply by the calculation date, the retirement's cut-off
    // month wins.
    if (asset) gone(w.YuushiUmn, w.YuushiJyokyaku.YMD, w.YuushiKeisanhouhou, ClearYuushiGroup);
    // 4. A current-period impairment.
    int32_t b = 0, a = 0;
    double before = 0, after = 0;
    bool iFlag = false;
    // Keeps the ordinary amounts and month counts on both sides of the impairment for the split
    // spread in step 11. A negative amount after it counts as 0.
    auto takeImpairment = [&](const SISANDATA& from) {
        before = from.GensonKanendoFlag == 1 ? from.GensonKTMaeFutuuShoukyakugaku : from.GensonTMaeFutuuShoukyakugaku;
        after = from.GensonTAtoFutuuShoukyakugaku > 0 ? from.GensonTAtoFutuuShoukyakugaku : 0;
        b = from.GensonTMaeTukisuu;
        a = from.GensonTAtoTukisuu;
    };
    // The figures must be saved before the flag is switched off, because the recalculation that
    // follows treats the asset as not impaired.
    if (asset && w.GensonToukiFlag == 1) {
        takeImpairment(w);
        w.GensonToukiFlag = 0;
        iFlag = true;
        c2.CalcAll(&w);
    }
    // 5.-7.
    int32_t first = table.GetTukiIndex(start);
    // A start date that is in none of the year's months counts from the first month.
    if (first < 0) first = 0;
    if (applyRate == 0) {
        w.ShoukyakuJishiritu = 100;
        c2.CalcAll(&w);
    }
    // Both `q` and `h` are taken before step 8 restores `w`, so they describe the record without
    // its disposal and impairment.
    double q = PartAmount(part, c2, w);
    const double h =
        asset ? c2.CalcHyoujyunnGetugaku(&w, m_pGetugakuData, applyRate) : c2.CalcJyosaiHyoujyunnGetugaku(&w);
    // 8.
    if (dFlag || iFlag) {
        // Brings the disposal and impairment back. A disposal after the calculation date sets
        // neither flag, so in that case `w` stays without it at this point.
        w = y;
        c2.CalcAll(&w);
        if (asset && (w.GensonToukiFlag == 1 || w.GensonKanendoFlag == 1)) {
            bool changed = false;
            if (w.JyokyakuKubun == 1 && w.JyokyakuNengappi.YMD <= keisan && w.JyokyakuKeisanhouhou != 2) {
                w.JyokyakuKeisanhouhou = 2;
                changed = true;
            }
            if (w.YuushiUmn == 1 && w.YuushiJyokyaku.YMD <= keisan && w.YuushiKeisanhouhou != 2) {
                w.YuushiKeisanhouhou = 2;
                changed = true;
            }
            if (changed) c2.CalcAll(&w);
        }
    }
    // 9.-10. The months that remain up to the calculation date.
    int32_t lastIdx = -1, dMethod = 0, endDate = 0;
    int32_t n = e;
    const bool idleBooked = w.YuukyuuToukiShoukyakuGakuKeijyou != 0;
    const bool exception = profile.TukisuuKeisanKubun != 0 && idleBooked && (!asset || tskm != 1) && applyRate != 0;
    // An `h` of 0 means there is no standard month. The amount is then taken again at the
    // calculation date, and the spread ends at the last month reached by then. With a standard
    // month, the whole-period amount and closing month stay in use.
    if (h == 0 && !exception) {
        c2.SetKeisanJouken(keisan, m_nCyukanCalcKubun, m_nCalcKessannKubun);
        w = y;
        if (applyRate == 0) w.ShoukyakuJishiritu = s.ShoukyakuJishiritu = 100;
        if (w.JyokyakuKubun == 1) {
            lastIdx = table.GetKeisanTukiIndex(start, w.JyokyakuNengappi.YMD);
            // The method is read from `y`, which keeps the entered value, because `w` and `s` are
            // both switched to method 2 below.
            dMethod = y.JyokyakuKeisanhouhou;
            endDate = w.JyokyakuNengappi.YMD;
            w.JyokyakuKeisanhouhou = s.JyokyakuKeisanhouhou = 2;
        } else if (asset && w.YuushiUmn == 1) {
            lastIdx = table.GetKeisanTukiIndex(start, w.YuushiJyokyaku.YMD);
            dMethod = y.YuushiKeisanhouhou;
            endDate = w.YuushiJyokyaku.YMD;
            w.YuushiKeisanhouhou = s.YuushiKeisanhouhou = 2;
        }
        // With k=5 and a disposal in month 3 the months end at 3. With no disposal and a closing
        // month of 11 they end at 5.
        n = std::min(k, lastIdx != -1 ? lastIdx : e);
        c2.CalcAll(&w);
        c2.CalcAll(&s);
        // Methods 4 and 6 of an asset gone by then keep the amount and months.
        const bool gone = w.JyokyakuKubun == 1 || w.YuushiUmn == 1;
        if (!(asset && (w.ShoukyakuHouhou == 4 || w.ShoukyakuHouhou == 6) && gone && lastIdx <= k)) {
            q = PartAmount(part, c2, s);
            e = n;
            // `s` was copied after step 1, so it lacks the special depreciation wherever that step
            // removed it. It is used when the special amount is not posted by month, and `w`
            // otherwise.
            SISANDATA t = !asset || tskm == 0 || _IsZenTukiYuukyuu(&w) == 1 ? s : w;
            const bool methodOne = (y.JyokyakuKubun == 1 && y.JyokyakuKeisanhouhou == 1) ||
                                   (asset && y.JyokyakuKubun != 1 && y.YuushiUmn == 1 && y.YuushiKeisanhouhou == 1);
            // An entered amount with a method 1 disposal still to come needs the amount under
            // method 1. The switch to method 2 above is therefore undone on `t` alone and `q` is
            // read again.
            if (PartEntered(part, w) && methodOne && keisan < endDate) {
                if (t.JyokyakuKubun == 1)
                    t.JyokyakuKeisanhouhou = 1;
                else
                    t.YuushiKeisanhouhou = 1;
                c2.CalcAll(&t);
                q = PartAmount(part, c2, t);
            }
            // The values saved in step 4 were for the whole period. The recalculated record gives
            // those up to the calculation date.
            if (asset && t.GensonToukiFlag == 1) takeImpairment(t);
        }
    }
    // 11. The spread.
    const int32_t divisor = part.Interest ? 0 : PartKadou(part, *this, w, first, e, 0);
    // The member holds the asset's special amount, so the part passes 0 to keep it out of its own
    // months.
    const double tokubetu = asset ? m_dTokubetuGetugaku : 0;
    GETUGAKUDATA result;
    if (asset && w.GensonToukiFlag == 1 && w.GensonTNengappi.YMD <= keisan)
        result = table.CalcTukiShoukyakugakuGenson(q, first, e, h, 1, &w, before, after, b, a, divisor, tokubetu);
    else
        result = table.CalcTukiShoukyakugaku(q, first, e, h, 1, divisor, &w, tokubetu, part.Interest ? 1 : 0);
    // 12.
    if (dFlag)
        for (int32_t m = zeroFrom < 0 ? 0 : zeroFrom; m <= e && m < CCalcMonthlySum::kMonths; ++m)
            result.Getugaku[m] = 0;
    // 13. The total from the first report month to the calculation date.
    double prior = 0;
    if (f > 0) {
        // Sets the conditions to the end of the month before the report. If the amount is 900 up
        // to the calculation date and 300 up to here, the report total is 600.
        c2.SetKeisanJouken(table.GetMonthlySunArray()[f - 1].NendoTo, m_nCyukanCalcKubun, m_nCalcKessannKubun);
        w = y;
        c2.CalcAll(&w);
        prior = PartTotal(part, *this, w, mode);
    }
    // Needed even if nothing else changed, because the step above may have left the calculator on
    // an earlier date.
    c2.SetKeisanJouken(keisan, m_nCyukanCalcKubun, m_nCalcKessannKubun);
    w = y;
    c2.CalcAll(&w);
    result.Goukei = PartTotal(part, *this, w, mode) - prior;
    // 14.
    if (profile.TukisuuKeisanKubun == 0 && h == 0 && dMethod == 1 && keisan < endDate) {
        const int32_t kk = table.GetTukiIndex(endDate) - 1;
        if (lastIdx == kk && n == kk) result.Goukei = 0;
    }
    // 15. The expensed special depreciation in its month.
    if (sFlag && Valid(sIdx) && !(tskm != 0 && _IsZenTukiYuukyuu(info.pZenki) != 1))
        result.Getugaku[sIdx] +=
            TokubetuShort(y) ? 0 : CalcWariaiShoukyakugaku(*info.pZenki, y.TokubetuShoukyakugaku, 1, 256);
    // 16. Disposal method 1 reverses the months already shown (not those of
    // the interest cost).
    int32_t rev = -1;
    const int32_t ij = table.GetKeisanTukiIndex(start, y.JyokyakuNengappi.YMD);
    if (f <= ij && ij <= k && y.JyokyakuKubun == 1 && y.JyokyakuKeisanhouhou == 1) rev = ij;
    if (asset) {
        const int32_t iy = table.GetKeisanTukiIndex(start, y.YuushiJyokyaku.YMD);
        if (f <= iy && iy <= k && y.YuushiUmn == 1 && y.YuushiKeisanhouhou == 1) rev = iy;
    }
    // The sum starts at month 0 and not at the first report month. With 100 in each of months 0 to
    // 2 and the reversal in month 3, that month becomes -300 and the year so far nets to 0.
    if (!part.Interest && Valid(rev)) {
        const double shown = Sum(result, 0, rev - 1);
        if (shown != 0) result.Getugaku[rev] = -shown;
    }
    // 17.
    result.Sagaku = result.Goukei - Sum(result, f, k);
    return result;
}

// The ordinary driver leaves the calculator on the calculation date, so both records are
// recalculated under that condition afterwards. The driver must go first, since it still needs the
// whole-period figures in pZenki.
GETUGAKUDATA CSisanCalc::_CalcGetugakuSaikeisan(GETUGAKUKEISANINFO& info) {
    GETUGAKUDATA result = _CalcGetugakuTuujou(info, 0);
    info.pCalc->CalcAll(info.pZenki);
    info.pCalc->CalcAll(info.pWork);
    return result;
}

// The processing state decides the last month `x`, the amount `g` and the monthly amount `u`. The
// table then spreads `g` over the part of the report range that has depreciation, and the total,
// disposal months and reversal are settled on its result. As in the ordinary driver, `w` is
// scratch and `y` is the copy to return to.
GETUGAKUDATA CSisanCalc::_GetugakuIkkatuDriver(GETUGAKUKEISANINFO& info, const GETUGAKUPART& part) {
    CSisanCalc& c2 = *info.pCalc;
    CCalcMonthlySum& table = *info.pTable;
    SISANDATA& w = *info.pWork;
    SISANDATA& y = *info.pZenki;
    const KANYOSAKIDATA& profile = Profile();
    const bool asset = part.Asset;
    const int32_t f = info.nFirst;
    const int32_t k = info.nKeisan;
    const int32_t keisan = m_nKeisanSiteibi;
    const int32_t tskm = profile.TokubetuShoukyakuKeijyouMonth;
    const int32_t mode = asset ? ChangeBcdMode(profile.HasuuSyoukyaku) : 0;
    const int32_t start = PartStart(part, w);
    const int32_t fiscalEnd = profile.JigyonendoTo.YMD;
    const int32_t interim = profile.CyuukannYMD.YMD;

    int32_t x = info.nKimatu;
    int32_t first = table.GetTukiIndex(start);
    if (first < 0) first = 0;
    double q = PartAmount(part, c2, w);
    double u = 0, g = q;
    // `done` says that wholeTo has already fixed `u`. `recount` allows the amount to be taken
    // again at the calculation date after that. `byDate` asks for the same in the states that do
    // not use wholeTo, subject to a further test on the start month.
    bool done = false, recount = true, byDate = false;
    const int32_t state =
        c2.GetSyoriJyoutai(&w, keisan, profile.JigyonendoFrom.YMD, fiscalEnd, m_nCalcKessannKubun, asset ? 0 : 1);
    int32_t endDate = 0;
    if (w.JyokyakuKubun == 1) endDate = w.JyokyakuNengappi.YMD;
    // If both are set, the retirement date replaces the disposal date.
    if (asset && w.YuushiUmn == 1) endDate = w.YuushiJyokyaku.YMD;
    const int32_t endMonth = table.GetKeisanTukiIndex(start, endDate);
    const bool impaired = asset && (c2.IsToukiGenson(&w) == 1 || c2.IsKanendoGenson(&w) == 1);
    // No months gives 0 instead of a division by zero.
    auto perMonth = [](double amount, int32_t months) {
        return months != 0 ? RoundAmount(CCalcNumber(amount) / months, 256) : 0;
    };
    // The whole year's amount (to the fiscal-year end or the interim date)
    // without the disposal, at so much a month.
    auto wholeTo = [&](int32_t date) {
        // This changes the working record itself. The disposal is gone from `w` until recountAt
        // copies `y` back.
        ClearJyokyakuGroup(w);
        if (asset) ClearYuushiGroup(w);
        c2.SetKeisanJouken(date, m_nCyukanCalcKubun, m_nCalcKessannKubun);
        c2.CalcAll(&w);
        q = g = PartAmount(part, c2, w);
        const int32_t kk = table.GetKeisanTukiIndex(start, date);
        u = perMonth(q, PartKadou(part, *this, w, first, kk, kk - first + 1));
        done = true;
    };
    // Must come before the switch, because wholeTo would already have cleared the disposal that
    // the recalculation has to see.
    if (state >= 1 && state <= 8 && impaired) return _CalcGetugakuSaikeisan(info);
    switch (state) {
    case 1:
        wholeTo(fiscalEnd);
        x = endMonth;
        break;
    case 2:
        wholeTo(interim);
        x = table.GetKeisanTukiIndex(start, keisan);
        break;
    case 3:
    case 4:
        wholeTo(state == 3 ? fiscalEnd : interim);
        x = endMonth - 1;
        // These states end in the month before the disposal. The table gets an amount of 0
        // together with the monthly amount `u`, and with `recount` off nothing later replaces that
        // 0.
        g = 0;
        recount = false;
        break;
    case 5:
    case 7:
    case 8:
        x = endMonth;
        byDate = true;
        break;
    case 6:
        x = endMonth;
        c2.SetKeisanJouken(fiscalEnd, m_nCyukanCalcKubun, m_nCalcKessannKubun);
        c2.CalcAll(&w);
        g = q = PartAmount(part, c2, w);
        byDate = true;
        break;
    case 9:
    case 10:
        if (!asset) return _CalcJyosaiGetugakuTuujou(info, 0);
        // An asset goes to the ordinary spread at rate 100 unless one of the two checks returns 1.
        // In that case the lump-sum path continues with the closing month as its end.
        if (_IsKaiteiShoukyakuAsyuku(&w) != 1 && _IsTeigakuHenkouAsyuku(&w) != 1) return _CalcGetugakuTuujou(info, 0);
        break;
    default: break;
    }
    SISANDATA s = w;
    const bool idleBooked = w.YuukyuuToukiShoukyakuGakuKeijyou != 0;
    // The spread covers the overlap of depreciation and report. With first=2, f=3, x=8 and k=5 it
    // runs from 3 to 5, which makes c1 3.
    const int32_t from = std::max(first, f), to = std::min(x, k);
    const int32_t c1 = to - from + 1;
    // The amount to the calculation date, at so much a month over the
    // depreciation months from `lo` by then (the asset's entered months keep
    // the month amount).
    auto recountAt = [&](int32_t lo, int32_t months) {
        c2.SetKeisanJouken(keisan, m_nCyukanCalcKubun, m_nCalcKessannKubun);
        // Starting from `y` also restores a disposal that wholeTo removed.
        w = y;
        c2.CalcAll(&w);
        q = PartAmount(part, c2, w);
        if (!idleBooked && !(asset && w.ShoukyakuTukisuuInputKubun != 0))
            u = perMonth(q, PartKadou(part, *this, w, lo, to, months));
        g = q;
    };
    if (!done) {
        const int32_t c = x - first + 1;
        // Kept unrounded until the month count is settled. An amount of 1200 over 12 calendar
        // months gives 100, but with 10 depreciation months it is replaced by 120.
        CCalcNumber exactU = c != 0 ? CCalcNumber(g) / c : CCalcNumber();
        int32_t n = 0;
        if (!idleBooked) {
            n = PartKadou(part, *this, w, first, x, c);
            if (n != 0) exactU = CCalcNumber(g) / n;
            c2.SetKeisanJouken(keisan, m_nCyukanCalcKubun, m_nCalcKessannKubun);
            c2.CalcAll(&s);
        }
        u = RoundAmount(exactU, 256);
        if (!idleBooked) {
            const int32_t n1 = PartKadou(part, *this, s, first, to, c1);
            // A different count up to `to` means the spread stops short of the full run, so the
            // amount is rebuilt from the monthly one: 6 months at 100 give 600.
            if (n1 != n && n1 != 0) g = c1 * u;
        } else if (c1 != c) {
            g = c1 * u;
        }
        if (byDate) {
            const int32_t reportStart = m_KeisanSiteibiFrom.YMD;
            const int32_t yStart = PartStart(part, y);
            const bool early = table.GetTukiIndex(reportStart) == 0 && yStart < reportStart;
            const int32_t iy = table.GetTukiIndex(yStart);
            // The amount is taken again if the start month lies in the report range, or if the
            // report opens with the first fiscal month and the start is earlier still. Otherwise
            // the amount from above is kept.
            if ((f <= iy && iy <= k) || early) recountAt(from, c1);
        }
    } else {
        int32_t c = c1;
        if (!idleBooked) {
            c2.SetKeisanJouken(keisan, m_nCyukanCalcKubun, m_nCalcKessannKubun);
            c2.CalcAll(&s);
            c = PartKadou(part, *this, s, first, to, c);
        }
        // Counts from `first`, unlike the call in the other branch, which counts from the first
        // report month in use.
        if (recount) recountAt(first, c);
    }
    const double tokubetu = asset ? m_dTokubetuGetugaku : 0;
    GETUGAKUDATA result =
        table.CalcTukiShoukyakugaku(g, from, to, u, 0, PartKadou(part, *this, w, from, to, 0), &w, tokubetu, 0);
    // The asset's total is its share of the whole-period copy's amount; the
    // part's stays that of the spread.
    if (asset && (tskm == 0 || _IsZenTukiYuukyuu(&y) == 1))
        result.Goukei = CalcWariaiShoukyakugaku(y, y.ToukiShoukyakugaku, 0, mode);
    // The months by the disposal: of the whole-period copy for the asset, of
    // the working copy for the part.
    if (profile.TukisuuKeisanKubun == 0) {
        const SISANDATA& z = asset ? y : w;
        int32_t i = to, dMethod = 0, date = 0;
        if (z.JyokyakuKubun == 1) {
            date = z.JyokyakuNengappi.YMD;
            i = table.GetKeisanTukiIndex(start, date);
            dMethod = z.JyokyakuKeisanhouhou;
        } else if (asset && z.YuushiUmn == 1) {
            date = z.YuushiJyokyaku.YMD;
            i = table.GetKeisanTukiIndex(start, date);
            dMethod = z.YuushiKeisanhouhou;
        }
        const int32_t n = std::min(k, i);
        const int32_t c2n = n - from + 1;
        if (dMethod == 1 && keisan < date) {
            const int32_t kk = table.GetTukiIndex(date) - 1;
            if (i == kk && n == kk) result.Goukei = 0;
        }
        // With idle depreciation booked the table's months are overwritten by equal shares: a
        // total of 600 over months 0 to 5 gives 100 each. What rounding leaves over ends up in
        // Sagaku. A method 1 disposal by the calculation date is left out, as its month is
        // reversed below.
        if (idleBooked && result.Goukei != 0 && !(dMethod == 1 && keisan >= date) && c2n > 0) {
            const double each = RoundAmount(CCalcNumber(result.Goukei) / c2n, 1);
            for (int32_t m = from < 0 ? 0 : from; m <= n && m < CCalcMonthlySum::kMonths; ++m)
                result.Getugaku[m] = each;
        }
    }
    // The special depreciation of a disposed asset.
    if (asset && y.TokubetuJissiKubun == 1 && y.TokubetuKeiriKubun == 1 && (tskm == 0 || _IsZenTukiYuukyuu(&y) == 1) &&
        y.JyokyakuKubun == 1) {
        const int32_t kimatu = m_nCalcKessannKubun == 1 ? fiscalEnd : interim;
        int32_t m = -1;
        // A disposal by the calculation date takes the sum in its own month. A later one leaves it
        // to the closing month, and only if the calculation runs to the closing date. Otherwise
        // `m` stays -1 and nothing is added.
        if (y.JyokyakuNengappi.YMD <= keisan)
            m = table.GetKeisanTukiIndex(start, y.JyokyakuNengappi.YMD);
        else if (kimatu == keisan)
            m = info.nKimatu;
        if (Valid(m))
            result.Getugaku[m] += TokubetuShort(y) ? 0 : CalcWariaiShoukyakugaku(y, y.TokubetuShoukyakugaku, 1, 256);
    }
    int32_t rev = -1;
    const int32_t ij = table.GetKeisanTukiIndex(start, y.JyokyakuNengappi.YMD);
    if (f <= ij && ij <= k && y.JyokyakuKubun == 1 && y.JyokyakuKeisanhouhou == 1) rev = ij;
    if (asset) {
        const int32_t iy = table.GetKeisanTukiIndex(start, y.YuushiJyokyaku.YMD);
        if (f <= iy && iy <= k && y.YuushiUmn == 1 && y.YuushiKeisanhouhou == 1) rev = iy;
    }
    bool reversed = false;
    if (Valid(rev)) {
        const double shown = Sum(result, 0, rev - 1);
        if (shown != 0) {
            result.Getugaku[rev] = -shown;
            reversed = true;
        }
    }
    // After a reversal the months cancel out and no longer add up to the total, so no remainder is
    // reported.
    result.Sagaku = reversed ? 0 : result.Goukei - Sum(result, from, to);
    return result;
}

// Gives the monthly amount for an asset whose depreciation reaches its floor in this period. A
// result of 0 means "no standard amount" and sends the ordinary driver to recalculate at the
// calculation date. `data` may be null, which skips the test on entered inputs.
double CSisanCalc::CalcHyoujyunnGetugaku(SISANDATA* work, SISANDATA* data, int32_t applyRate) {
    QV_TRY
    SISANDATA& w = *work;
    const int32_t dataCase = DataCase(work);
    if (dataCase != 1 && dataCase != 2 && dataCase != 3 && dataCase != 5 && dataCase != 6 && dataCase != 8) return 0;
    const int32_t kubun = DataKubun(work, 0);
    if (kubun != 20000 && kubun != 20011 && kubun != 20012) return 0;
    const double floor = _GetKoumokuKingaku(work, 20);
    if (floor >= w.Kisyuchoubokakaku) return 0;
    if (data != nullptr && (data->ToukishoukyakugakuInputKubun == 1 || data->NinniShoukyakuInputKubun == 1 ||
                            data->ZoukaJissiKubun == 1 || data->TokubetuJissiKubun == 1 || data->GensonToukiFlag == 1))
        return 0;
    // With an opening value of 500, an amount of 100 and a floor of 1, the 400 left is above the
    // floor and the result is 0. An opening 100 less 99 leaves 1 and goes on.
    if (w.Kisyuchoubokakaku - w.ToukiShoukyakugakuJishimae > floor) return 0;
    // The rate in the caller's record is changed for the calculation and must be put back on every
    // way out, which is why an exception is caught and thrown again. A return added inside the try
    // block would have to restore it too.
    const int32_t saved = w.ShoukyakuJishiritu;
    if (w.ToukishoukyakugakuInputKubun == 1 || applyRate == 0) w.ShoukyakuJishiritu = 100;
    const KANYOSAKIDATA& profile = Profile();
    const int32_t start = PeriodStart();
    double result = 0;
    try {
        const int32_t m = CalcKikanTukisuu(start, PeriodEnd(), profile.TukisuuKeisanKubun_Chouhyou);
        const bool idleBooked = w.YuukyuuToukiShoukyakuGakuKeijyou != 0;
        const int32_t o = idleBooked ? m : CalcYuukyuuKadouTukisuu(start, PeriodEnd(), w);
        const bool asyuku = w.AssyukuKeiriKubun == 2 || w.AssyukuKeiriKubun == 3;
        CCalcNumber bunsi, bunbo;
        // A full share returns the amount unchanged, so it also skips the rounding.
        auto ratio = [&](const CCalcNumber& x) {
            ReadJigyouSenyouWariai(w, bunsi, bunbo);
            if (bunsi == bunbo) return x;
            return CCalcNumber(RoundAmount(x * bunsi / bunbo, 256));
        };
        CCalcNumber x;
        switch (w.ShoukyakuHouhou) {
        case 1:
        case 2:
            if (_GetKoumokuKubun(work, 21) == 1) {
                x = CCalcNumber(_GetKoumokuKingaku(work, 23)) / 60;
                break;
            } else {
                const double base = asyuku ? w.KeisanKisogakuAsyuku : w.KeisanKisogakuKaikei;
                if (o == 0) break;
                if (IsHoujin()) {
                    const int32_t rate = asyuku ? w.ShoukyakurituAsyuku : w.Shoukyakuritu;
                    // The rate is in thousandths: 200 on a base of 1,200,000 gives 240,000 a year.
                    // With 12 period months, 12 operating months and a rate of 100 that comes to
                    // 20,000 a month.
                    const CCalcNumber yearly = CCalcNumber(rate) * base / 1000;
                    if (!idleBooked)
                        x = NendoData.ToukiTukisuu == 0
                                ? CCalcNumber()
                                : CCalcNumber(o) * yearly / NendoData.ToukiTukisuu * w.ShoukyakuJishiritu / 100 / o;
                    else
                        x = yearly * w.ShoukyakuJishiritu / 100 / o;
                } else {
                    x = ratio(CCalcNumber(w.Shoukyakuritu) * base / 1000 / o);
                }
            }
            break;
        case 3:
        case 5: {
            // Method 3 stays on KeisanKisogakuKaikei whatever AssyukuKeiriKubun says. Only method
            // 5 can switch to the other base.
            const double base = w.ShoukyakuHouhou == 5 && asyuku ? w.KeisanKisogakuAsyuku : w.KeisanKisogakuKaikei;
            if (w.TaiyouNennsuu == 0) break;
            // The quotient is used as the monthly amount directly, with no division by the
            // operating months as in methods 1 and 2.
            x = CCalcNumber(base) / w.TaiyouNennsuu;
            x = IsHoujin() ? x * w.ShoukyakuJishiritu / 100 : ratio(x);
            break;
        }
        default: break;
        }
        result = x.Sign() > 0 ? RoundAmount(x, 256) : 0;
    } catch (...) {
        w.ShoukyakuJishiritu = saved;
        throw;
    }
    w.ShoukyakuJishiritu = saved;
    return result;
    QV_CATCH("CalcHyoujyunnGetugaku")
}

// Walks the months in order and sets status 2 on those the asset does not operate in. Once `over`
// is set, all later months get 2. Mode 1 also does this to months with status 0 and a zero amount,
// so GetugakuData must be filled beforehand.
void CSisanCalc::CalcTukibetuKadou(SISANDATA* data, int32_t mode) {
    QV_TRY
    SISANDATA& r = *data;
    CCalcMonthlySum table;
    table.SetData(m_Context);
    table.SetNendoData();
    const int32_t kyouyou = r.KyouyouNengappi.YMD;
    const int32_t s0 = std::max(PeriodStart(), kyouyou);
    int32_t z = PeriodEnd();
    const bool disposed = r.JyokyakuKubun == 1;
    const bool retired = r.YuushiUmn == 1;
    // Only a date strictly before the calculation date shortens the range. If both apply, the
    // retirement date is the one kept.
    if (disposed && r.JyokyakuNengappi.YMD < m_nKeisanSiteibi) z = r.JyokyakuNengappi.YMD;
    if (retired && r.YuushiJyokyaku.YMD < m_nKeisanSiteibi) z = r.YuushiJyokyaku.YMD;
    const int32_t zi = table.GetKeisanTukiIndex(s0, z);
    bool over = false;
    const auto& months = table.GetMonthlySunArray();
    for (int32_t i = 0; i < CCalcMonthlySum::kMonths; ++i) {
        uint8_t& status = _Kadou(r, i);
        const int32_t a = months[i].NendoFrom;
        const int32_t b = months[i].NendoTo;
        if (over) {
            status = 2;
        } else {
            // Clears a 2 left by an earlier run, while a status of 1 survives unless the month
            // turns out to be outside.
            if (kyouyou <= b && status != 1) status = 0;
            bool outside = false;
            if (zi < i) outside = over = true;
            if (b < kyouyou) outside = true;
            if (mode == 1 && r.GetugakuData.Getugaku[i] == 0 && status == 0) outside = true;
            if (disposed && r.JyokyakuNengappi.YMD < a) outside = true;
            // With the last month at 5, method 1 already gives month 5 status 2. Other methods
            // keep month 5 and start with month 6.
            if (disposed && r.JyokyakuKeisanhouhou == 1 && zi == i) outside = over = true;
            if (retired && r.YuushiJyokyaku.YMD < a) outside = true;
            if (retired && r.YuushiKeisanhouhou == 1 && zi == i) outside = over = true;
            if (outside) status = 2;
        }
        // The month that ends with the period keeps its own status, and those after it get 2.
        if (b == PeriodEnd()) over = true;
    }
    QV_CATCH("CalcTukibetuKadou")
}

// Sets the status carried into the next period: 2 for an asset that is gone or fully depreciated.
// Otherwise a 2 already there is replaced by the status of the period's last month, so the monthly
// statuses need to be set first.
void CSisanCalc::CalcKadouYokukisyu(SISANDATA* data) {
    QV_TRY
    SISANDATA& r = *data;
    const int32_t timing = GetDataKubunKyouyou(data);
    const bool disposed = r.JyokyakuKubun == 1;
    const bool retired = r.YuushiUmn == 1;
    bool done = false;
    if (!(timing == 18 || (timing == 17 && r.KisyuchoubokakakuInputKubun == 0) || retired || disposed)) {
        const double v = IsTaxAligned() ? Adjusted(r, r.Kisyuchoubokakaku) : r.Kisyuchoubokakaku;
        if (r.ShoukyakuHouhou == 5 && r.SyutokuNengappi.YMD <= 20270331 && r.KeikaLeaseKubun == 0) {
            done = v <= r.Zanzonkagaku;
        } else {
            const bool tangible = r.SisanSyuruiData != nullptr && r.SisanSyuruiData->BunriuKubun == 1;
            // A tangible asset is finished at its entered ZanzonBoka, or at 1 if none was entered.
            // Other kinds, and records without kind data, are finished only at 0.
            const double floor = tangible ? (r.ZanzonBokaInputKubun == 1 ? r.ZanzonBoka : 1) : 0;
            done = v <= floor;
        }
    }
    // Applies even when the book value test above was skipped or found value left.
    if (r.SihontekiSisyutuKubun == 2) done = true;
    if (disposed || retired || done) {
        r.YuukyuuKadouYokukisyu = 2;
        return;
    }
    // Any status other than 2 is left as it is. If no month ends on the period end, the 2 stays.
    if (r.YuukyuuKadouYokukisyu == 2) {
        const KANYOSAKIDATA& p = Profile();
        for (int32_t i = 0; i < CCalcMonthlySum::kMonths; ++i)
            if (p.NendoTuki[i].NendoTo.YMD == PeriodEnd()) {
                r.YuukyuuKadouYokukisyu = _Kadou(r, i);
                break;
            }
    }
    QV_CATCH("CalcKadouYokukisyu")
}
