// The fixed-asset ledger carried into the next year: drop tests, opening figures, impairment and write-back.
#include "dataset/QVSisan.h"

#include <array>
#include <unordered_set>
#include <vector>

#include "dataset/LedgerCarry.h"
#include "dataset/QVData.h"
#include "dataset/QVDataParts.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/CalcNumber.h"
#include "foundation/QVYMDCalc.h"

namespace {

// Sets one field of the record to zero, empty or null.
void ClearField(SISANDATA& r, const SISANFIELDDEF& f) {
    // The switch has no default, so a new SisanFieldKind needs a case here; without one its field
    // would keep the closed year's value when a run is cleared. The MEM kinds are cleared too,
    // although reading and writing the table skip them.
    switch (f.kind) {
    case SisanFieldKind::BYTE:
    case SisanFieldKind::BYTE_IF: r.*f.byteField = 0; break;
    case SisanFieldKind::LONG:
    case SisanFieldKind::MEM_INT: r.*f.intField = 0; break;
    case SisanFieldKind::DBL:
    case SisanFieldKind::MEM_DBL: r.*f.doubleField = 0; break;
    case SisanFieldKind::TEXT:
    case SisanFieldKind::TEXTMAX:
    case SisanFieldKind::CODE:
    case SisanFieldKind::MEM_TEXT: r.*f.textField = ""; break;
    case SisanFieldKind::DATE:
    case SisanFieldKind::ERA: r.*f.dateField = WAREKIDATA{}; break;
    case SisanFieldKind::LINK:
        // Text and pointer are cleared together, or the record would show the code of a master row
        // it no longer links to. The field links through masterLink or tiikiLink, whichever member
        // pointer is set.
        r.*f.textField = "";
        if (f.masterLink) r.*f.masterLink = nullptr;
        if (f.tiikiLink) r.*f.tiikiLink = nullptr;
        break;
    case SisanFieldKind::SYURUI: r.*f.syuruiLink = nullptr; break;
    case SisanFieldKind::IDOU: (r.*f.idouField).Clear(); break;
    }
}

std::size_t FieldIndex(const char* name) {
    // A linear search over the record's field list; it costs little because Groups() keeps the
    // positions after its first successful call.
    const auto& fields = SisanFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (std::string_view(fields[i].name) == name) return i;
    // An unknown name has to stop here: any position returned in its place would make a run clear
    // unrelated fields.
    CQVException e;
    e.SetMessage("NOT EXIST FIELD [" + std::string(name) + "]");
    throw e;
}

// A run of consecutive fields of the record, cleared together.
struct FieldRun {
    // Positions in SisanFields(): first 12 and end 15 clear fields 12, 13 and 14. A field inserted
    // into the list between the two borders is cleared along with the rest.
    std::size_t first, end;  // [first, end)
    void Clear(SISANDATA& r) const {
        const auto& fields = SisanFields();
        for (std::size_t i = first; i < end; ++i) ClearField(r, fields[i]);
    }
};

// The runs are bounded by field names, so they depend on the order of SisanFields(). zouka stops
// where tokubetu starts, and tokubetu stops before JyokyakuKubun; the + 1 on jyokyaku and genson
// takes in the named last field as well. Moving a border field in the list changes what the
// carry-forward resets.
struct CarryGroups {
    FieldRun zouka, tokubetu, jyokyaku, yuushi, genson;
    CarryGroups()
        : zouka{FieldIndex("ZoukaJissiKubun"), FieldIndex("TokubetuJissiKubun")},
          tokubetu{FieldIndex("TokubetuJissiKubun"), FieldIndex("JyokyakuKubun")},
          jyokyaku{FieldIndex("JyokyakuKubun"), FieldIndex("JyobaikyakuKakaku") + 1},
          yuushi{FieldIndex("YuushiUmn"), FieldIndex("ShoukyakuSisanSyurui")},
          genson{FieldIndex("GensonToukiFlag"), FieldIndex("GensonGroupCode") + 1} {}
};

const CarryGroups& Groups() {
    // Built on first use. If a name is not found the constructor throws, the static stays
    // uninitialised, and the next call tries again.
    static const CarryGroups groups;
    return groups;
}

// The opening inputs of an asset no longer depreciated.
void ClearOpeningInputs(SISANDATA& r) {
    // Shared by the two kinds of row that leave _fnCarryRow early: disposed of, and written off in
    // place but not yet disposed of. Kisyuchoubokakaku is among the fields, so such a row opens
    // the new year with a book value of 0.
    r.AssyukuKisyuhikiatekiZandaka = 0;
    r.AssyukuTorikuzushigaku = 0;
    r.ShoukyakuTukisuuInputKubun = 0;
    r.ShoukyakuTukisuuInput = 0;
    r.KisyuShoukyakuKafusoku = 0;
    r.Kisyuchoubokakaku = 0;
    r.NinniShoukyakuInputKubun = 0;
    r.NinniShoukyakuInput = 0;
    r.ToukishoukyakugakuInputKubun = 0;
    r.ToukishoukyakugakuInput = 0;
    r.HyoukasonTouki = 0;
}

// Looks at month and day alone; the drop tests compare the years separately.
bool OnNewYearsDay(const WAREKIDATA& date) { return date.Month == 1 && date.Day == 1; }

// The limit is inclusive: an acquisition on 2007-04-01 counts as revised, one on 2007-03-31 does
// not. Rows that fail this test skip the switch to the revised rate altogether.
bool IsRevisedDeclining(const SISANDATA& r) { return r.ShoukyakuHouhou == 1 && r.SyutokuNengappi.YMD >= 20070401; }

// The opening book value on the tax side: with the shortfall added and the
// compression reserve taken off when the accounting figures follow the tax ones.
double TaxOpening(const SISANDATA& r, bool taxAligned) {
    // With opening 500,000, reserve 100,000 and shortfall 20,000 the aligned result is 500,000 -
    // 100,000 + 20,000 = 420,000; unaligned it stays 500,000.
    if (!taxAligned) return r.Kisyuchoubokakaku;
    return (CCalcNumber(r.Kisyuchoubokakaku) - CCalcNumber(r.AssyukuKisyuhikiatekiZandaka) +
            CCalcNumber(r.KisyuShoukyakuKafusoku))
        .GetDouble();
}

// rate (in `unit`ths) × base, rounded as the business rounds depreciation.
double RateOf(IQVSisanCalc& calc, int32_t rate, double base, int32_t unit) {
    // The rate stays a whole number until the division, and rounding comes last. Rate 200 on a
    // base of 300,000 with unit 1000 gives 60,000 before RoundSyoukyaku; a guarantee rate uses
    // unit 100000.
    return calc.RoundSyoukyaku(CCalcNumber(rate) * CCalcNumber(base) / CCalcNumber(unit));
}

// The regular amounts of the closed year for the switch to the revised rate.
struct RegularAmounts {
    // r1 is the amount on base k1 for the tax side, r2 the amount on base k2 for the _Asyuku side.
    // The base is kept next to its amount because it may become the fixed base of the revised
    // rate.
    double r1 = 0, k1 = 0, r2 = 0, k2 = 0;
    bool tax = false, asyuku = false;  // whether the side was worked out
};

}  // namespace

IQVSisanCalc& CQVSisan::_fnCarryCalc(std::unique_ptr<IQVSisanCalc>& own, const WAREKIDATA& a, const WAREKIDATA& b) {
    // While CopyData runs, the drop tests share its calculator, so a pass over the ledger does not
    // build one per row.
    if (m_pCarryCalc) return *m_pCarryCalc;
    if (!m_pData || !m_pData->GetKanyosaki() || !m_pData->GetYMDCalc()) throw MakeException("CQVDATA NULL POINTER");
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    // `own` belongs to the caller and must outlive the returned reference. It stays empty when the
    // shared calculator was returned above.
    own = QvMakeSisanCalc(*m_pData);
    if (!own) throw MakeException("NO CALCULATOR REGISTERED");
    // The period comes from the arguments and not from the profile, whose JigyonendoFrom is
    // already the start of the new year when CopyData calls.
    own->SetJigyounendoData(a, b, profile.SeturituYMD, profile.CyuukannYMD);
    own->SetKeisanJouken(b.YMD, 2, 1);
    return *own;
}

int32_t CQVSisan::_fnDataCutLease(SISANROWDATA& row, WAREKIDATA, WAREKIDATA, WAREKIDATA b) {
    QV_TRY
    CQVLeaseSisan* lease = m_pData ? m_pData->GetLeaseSisan() : nullptr;
    // An asset without a lease, or a data set without a lease ledger, has nothing to hold it back.
    if (!lease || !lease->IsExist(row.Code)) return 1;
    const int32_t kaiyaku = lease->GetLeaseSisanPtr(row.Code)->KaiyakuNengappi.YMD;
    // 0 means no cancellation date, so the lease still runs and the asset stays. With b at
    // 20240331, a cancellation on 20240331 allows the drop and one on 20240401 does not.
    if (kaiyaku == 0) return 0;
    return kaiyaku <= b.YMD ? 1 : 0;
    QV_CATCH("_fnDataCutLease")
}

int32_t CQVSisan::_fnDataCutJyokyaku(SISANROWDATA& row, WAREKIDATA n, WAREKIDATA a, WAREKIDATA b) {
    QV_TRY
    if (row.JyokyakuKubun != 1) return 0;
    std::unique_ptr<IQVSisanCalc> own;
    IQVSisanCalc& calc = _fnCarryCalc(own, a, b);
    const int32_t dataCase = calc.DataCase(&row);
    // Outside these three cases the dates below play no part and the disposed asset goes at once.
    if (dataCase != 1 && dataCase != 2 && dataCase != 9) return 1;
    const CQVYMDCalc& ymd = *m_pData->GetYMDCalc();
    // Disposed of in an earlier period: the row survives only while the new period starts in the
    // same calendar year as the closed one. Closed from 2024-01-01 and new from 2024-07-01 keeps
    // it; closed from 2023-04-01 and new from 2024-04-01 drops it.
    if (row.ZenkiJyokyakuKubun == 1) return ymd.GetSeirekiYear(&a) == ymd.GetSeirekiYear(&n) ? 0 : 1;
    const WAREKIDATA& meisai = row.SyuruibetuMeisaiSyutokuNengappi;
    const int32_t jyokyakuYear = ymd.GetSeirekiYear(&row.JyokyakuNengappi);
    // Acquired and disposed of within one calendar year, and not held since its January 1.
    // Acquired 2024-02-10 and disposed of 2024-03-20 is dropped here, although the disposal year
    // would pass the next test. The EraYear check keeps an unset acquisition date from matching.
    if (ymd.GetSeirekiYear(&meisai) == jyokyakuYear && meisai.EraYear != 0 && !OnNewYearsDay(meisai)) return 1;
    // With a new year starting 2024-04-01, a disposal on 2023-10-05 is dropped, one on 2024-02-15
    // is kept, and one on 2024-01-01 falls to the January 1 test below.
    if (jyokyakuYear != ymd.GetSeirekiYear(&n)) return 1;
    if (OnNewYearsDay(row.JyokyakuNengappi)) return 1;
    return 0;
    QV_CATCH("_fnDataCutJyokyaku")
}

int32_t CQVSisan::_fnDataCutYuusi(SISANROWDATA& row, WAREKIDATA n, WAREKIDATA a, WAREKIDATA b) {
    QV_TRY
    if (row.YuushiUmn != 1 || row.YuushiShobunUmn != 1) return 0;
    std::unique_ptr<IQVSisanCalc> own;
    IQVSisanCalc& calc = _fnCarryCalc(own, a, b);
    const int32_t dataCase = calc.DataCase(&row);
    // Two more cases than in _fnDataCutJyokyaku, 3 and 10, go on to the date tests.
    if (dataCase != 1 && dataCase != 2 && dataCase != 3 && dataCase != 9 && dataCase != 10) return 1;
    const CQVYMDCalc& ymd = *m_pData->GetYMDCalc();
    const int32_t shobunYear = ymd.GetSeirekiYear(&row.YuushiShobun);
    // The row is kept when write-off and disposal share a calendar year, that year is the new
    // period's, and the write-off came after January 1. For a new year from 2024-04-01, written
    // off 2024-02-10 and disposed of 2024-03-05 stays; written off 2023-11-10 with the same
    // disposal goes.
    if (ymd.GetSeirekiYear(&row.YuushiJyokyaku) != shobunYear) return 1;
    if (shobunYear != ymd.GetSeirekiYear(&n)) return 1;
    if (OnNewYearsDay(row.YuushiJyokyaku)) return 1;
    return 0;
    QV_CATCH("_fnDataCutYuusi")
}

void CQVSisan::_fnCopyGensonKanendo(SISANDATA& r) {
    // Without an impairment this year the earlier figures must stay as they are, since the lines
    // below overwrite them.
    if (r.GensonToukiFlag == 0) return;
    r.GensonKanendoFlag = 1;
    r.GensonKhouhou = r.GensonThouhou;
    // The date counts as set when any of its three parts is non-zero; an unset one leaves the
    // earlier impairment date alone.
    if (r.GensonTNengappi.EraYear != 0 || r.GensonTNengappi.Month != 0 || r.GensonTNengappi.Day != 0) {
        r.GensonKNengappi.Era = r.GensonTNengappi.Era;
        r.GensonKNengappi.EraYear = r.GensonTNengappi.EraYear;
        r.GensonKNengappi.Month = r.GensonTNengappi.Month;
        r.GensonKNengappi.Day = r.GensonTNengappi.Day;
    }
    // Zero means no figure was given, so the earlier year's value stands. The loss differs from
    // its neighbours in adding up: 300,000 carried plus 200,000 this year gives 500,000.
    if (r.GensonTAtochoubo != 0) r.GensonKAtochoubo = r.GensonTAtochoubo;
    if (r.GensonTSonsitu != 0)
        r.GensonKSonsituRui = (CCalcNumber(r.GensonKSonsituRui) + CCalcNumber(r.GensonTSonsitu)).GetDouble();
    if (r.GensonTTaiyouKeisan != 0) r.GensonKTaiyou = r.GensonTTaiyouKeisan;
    r.GensonKShoukyakuFlag = r.GensonTShoukyakuFlag;
    r.GensonKShoukyakuKeisan = r.GensonTShoukyakuKeisan;
    r.GensonKShoukyaku = r.GensonTShoukyaku;
    // The flag is only raised here: an earlier year's 1 survives a year without it. The entered
    // value takes precedence over the calculated one below.
    if (r.GensonTZanzonFlag == 1) r.GensonKZanzonFlag = 1;
    if (r.GensonKZanzonFlag == 1) {
        if (r.GensonTZanzon != 0)
            r.GensonKZanzon = r.GensonTZanzon;
        else if (r.GensonTZanzonKeisan != 0)
            r.GensonKZanzonKeisan = r.GensonTZanzonKeisan;
    }
    // The reset follows the copies because they read these same fields. The cleared flag also
    // makes a second call return at the top, so the loss is not added twice. GensonThouhou goes
    // back to 1, not 0.
    r.GensonToukiFlag = 0;
    r.GensonThouhou = 1;
    r.GensonTNengappi.Era = r.GensonTNengappi.EraYear = r.GensonTNengappi.Month = r.GensonTNengappi.Day = 0;
    r.GensonTMaechouboFlag = 0;
    r.GensonTMaechouboKeisan = 0;
    r.GensonTMaechoubo = 0;
    r.GensonTSonsitu = 0;
    r.GensonTAtochoubo = 0;
    r.GensonSonsituRuikei = 0;
    r.GensonTTaiyouFlag = 0;
    r.GensonTTaiyouKeisan = 0;
    r.GensonTShoukyakuFlag = 0;
    r.GensonTShoukyakuKeisan = 0;
    r.GensonTZanzonFlag = 0;
    r.GensonTZanzonKeisan = 0;
    r.GensonTZanzon = 0;
}

void CQVSisan::_fnCalcGensonKurikosi(SISANDATA& r, IQVSisanCalc& calc) {
    // An asset never impaired keeps no impairment entries at all, which also leaves out the
    // comparison at the end.
    if (r.GensonToukiFlag == 0 && r.GensonKanendoFlag == 0) {
        Groups().genson.Clear(r);
        return;
    }
    if (r.GensonToukiFlag == 1) {
        const bool both = r.GensonKanendoFlag == 1;
        if (both) r.GensonTaiyouNennsuuHenkouKubun = 0;
        // Under this transitional setting the book value after impairment and the life in use
        // become the stored calculation base. Both come from this year's fields, which
        // _fnCopyGensonKanendo sets to zero, so they have to be taken before that call.
        const bool keika2 = r.GensonKeikasotiKubun == 1 && r.GensonKeikasoti == 2;
        if (keika2) {
            r.GensonKisyubokaKeisan = r.GensonTAtochoubo;
            r.GensonTaiyouNennsuuKeisan = r.GensonTTaiyouFlag == 1 ? r.GensonTTaiyou : r.GensonTTaiyouKeisan;
        }
        // A second impairment on top of an earlier one makes the old calculation base void, unless
        // the transitional setting has just filled it.
        if (both && !keika2) r.GensonTaiyouNennsuuKeisan = r.GensonKisyubokaKeisan = 0;
        if (both) r.GensonHoshougakuUnderKubun = 0;
        _fnCopyGensonKanendo(r);
    }
    // A non-zero GensonKKaitei is the base already fixed by an earlier switch and is left alone.
    // Otherwise a guarantee of 40,000 against a depreciation of 35,000 fixes the base at the
    // opening book value. _fnCarryRow has by then made that the closed year's closing value, so
    // the order of the two matters.
    if (r.GensonKKaitei == 0) {
        const double a = calc.CalcGensonChouseimaeShoukyakugaku(&r);
        const double g = calc.CalcGensonShoukyakuHoshougaku(&r);
        if (g > a && IsRevisedDeclining(r)) {
            r.GensonKKaitei = r.Kisyuchoubokakaku;
            r.GensonKShoukyakuFlag = 0;
        }
    }
}

void CQVSisan::CopyData(CZarnWndProcessingMsg* progress, WAREKIDATA a, WAREKIDATA b) {
    QV_TRY
    std::unique_ptr<IQVSisanCalc> own;
    // Cleared first so that _fnCarryCalc builds a calculator for this a..b and does not hand back
    // one already set.
    m_pCarryCalc = nullptr;
    IQVSisanCalc& calc = _fnCarryCalc(own, a, b);
    m_pCarryCalc = &calc;
    // `own` dies with this function, so the member must be null again however the function ends,
    // exceptions included.
    struct Release {
        IQVSisanCalc*& calc;
        ~Release() { calc = nullptr; }
    } release{m_pCarryCalc};

    // The closed year computed to its end, without the monthly amounts.
    for (int32_t i = 0; i < GetDataCount(); ++i) {
        SISANROWDATA& row = *GetSisanPtrFromIndex(i);
        // The flag belongs to this computation and is put back to 0 on success and in both
        // handlers; otherwise a refused carry-forward would leave it set in the row.
        row.GetugakuKeisanFlag = 1;
        try {
            calc.CalcAll(&row);
        } catch (CQVException& e) {
            row.GetugakuKeisanFlag = 0;
            AddErrorTrail(e, "CopyData() [" + row.Code + "]");
            throw;
        } catch (...) {
            row.GetugakuKeisanFlag = 0;
            throw;
        }
        row.GetugakuKeisanFlag = 0;
    }

    const CQVYMDCalc& ymd = *m_pData->GetYMDCalc();
    // Closed from 2023-04-01 and new from 2024-04-01 makes newCalendarYear true; a half-year
    // closed from 2024-01-01 followed by one from 2024-07-01 makes it false, and the declared
    // figures are then not rolled.
    const WAREKIDATA n = m_pData->GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom;
    const int32_t newYear = ymd.GetSeirekiYear(&n);
    const bool newCalendarYear = ymd.GetSeirekiYear(&a) != newYear;
    NENDODATA nendo;
    ymd.GetNendoData(&nendo);
    const int32_t declarationYear = ymd.GetSeirekiYear(&nendo.SinkokuYMD);
    const bool taxAligned = m_pData->IsKeisanSyoriHouhou() == 1;
    // Rows are marked and removed together later, so positions and row pointers stay valid through
    // the loop and the lease clean-up.
    std::vector<char> drop(static_cast<std::size_t>(GetDataCount()), 0);
    for (int32_t i = GetDataCount() - 1; i >= 0; --i) {
        SISANROWDATA& r = *GetSisanPtrFromIndex(i);
        try {
            // The lease result is a veto on the three ways to be dropped: disposal, write-off in
            // place, and the deferred-asset test of _fnCarryRow.
            const int32_t l = _fnDataCutLease(r, n, a, b);
            if ((_fnDataCutJyokyaku(r, n, a, b) == 1 && l == 1) || (_fnDataCutYuusi(r, n, a, b) == 1 && l == 1)) {
                drop[static_cast<std::size_t>(i)] = 1;
                continue;
            }
            if (_fnCarryRow(r, calc, n, newCalendarYear, newYear, declarationYear, taxAligned) && l == 1)
                drop[static_cast<std::size_t>(i)] = 1;
        } catch (CQVException& e) {
            AddErrorTrail(e, "CopyData() [" + r.Code + "]");
            throw;
        }
    }

    // Leases must not keep a link to a fixed asset that is gone.
    std::unordered_set<const SISANDATA*> gone;
    // The set holds row addresses for comparison with the leases' SisanData, so it has to be built
    // and used before RemoveRows.
    for (std::size_t i = 0; i < drop.size(); ++i)
        if (drop[i]) gone.insert(GetSisanPtrFromIndex(static_cast<int32_t>(i)));
    if (!gone.empty() && m_pData->GetLeaseSisan()) {
        CQVLeaseSisan& lease = *m_pData->GetLeaseSisan();
        for (int32_t i = 0; i < lease.GetDataCount(); ++i) {
            LEASESISANROWDATA& row = *lease.GetLeaseSisanPtrFromIndex(i);
            if (gone.count(row.SisanData)) row.SisanData = nullptr;
        }
    }
    RemoveRows(drop);
    // Write refuses a kept row without an asset type, after the ledger in memory has already been
    // changed; the caller's transaction covers the table.
    Write(progress);
    QV_CATCH("CopyData")
}

bool CQVSisan::_fnCarryRow(SISANROWDATA& r, IQVSisanCalc& calc, const WAREKIDATA& n, bool newCalendarYear,
                           int32_t newYear, int32_t declarationYear, bool taxAligned) {
    const CarryGroups& groups = Groups();
    // Done before any rate is looked up, so the amounts below already use the local-tax life. A
    // stored 0 means none is given and keeps the normal life.
    if (m_nTaiyouNennsuuCihouzeiFlag == 1 && r.ShoukyakuHouhouHenkouKubun != 1 && r.TaiyouNennsuuCihouzei != 0 &&
        r.TaiyouNennsuuCihouzei != r.TaiyouNennsuu)
        r.TaiyouNennsuu = r.TaiyouNennsuuCihouzei;

    // The regular amounts of the closed year, from its opening figures.
    RegularAmounts closed;
    // From here to the roll of the book value the order is fixed: the closed year's amounts need
    // its opening figures, which are overwritten with the closing ones further down.
    const bool revised = IsRevisedDeclining(r);
    const bool inServiceThisYear = revised && calc.GetDataKubunKyouyou(&r) == 17;
    if (revised) {
        const int32_t rate = calc.GetTeirituShoukyakuritu(r.TaiyouNennsuu, r.SyutokuNengappi, r.KeikasotiKubun, r.Keikasoti);
        if (r.TeirituKintougakuKubun == 0 && !(r.TaiyouNennsuuHenkouKubun == 1 && r.HoshougakuUnderKubun == 1)) {
            // An asset put into service in the closed year has no opening value of its own, so its
            // acquisition amount is the base, unless an opening value was entered.
            closed.k1 = inServiceThisYear && r.KisyuchoubokakakuInputKubun != 1 ? r.KaiteiSyutokugaku
                                                                                 : TaxOpening(r, taxAligned);
            closed.r1 = RateOf(calc, rate, closed.k1, 1000);
        }
        if (r.TeirituKintougakuKubun_Asyuku == 0 &&
            !(r.TaiyouNennsuuHenkouKubun == 1 && r.HoshougakuUnderKubun_Asyuku == 1)) {
            closed.k2 = !inServiceThisYear                  ? r.Kisyuchoubokakaku
                        : r.KisyuchoubokakakuInputKubun == 1 ? r.Kisyuchoubokakaku
                                                             : r.AssyukumaeSyutokukakaku;
            closed.r2 = RateOf(calc, rate, closed.k2, 1000);
        }
    }

    if (newCalendarYear) {
        ledgercarry::CarryDeclared(r.ZenChouboInputKubun, r.ZenChouboInputKingaku, r.ToukiChouboInputKubun,
                                   r.ToukiChouboKagaku, r.ToukiChouboInputKingaku);
        ledgercarry::CarryDeclared(r.ZenHyoukaInputKubun, r.ZenHyoukaInputKingaku, r.ToukiHyoukaInputKubun,
                                   r.ToukiHyoukagaku, r.ToukiHyoukaInputKingaku);
        const CQVYMDCalc& ymd = *m_pData->GetYMDCalc();
        // No era means no end date and gives 0, which is below newYear. With newYear 2024 and
        // declarationYear 2025, a measure ending 2023 is cleared before the roll to the previous
        // figures; one ending 2024 is still there during the roll and cleared after it; one ending
        // 2025 stays.
        const int32_t endYear = r.TokureiTekiyouSyuryouNen.Era != 0 ? ymd.GetSeirekiYear(&r.TokureiTekiyouSyuryouNen) : 0;
        if (endYear < newYear) ledgercarry::ClearSpecialMeasure(r);
        ledgercarry::CurrentBecomesPrevious(r);
        if (endYear != 0 && declarationYear > endYear) ledgercarry::ClearSpecialMeasure(r);
        ledgercarry::TakeLastMove(r);
    }
    ledgercarry::ClearYearInputs(r);

    if (r.JyokyosaimuKeijyouFlag == 1) {
        r.JyokyosaimuMitumorigaku =
            (CCalcNumber(r.JyokyosaimuMitumorigaku) + CCalcNumber(r.JyokyosaimuMitumorigakuKimatu)).GetDouble();
        r.JyokyosaimuMitumorigakuKimatu = 0;
        const double kingaku = r.JyokyosaimuKingakuInputKubun == 1 ? r.JyokyosaimuKingakuInput
                                                                    : r.JyokyosaimuKingakuGenzaikati;
        // The retirement-obligation amount is fixed as an entry from now on: 100,000 in use plus a
        // year-end adjustment of 20,000 becomes an input of 120,000. The adjustment is read again
        // below for the flag and the acquisition cost, so it is zeroed at the end.
        r.JyokyosaimuKingakuInput = (CCalcNumber(r.JyokyosaimuKimatuTyouseigaku) + CCalcNumber(kingaku)).GetDouble();
        r.JyokyosaimuKingakuInputKubun = 1;
        r.JyokyosaimuKisyuSaimugaku = r.JyokyosaimuKimatuSaimugaku;
        r.JyokyosaimuRisokuhiyouInputKubun = 0;
        r.JyokyosaimuRisokuhiyouInput = 0;
        if (r.JyokyosaimuKanendoTyousei == 0 && r.JyokyosaimuKimatuTyouseigaku != 0) r.JyokyosaimuKanendoTyousei = 1;
        r.JyokyosaimuSyutokukakakuInput =
            (CCalcNumber(r.JyokyosaimuSyutokukakakuInput) + CCalcNumber(r.JyokyosaimuKimatuTyouseigaku)).GetDouble();
        r.JyokyosaimuRikouhiyou = 0;
        if (r.JyokyosaimuTeirituKintougakuKubun == 0 && revised) {
            const int32_t rate = calc.GetTeirituShoukyakuritu(r.JyokyosaimuTaiyouNennsuu, r.SyutokuNengappi, 0, 0);
            // A guarantee of 60,000 against 200,000 at rate 250, which is 50,000, switches the
            // obligation to a fixed base of 200,000.
            if (r.JyokyosaimuHoshougaku > RateOf(calc, rate, r.JyokyosaimuKimatuChoubokakaku, 1000)) {
                r.JyokyosaimuTeirituKintougakuKubun = 1;
                r.JyokyosaimuTeirituKintougakuInput = r.JyokyosaimuKimatuChoubokakaku;
            }
        }
        r.JyokyosaimuKisyuchoubokakaku = r.JyokyosaimuKimatuChoubokakaku;
        r.JyokyosaimuKimatuTyouseigaku = 0;
        r.JyokyosaimuToukishoukyakugakuInputKubun = 0;
        r.JyokyosaimuToukishoukyakugakuInput = 0;
    }

    // The twelve months of the new year all start from the idle or working setting entered for the
    // next period.
    for (uint8_t SISANDATA::*month :
         {&SISANDATA::YuukyuuKadou1, &SISANDATA::YuukyuuKadou2, &SISANDATA::YuukyuuKadou3, &SISANDATA::YuukyuuKadou4,
          &SISANDATA::YuukyuuKadou5, &SISANDATA::YuukyuuKadou6, &SISANDATA::YuukyuuKadou7, &SISANDATA::YuukyuuKadou8,
          &SISANDATA::YuukyuuKadou9, &SISANDATA::YuukyuuKadou10, &SISANDATA::YuukyuuKadou11,
          &SISANDATA::YuukyuuKadou12})
        r.*month = r.YuukyuuKadouYokukisyu;

    if (r.YuushiUmn == 1) {
        // Disposed of after its write-off: the write-off entries go and the row falls through to
        // the disposal block as an ordinary disposed asset. Otherwise it stays a written-off asset
        // without opening figures.
        if (r.YuushiShobunUmn == 1) {
            groups.yuushi.Clear(r);
            r.JyokyakuKubun = 1;
        } else {
            ClearOpeningInputs(r);
            groups.jyokyaku.Clear(r);
            groups.zouka.Clear(r);
            groups.tokubetu.Clear(r);
            groups.genson.Clear(r);
            return false;
        }
    }

    if (r.JyokyakuKubun == 1) {
        r.JyokyakuNengappi = WAREKIDATA{};
        r.JyokyakuKeisanhouhou = r.JyokyakuSyurui = 0;
        r.JyobaikyakuKakaku = 0;
        // This mark is what _fnDataCutJyokyaku looks at in the next carry-forward, now that the
        // disposal date is gone.
        r.ZenkiJyokyakuKubun = 1;
        r.IdouUmu = 0;
        ledgercarry::CurrentBecomesPrevious(r);
        ClearOpeningInputs(r);
        groups.yuushi.Clear(r);
        groups.zouka.Clear(r);
        groups.tokubetu.Clear(r);
        groups.genson.Clear(r);
        return false;
    }

    // The total has to take in this year's write-down before HyoukasonTouki is zeroed below.
    r.HyoukasonZenkiRuikei = (CCalcNumber(r.HyoukasonZenkiRuikei) + CCalcNumber(r.HyoukasonTouki)).GetDouble();
    r.ShoukyakuTukisuuInputKubun = 0;
    r.SokujishoukyakuGaku = 0;
    r.ShoukyakuTukisuuInput = 0;
    r.NinniShoukyakuInputKubun = 0;
    r.NinniShoukyakuInput = 0;
    r.ToukishoukyakugakuInputKubun = 0;
    r.ToukishoukyakugakuInput = 0;
    r.HyoukasonTouki = 0;
    groups.zouka.Clear(r);
    groups.tokubetu.Clear(r);
    switch (r.AssyukuKeiriKubun) {
    case 2:
    case 3:
        r.AssyukuKisyuhikiatekiZandaka = r.AssyukuKimatuZandaka;
        r.AssyukuTorikuzushigaku = 0;
        break;
    case 0:
    case 1: break;
    default: r.AssyukuKeiriKubun = 0;
    }
    // CopyData's first loop computed these closing figures. The switch and impairment steps below
    // read the new opening values, so this has to come before them.
    r.Kisyuchoubokakaku = r.KimatuChoubokakaku;
    r.KisyuShoukyakuKafusoku = r.KimatuShoukyakuKafusoku;
    r.ShoukyakuJishiritu = 100;

    if (revised) {
        // No switch for an asset acquired on or after the new year's first day, or with a life of
        // two years or less; the impairment step still runs.
        if (n.YMD <= r.SyutokuNengappi.YMD || r.TaiyouNennsuu <= 2) {
            _fnCalcGensonKurikosi(r, calc);
            return false;
        }
        _fnSwitchToRevisedRate(r, calc, closed.r1, closed.k1, closed.r2, closed.k2, taxAligned);
    }
    _fnCalcGensonKurikosi(r, calc);

    if (m_nKurinobeSakujoFlag == 1 && r.SisanSyuruiData && r.SisanSyuruiData->BunriuKubun == 4) {
        // Opening 50,000 plus shortfall 10,000 less reserve 60,000 leaves 0 and the asset may go;
        // a remainder of 1 keeps it. CopyData still asks the lease result.
        const CCalcNumber left = CCalcNumber(r.Kisyuchoubokakaku) + CCalcNumber(r.KisyuShoukyakuKafusoku) -
                                 CCalcNumber(r.AssyukuKisyuhikiatekiZandaka);
        return left.Sign() <= 0;
    }
    return false;
}

void CQVSisan::_fnSwitchToRevisedRate(SISANDATA& r, IQVSisanCalc& calc, double r1, double k1, double r2, double k2,
                                      bool taxAligned) {
    const int32_t life = r.TaiyouNennsuu;
    // The rate tables stop at 100 years: a longer life is refused by name, not by the framework.
    if (life > 100) throw MakeException("[TaiyouNennsuu]の値が不正です。");
    const int32_t rate = calc.GetTeirituShoukyakuritu(life, r.SyutokuNengappi, r.KeikasotiKubun, r.Keikasoti);
    const int32_t guarantee = calc.GetHoshouritu(life, r.SyutokuNengappi, r.KeikasotiKubun, r.Keikasoti);
    const bool changed = r.TaiyouNennsuuHenkouKubun == 1 || (r.KeikasotiKubun == 1 && r.Keikasoti == 2);
    // The tax side and the _Asyuku side switch independently, and a side switched in an earlier
    // year keeps its fixed base.
    if (r.TeirituKintougakuKubun == 0) {
        const double opening = TaxOpening(r, taxAligned);
        const double r1New = RateOf(calc, rate, opening, 1000);
        // A guarantee rate of 6552 on an acquisition amount of 1,000,000 gives 65,520. After a
        // change of life or method the base is the opening value at that change.
        const double h1 = RateOf(calc, guarantee, changed ? r.HouhouhenkouKisyuboka : r.KaiteiSyutokugaku, 100000);
        if (h1 > r1) {
            r.TeirituKintougakuKubun = 1;
            r.TeirituKintougakuInput = k1;
        } else if (h1 > r1New) {
            // The new year is the first to fall short: an opening of 300,000 at rate 200 gives
            // 60,000, below 65,520, so 300,000 becomes the fixed base.
            r.TeirituKintougakuKubun = 1;
            r.TeirituKintougakuInput = opening;
        }
    }
    if (r.TeirituKintougakuKubun_Asyuku == 0) {
        const double r2New = RateOf(calc, rate, r.Kisyuchoubokakaku, 1000);
        const double h2 =
            RateOf(calc, guarantee, changed ? r.HouhouhenkouKisyuboka_Asyuku : r.AssyukumaeSyutokukakaku, 100000);
        if (h2 > r2) {
            r.TeirituKintougakuKubun_Asyuku = 1;
            r.TeirituKintougakuInput_Asyuku = k2;
        } else if (h2 > r2New) {
            r.TeirituKintougakuKubun_Asyuku = 1;
            r.TeirituKintougakuInput_Asyuku = r.Kisyuchoubokakaku;
        }
    }
}
