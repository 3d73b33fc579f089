// Fixed-asset calculator: date checks, input checks and amount checks of a record.
#include "calc/SisanCalc.h"

#include <array>
#include <optional>

namespace {

// Dates are compared as plain YYYYMMDD integers. This early value stands for a missing acquisition
// date when no establishment date can replace it, and CheckYMDKyouyou recognises it by equality,
// so both uses must share the constant.
constexpr int32_t kNoSyutoku = 18010101;
// A missing service start gets this late number. Since ordinary event dates lie before it, BoundOf
// has to single it out by equality for KyouyouIfSet; otherwise a disposal on 20240520 would count
// as earlier than the service start.
constexpr int32_t kNoKyouyou = 29991231;

}  // namespace

// Classifies an era date and stores its normalised date number; true when
// the date is acceptable (complete, or partly filled in a usable way).
int32_t CSisanCalc::_CheckDate(WAREKIDATA* date, bool* acceptable) {
    // The classification and the normalised number depend only on the era
    // parts (and the period's month-end rule): a small cache spares the era
    // conversions that every state test repeats.
    const uint32_t hash = (static_cast<uint32_t>(date->Era) * 31u + static_cast<uint32_t>(date->EraYear)) * 409u +
                          static_cast<uint32_t>(date->Month) * 37u + static_cast<uint32_t>(date->Day);
    // Each hash has one slot and a colliding date simply overwrites it, so the four era parts are
    // compared in full before a slot is believed. For era 5, year 1, month 5, day 1 the hash is
    // (155 + 1) * 409 + 185 + 1 = 63990, taken modulo the table size. The unsigned casts keep the
    // index in range even for negative parts.
    DATECACHE& slot = m_DateCache[hash % kDateCacheSize];
    if (!(slot.used && slot.era == date->Era && slot.eraYear == date->EraYear && slot.month == date->Month &&
          slot.day == date->Day)) {
        slot.check = m_YMDCalc.GetYMDCheck(date);
        slot.ymd = date->YMD;
        // Results 0 and 2 take their number from AjustYMD and result 3 from ToYYYYMMDD. Any other
        // result converts nothing, and the caller decides what number the date gets.
        if (slot.check == 0 || slot.check == 2)
            slot.ymd = m_YMDCalc.AjustYMD(date);
        else if (slot.check == 3)
            slot.ymd = m_YMDCalc.ToYYYYMMDD(date);  // no era: the newest one
        slot.era = date->Era;
        slot.eraYear = date->EraYear;
        slot.month = date->Month;
        slot.day = date->Day;
        slot.used = true;
    }
    *acceptable = slot.check == 0 || slot.check == 2 || slot.check == 3;
    // The number is written back on a cache hit too, because a check may have set the record's YMD
    // to 0 or to a substitute since the slot was filled. Result 1 is not acceptable here, so a
    // caller with its own rule for it must test it before looking at the flag.
    if (*acceptable) date->YMD = slot.ymd;
    return slot.check;
}

// Returns 0 or one of the codes 1 to 3, which ErrorCheck110 translates. It also settles
// SyutokuNengappi.YMD, the number the later date checks compare with, so it has to run before
// them.
int32_t CSisanCalc::CheckYMDSyutoku(SISANDATA* data) {
    QV_TRY
    bool ok = false;
    const int32_t check = _CheckDate(&data->SyutokuNengappi, &ok);
    WAREKIDATA& d = data->SyutokuNengappi;
    const int32_t seturitu = NendoData.SeturituYMD.YMD;
    // Result 1 is not an error here. The establishment date takes its place and the remaining
    // tests are passed over; if that is 0 as well, the date becomes 18010101 and goes on to the
    // tests below.
    if (check == 1) {
        if (seturitu != 0) {
            d.YMD = seturitu;
            return 0;
        }
        d.YMD = kNoSyutoku;
    } else if (!ok) {
        d.YMD = 0;
        return 1;
    }
    // A date before the establishment is accepted once KisyuchoubokakakuInputKubun is not 0. With
    // no establishment date there is nothing to compare with.
    if (seturitu != 0 && d.YMD < seturitu && data->KisyuchoubokakakuInputKubun == 0) return 2;
    if (data->SyutokuNengappiInputKubun == 1) {
        bool okMeisai = false;
        // Called for the number it stores in the detail date, which the next line compares. Equal
        // dates pass. An acquisition date replaced by 18010101 gives 3 against any later detail
        // date.
        _CheckDate(&data->SyuruibetuMeisaiSyutokuNengappi, &okMeisai);
        if (d.YMD < data->SyuruibetuMeisaiSyutokuNengappi.YMD) return 3;
    }
    return 0;
    QV_CATCH("CheckYMDSyutoku")
}

// Needs the acquisition number settled by CheckYMDSyutoku. A service start with result 1 is valid
// and becomes 29991231 without being compared; otherwise the codes are 33 for an unusable date, 34
// for no acquisition date to compare with and 35 for a start before the acquisition.
int32_t CSisanCalc::CheckYMDKyouyou(SISANDATA* data) {
    QV_TRY
    WAREKIDATA& d = data->KyouyouNengappi;
    bool ok = false;
    const int32_t check = _CheckDate(&d, &ok);
    if (check == 1) {
        d.YMD = kNoKyouyou;
        return 0;
    }
    if (!ok) {
        d.YMD = 0;
        return 33;
    }
    // Both marks of an absent acquisition date are tested before the comparison. Without this, any
    // later service start would pass against 18010101 or 0.
    if (data->SyutokuNengappi.YMD == kNoSyutoku || data->SyutokuNengappi.YMD == 0) return 34;
    if (d.YMD < data->SyutokuNengappi.YMD) return 35;
    return 0;
    QV_CATCH("CheckYMDKyouyou")
}

// ---- The dates of events: a table of rules each ------------------------------
// A date of an event (disposal, retirement in place and its sale, the two
// impairments, the booking of the retirement obligation) is checked only
// when the event is entered (else its number is 0), then for being a date
// at all, then against its bounds in order: the first bound it breaks gives
// the code.

// What a date is compared with. The conditional bounds hold only when the
// record says so; otherwise the rule is passed over.
enum class DateBound {
    Syutoku,          // the acquisition date
    SyutokuInPeriod,  // the acquisition date, when it lies in the period
    PeriodStart,
    PeriodEnd,
    Kyouyou,                    // the service start as it stands
    KyouyouIfSet,               // the service start, unless there is none
    KyouyouUnlessKisyuEntered,  // the service start, unless the opening book value is entered
    JyokyakuIfDisposed,         // the disposal date of a disposed asset
    JyokyakuThisPeriod,         // the same, unless it was disposed of in an earlier period
    YuushiIfRetired,            // the retirement-in-place date of a retired asset
    YuushiJyokyaku,             // the retirement-in-place date as it stands
};

// Each value names the way a rule is broken, not the way it is kept. A date equal to its bound
// passes Before and After but breaks NotBefore.
enum class DateCompare {
    Before,       // the date is before the bound
    After,        // the date is after the bound
    NotBefore,    // the date is on or after the bound
    SetAndAfter,  // the date is not 0 and after the bound
};

// The code is both the result of a broken rule and the end mark of the list, so a real rule can't
// use 0: it and the rules behind it would be ignored.
struct DATERULE {
    DateBound bound;
    DateCompare compare;
    int32_t code;
};

// Describes one event date as data for _CheckEventDate: where the date lies in the record, when it
// counts as entered, and which code each failure gives. Rules left out of the initialiser have
// code 0 and so end the list; a table with six rules ends with the array itself. A seventh rule
// needs a larger array.
struct DATECHECK {
    WAREKIDATA SISANDATA::*date;
    bool (*entered)(const SISANDATA&);
    int32_t invalid;                // the code of a date that is none
    bool clearInvalid;              // such a date's number is set to 0
    std::array<DATERULE, 6> rules;  // in order; code 0 ends the list
};

namespace {

// A disposal of an earlier period is not checked here. With a period from 20240401 to 20250331 and
// an acquisition on 20240610, a disposal on 20240520 passes both period rules and gives 7. An
// acquisition before the period needs no rule of its own, because the period start already keeps
// the disposal after it.
constexpr DATECHECK kJyokyakuCheck{&SISANDATA::JyokyakuNengappi,
                                   [](const SISANDATA& d) { return d.JyokyakuKubun == 1 && d.ZenkiJyokyakuKubun != 1; },
                                   4,
                                   false,
                                   {{{DateBound::PeriodStart, DateCompare::Before, 5},
                                     {DateBound::PeriodEnd, DateCompare::After, 6},
                                     {DateBound::SyutokuInPeriod, DateCompare::Before, 7},
                                     {DateBound::KyouyouIfSet, DateCompare::Before, 8}}}};

// There is no rule for the period start, so a retirement in an earlier period stays valid. It may
// not precede the acquisition or a service start that is set.
constexpr DATECHECK kYuusiJyokyakuCheck{&SISANDATA::YuushiJyokyaku,
                                        [](const SISANDATA& d) { return d.YuushiUmn == 1; },
                                        9,
                                        false,
                                        {{{DateBound::Syutoku, DateCompare::Before, 10},
                                          {DateBound::PeriodEnd, DateCompare::After, 11},
                                          {DateBound::KyouyouIfSet, DateCompare::Before, 12}}}};

// Unlike the retirement itself, the sale must fall within the period. The order matters when
// several bounds are broken: a sale before both the retirement and the period start gives 16, not
// 17.
constexpr DATECHECK kYuusiShobunCheck{&SISANDATA::YuushiShobun,
                                      [](const SISANDATA& d) { return d.YuushiUmn == 1 && d.YuushiShobunUmn == 1; },
                                      13,
                                      false,
                                      {{{DateBound::Syutoku, DateCompare::Before, 14},
                                        {DateBound::PeriodEnd, DateCompare::After, 15},
                                        {DateBound::YuushiJyokyaku, DateCompare::Before, 16},
                                        {DateBound::PeriodStart, DateCompare::Before, 17},
                                        {DateBound::KyouyouIfSet, DateCompare::Before, 18}}}};

// This impairment must lie in the period and no later than a disposal or retirement. The service
// start is taken as it stands, so while it holds 29991231 any date in an ordinary period that gets
// this far gives 25.
constexpr DATECHECK kGensonToukiCheck{&SISANDATA::GensonTNengappi,
                                      [](const SISANDATA& d) { return d.GensonToukiFlag == 1; },
                                      19,
                                      false,
                                      {{{DateBound::Syutoku, DateCompare::Before, 20},
                                        {DateBound::PeriodEnd, DateCompare::After, 21},
                                        {DateBound::JyokyakuIfDisposed, DateCompare::After, 22},
                                        {DateBound::YuushiIfRetired, DateCompare::After, 23},
                                        {DateBound::PeriodStart, DateCompare::Before, 24},
                                        {DateBound::Kyouyou, DateCompare::Before, 25}}}};

// The earlier impairment must lie strictly before the period: with a start of 20240401, a date of
// 20240401 already gives 31 while 20240331 passes. The period end is tested first so that a date
// beyond it gives 28 instead of 31. The service start is not compared once the opening book value
// is entered.
constexpr DATECHECK kGensonKanendoCheck{&SISANDATA::GensonKNengappi,
                                        [](const SISANDATA& d) { return d.GensonKanendoFlag == 1; },
                                        26,
                                        false,
                                        {{{DateBound::Syutoku, DateCompare::Before, 27},
                                          {DateBound::PeriodEnd, DateCompare::After, 28},
                                          {DateBound::JyokyakuIfDisposed, DateCompare::After, 29},
                                          {DateBound::YuushiIfRetired, DateCompare::After, 30},
                                          {DateBound::PeriodStart, DateCompare::NotBefore, 31},
                                          {DateBound::KyouyouUnlessKisyuEntered, DateCompare::Before, 32}}}};

// Of the event tables, this one alone clears the number of an unusable date. It checks for any
// flag other than 0, whereas JyosaiErrorCheck goes on only for flag 1.
constexpr DATECHECK kKeijyouCheck{
    &SISANDATA::JyokyosaimuKeijyouNengappi,
    [](const SISANDATA& d) { return d.JyokyosaimuKeijyouFlag != 0; },
    36,
    true,
    {{{DateBound::Syutoku, DateCompare::Before, 37}, {DateBound::JyokyakuThisPeriod, DateCompare::SetAndAfter, 38}}}};

// The bound of a rule for the record, or none when the rule does not apply.
std::optional<int32_t> BoundOf(DateBound bound, const SISANDATA& d, int32_t periodStart, int32_t periodEnd) {
    // The numbers are read as they stand in the record, so the checks that settle them have to
    // come first. An inapplicable rule must yield no value rather than 0, because any real date is
    // after 0 and an After rule would then always be broken.
    const int32_t syutoku = d.SyutokuNengappi.YMD;
    const int32_t kyouyou = d.KyouyouNengappi.YMD;
    switch (bound) {
    case DateBound::Syutoku: return syutoku;
    case DateBound::SyutokuInPeriod:
        if (syutoku >= periodStart && syutoku <= periodEnd) return syutoku;
        return std::nullopt;
    case DateBound::PeriodStart: return periodStart;
    case DateBound::PeriodEnd: return periodEnd;
    case DateBound::Kyouyou: return kyouyou;
    case DateBound::KyouyouIfSet:
        if (kyouyou != kNoKyouyou) return kyouyou;
        return std::nullopt;
    case DateBound::KyouyouUnlessKisyuEntered:
        if (d.KisyuchoubokakakuInputKubun == 0) return kyouyou;
        return std::nullopt;
    case DateBound::JyokyakuIfDisposed:
        if (d.JyokyakuKubun == 1) return d.JyokyakuNengappi.YMD;
        return std::nullopt;
    case DateBound::JyokyakuThisPeriod:
        if (d.JyokyakuKubun == 1 && d.ZenkiJyokyakuKubun != 1) return d.JyokyakuNengappi.YMD;
        return std::nullopt;
    case DateBound::YuushiIfRetired:
        if (d.YuushiUmn == 1) return d.YuushiJyokyaku.YMD;
        return std::nullopt;
    case DateBound::YuushiJyokyaku: return d.YuushiJyokyaku.YMD;
    }
    return std::nullopt;
}

// True means the rule is violated and its code is to be returned.
bool Breaks(DateCompare compare, int32_t date, int32_t bound) {
    switch (compare) {
    case DateCompare::Before: return date < bound;
    case DateCompare::After: return date > bound;
    case DateCompare::NotBefore: return date >= bound;
    case DateCompare::SetAndAfter: return date != 0 && date > bound;
    }
    return false;
}

}  // namespace

// Shared by the event date checks below, which differ only in the table they pass. It changes the
// record as well as judging it: the date's YMD is normalised, or set to 0 when the event is not
// entered.
int32_t CSisanCalc::_CheckEventDate(SISANDATA& data, const DATECHECK& check) {
    WAREKIDATA& d = data.*check.date;
    // Clearing the number keeps one from an event since withdrawn from being used in a later
    // comparison.
    if (!check.entered(data)) {
        d.YMD = 0;
        return 0;
    }
    bool ok = false;
    _CheckDate(&d, &ok);
    if (!ok) {
        if (check.clearInvalid) d.YMD = 0;
        return check.invalid;
    }
    for (const DATERULE& rule : check.rules) {
        if (rule.code == 0) break;
        const std::optional<int32_t> bound = BoundOf(rule.bound, data, PeriodStart(), PeriodEnd());
        // A rule without a bound is passed over and the next one is tried; the first broken rule
        // decides the code.
        if (bound && Breaks(rule.compare, d.YMD, *bound)) return rule.code;
    }
    return 0;
}

int32_t CSisanCalc::CheckYMDJyokyaku(SISANDATA* data) {
    QV_TRY
    return _CheckEventDate(*data, kJyokyakuCheck);
    QV_CATCH("CheckYMDJyokyaku")
}

int32_t CSisanCalc::CheckYMDYuusiJyokyaku(SISANDATA* data) {
    QV_TRY
    return _CheckEventDate(*data, kYuusiJyokyakuCheck);
    QV_CATCH("CheckYMDYuusiJyokyaku")
}

int32_t CSisanCalc::CheckYMDYuusiShobun(SISANDATA* data) {
    QV_TRY
    return _CheckEventDate(*data, kYuusiShobunCheck);
    QV_CATCH("CheckYMDYuusiShobun")
}

int32_t CSisanCalc::CheckYMDGensonTouki(SISANDATA* data) {
    QV_TRY
    return _CheckEventDate(*data, kGensonToukiCheck);
    QV_CATCH("CheckYMDGensonTouki")
}

int32_t CSisanCalc::CheckYMDGensonKanendo(SISANDATA* data) {
    QV_TRY
    return _CheckEventDate(*data, kGensonKanendoCheck);
    QV_CATCH("CheckYMDGensonKanendo")
}

int32_t CSisanCalc::CheckYMDKeijyou(SISANDATA* data) {
    QV_TRY
    return _CheckEventDate(*data, kKeijyouCheck);
    QV_CATCH("CheckYMDKeijyou")
}

// Stops at the first code other than 0. The acquisition comes first because the others compare
// with its number, and disposal and retirement come before the impairments, which use them as
// upper bounds. After an early stop the later dates have not been normalised in this call.
int32_t CSisanCalc::CheckYMD(SISANDATA* data) {
    QV_TRY
    int32_t code = CheckYMDSyutoku(data);
    if (code == 0) code = CheckYMDJyokyaku(data);
    if (code == 0) code = CheckYMDYuusiJyokyaku(data);
    if (code == 0) code = CheckYMDYuusiShobun(data);
    if (code == 0) code = CheckYMDGensonTouki(data);
    if (code == 0) code = CheckYMDGensonKanendo(data);
    if (code == 0) code = CheckYMDKyouyou(data);
    if (code == 0) code = CheckYMDKeijyou(data);
    return code;
    QV_CATCH("CheckYMD")
}

// ---- ErrorCheck ------------------------------------------------------------

bool CSisanCalc::_IsCyuutoKeisanTaishou(SISANDATA* data) {
    // Applies to records for which GetDataKubunSyutoku gives 2, with the first day depending on
    // IsHoujin: an acquisition on 19980215 qualifies under the 19980101 limit but not under
    // 19980401.
    if (GetDataKubunSyutoku(data) != 2) return false;
    return data->SyutokuNengappi.YMD >= (IsHoujin() ? 19980401 : 19980101);
}

// Sets the value ErrorCheck110 demands under the same condition, so a record adjusted here does
// not get 810 or 811 from it. Other records keep their CyutoKeisanKubun.
void CSisanCalc::AjustCyuutoKeisanhou(SISANDATA* data) {
    QV_TRY
    if (_IsCyuutoKeisanTaishou(data)) data->CyutoKeisanKubun = 1;
    QV_CATCH("AjustCyuutoKeisanhou")
}

// Returns 1 when the shares add up and 0 when they don't, the reverse of the error checks, where 0
// means no error. A null pointer throws. The trail text tells this overload from the one that
// takes a record.
int32_t CSisanCalc::CheckKeihiAnbun(const KEIHIANBUNTEXTS* shares) {
    try {
        if (shares == nullptr) throw MakeException("KEIHIANBUN POINTER NULL");
        return KeihiAnbunAddsUp(*shares) ? 1 : 0;
    } catch (CQVException& e) {
        AddErrorTrail(e, "CheckKeihiAnbun() [KEIHIANBUN]");
        throw;
    }
}

int32_t CSisanCalc::CheckKeihiAnbun(const SISANDATA* data) {
    try {
        if (data == nullptr) throw MakeException("SISANDATA POINTER NULL");
        return KeihiAnbunAddsUp(KeihiAnbunTexts(*data)) ? 1 : 0;
    } catch (CQVException& e) {
        AddErrorTrail(e, "CheckKeihiAnbun() [SISANDATA]");
        throw;
    }
}

// Turns the internal date codes into the codes ErrorCheck returns. The first test runs before
// CheckYMD and therefore uses the acquisition number already in the record.
int32_t CSisanCalc::ErrorCheck110(SISANDATA* data) {
    QV_TRY
    if (_IsCyuutoKeisanTaishou(data) && data->CyutoKeisanKubun != 1) return IsHoujin() ? 810 : 811;
    const int32_t code = CheckYMD(data);
    const bool shoukyaku = data->Shoukyakukubun == 1;
    switch (code) {
    case 0: {
        const int32_t syutoku = data->SyutokuNengappi.YMD;
        // Applied only once the dates are in order. The range includes 20070401 and excludes
        // 20270401, so 20270331 is the last day that passes.
        if (data->KeikaLeaseKubun == 1 && !(syutoku >= 20070401 && syutoku < 20270401)) return 100;
        return 0;
    }
    case 1: return 2;
    case 2: return 804;
    case 3: return 867;
    case 4: return shoukyaku ? 807 : 857;
    case 5:
    case 6: return shoukyaku ? 18 : 118;
    case 7: return shoukyaku ? 20 : 120;
    case 8: return shoukyaku ? 21 : 121;
    case 9:
    case 11: return 812;
    case 10: return 806;
    case 12: return 865;
    case 33: return 863;
    case 34: return 861;
    case 35: return 862;
    case 36:
    case 37: return 96;
    case 38: return 97;
    default:
        // These ranges belong to the sale (13 to 18) and the two impairments (19 to 32). A new
        // date code must be given a case or fall in a range here, otherwise it returns 0 and the
        // record counts as correct.
        if (code >= 13 && code <= 18) return 858;
        if (code >= 19 && code <= 32) return 83;
        return 0;
    }
    QV_CATCH("ErrorCheck110")
}

namespace {

// Both ends are valid: 1 and kMaxLife are inside.
bool OutsideLife(int32_t life) { return life < 1 || life > rate_tables::kMaxLife; }

}  // namespace

int32_t CSisanCalc::ErrorCheckTaiyouNennsuu(SISANDATA* data) {
    QV_TRY
    const int32_t life = data->TaiyouNennsuu;
    // The data case decides how strict the test is. Cases 1, 2, 5 and 8 need a life within the
    // tables, 3 and 6 only one that isn't 0, and 9 is tested only when the regional data and the
    // asset type are both set. A case outside 1 to 10 throws instead of passing.
    switch (DataCase(data)) {
    case 1:
    case 2:
    case 5:
    case 8: return OutsideLife(life) ? 3 : 0;
    case 3: return life == 0 ? 5 : 0;
    case 6: return life == 0 ? 4 : 0;
    case 9: return data->TiikiData != nullptr && data->ShoukyakuSisanSyurui != 0 && OutsideLife(life) ? 3 : 0;
    case 4:
    case 7:
    case 10: return 0;
    default: throw MakeException("データ分類の取得に失敗しました。");
    }
    QV_CATCH("ErrorCheckTaiyouNennsuu")
}

int32_t CSisanCalc::ErrorCheck160(SISANDATA* data) {
    QV_TRY
    if (data->Shoukyakukubun == 1) {
        // A revised amount of 0 ends the check here, before CheckAssyuku and the book value test
        // below. It is an error only without a compression entry.
        if (data->KaiteiSyutokugaku == 0) {
            if (data->AssyukuKeiriKubun == 0) return 31;
            return 0;
        }
        const int32_t code = CheckAssyuku(data, nullptr);
        // Codes 859 and 860 are passed on unchanged, 29 becomes 89 and the rest become 805. The
        // small numbers of CheckAssyuku must not leak out, since ErrorCheck uses some of them,
        // such as 6 and 7, for other errors.
        if (code == 859 || code == 860) return code;
        if (code == 29) return 89;
        if (code != 0) return 805;
    }
    if (data->ZanzonBokaInputKubun == 1 && data->ZanzonBoka > data->SyutokukakakuKaikei) return 82;
    return 0;
    QV_CATCH("ErrorCheck160")
}

int32_t CSisanCalc::ErrorCheck210(SISANDATA* data) {
    QV_TRY
    const bool entered = data->ShoukyakuTukisuuInputKubun == 1;
    // Only an entered month count is tested. Its limit is the months of the period in cases 1, 2
    // and 5, and the life in cases 3 and 6: 13 entered against a period of 12 gives 35, while 12
    // passes.
    switch (DataCase(data)) {
    case 1:
    case 2:
    case 5: return entered && data->ShoukyakuTukisuuInput > NendoData.ToukiTukisuu ? 35 : 0;
    case 3: return entered && data->ShoukyakuTukisuuInput > data->TaiyouNennsuu ? 10 : 0;
    case 6: return entered && data->ShoukyakuTukisuuInput > data->TaiyouNennsuu ? 9 : 0;
    case 4:
    case 7:
    case 8:
    case 9:
    case 10: return 0;
    default: throw MakeException("データ分類の取得に失敗しました。");
    }
    QV_CATCH("ErrorCheck210")
}

int32_t CSisanCalc::ErrorCheck390(SISANDATA* data) {
    QV_TRY
    if (Profile().HojinKojinKubun != 2) return 0;
    // The denominator is tested first, so the comparison after it works with a positive one. 60 of
    // 100 passes, 100 of 100 passes and 120 of 100 gives 803.
    CCalcNumber bunsi, bunbo;
    ReadJigyouSenyouWariai(*data, bunsi, bunbo);
    if (bunbo.Sign() <= 0) return 802;
    if (bunsi > bunbo) return 803;
    return 0;
    QV_CATCH("ErrorCheck390")
}

// Checks the impairment amounts of the period and of earlier periods in two independent blocks; a
// record can go through both. Every failure gives 83, so the order within the blocks doesn't
// affect the result. Where a field has a flag, 1 selects the entered value and anything else the
// computed one.
int32_t CSisanCalc::ErrorCheck460(SISANDATA* data) {
    QV_TRY
    const int32_t method = data->ShoukyakuHouhou;
    const bool method12 = method == 1 || method == 2;
    const bool old = data->SyutokuNengappi.YMD < 20070401;
    // The floor for the book value after either impairment: an entered ZanzonBoka replaces the
    // computed limit.
    const double h19Floor = data->ZanzonBokaInputKubun == 1 ? data->ZanzonBoka : data->KanouGendogakuH19;
    const auto& profile = Profile();
    const int32_t kyouyou = data->KyouyouNengappi.YMD;
    // The opening book value is used as a ceiling when service started outside the business year
    // or when that value was entered. For an asset put into service within the year without an
    // entry, these comparisons are left out.
    const bool outside = kyouyou < profile.JigyonendoFrom.YMD || kyouyou > profile.JigyonendoTo.YMD;
    const bool outsideOrEntered = outside || data->KisyuchoubokakakuInputKubun == 1;
    if (IsToukiGenson(data) == 1) {
        const double v = data->GensonTMaechouboFlag == 1 ? data->GensonTMaechoubo : data->GensonTMaechouboKeisan;
        if (outsideOrEntered && data->GensonTSonsitu > data->Kisyuchoubokakaku) return 83;
        if (data->GensonTSonsitu > data->SyutokukakakuKaikei ||
            data->GensonTMaechouboKeisan > data->SyutokukakakuKaikei)
            return 83;
        if (outsideOrEntered && data->GensonTMaechouboKeisan > data->Kisyuchoubokakaku) return 83;
        if (v == 0) return 83;
        const int32_t life = data->GensonTTaiyouFlag == 1 ? data->GensonTTaiyou : data->GensonTTaiyouKeisan;
        if (method12 && OutsideLife(life)) return 83;
        if (method == 5 && life == 0) return 83;
        if (method12) {
            // When this holds, the rate is not tested. With an earlier impairment
            // IsKintou5NenKubunbetu alone decides; otherwise IsKintou5NenTaishou does, or its
            // compression counterpart when the compression entry is 2 or 3.
            bool kintou;
            if (IsKanendoGenson(data) == 1)
                kintou = IsKintou5NenKubunbetu(data) == 1;
            else
                kintou =
                    IsKintou5NenTaishou(data) == 1 || ((data->AssyukuKeiriKubun == 2 || data->AssyukuKeiriKubun == 3) &&
                                                       IsKintou5NenTaishouAsyuku(data) == 1);
            const int32_t rate =
                data->GensonTShoukyakuFlag == 1 ? data->GensonTShoukyaku : data->GensonTShoukyakuKeisan;
            if (!kintou && (rate < 1 || rate > 1000)) return 83;
        }
        // The loss can't exceed the book value before it: 400,000 before and a loss of 450,000
        // gives 83. The comparison uses the selected value, while the ceilings above use the
        // computed one.
        if (v < data->GensonTSonsitu) return 83;
        const double zanzon = data->GensonTZanzonFlag == 1 ? data->GensonTZanzon : data->GensonTZanzonKeisan;
        if (((method12 && old) || method == 5) && data->GensonTAtochoubo < zanzon) return 83;
        if (data->GensonTAtochoubo < h19Floor) return 83;
    }
    if (IsKanendoGenson(data) == 1) {
        const double sonsitu = data->GensonKSonsituRui;
        const double ato = data->GensonKAtochoubo;
        if (sonsitu > data->SyutokukakakuKaikei) return 83;
        if (data->Shoukyakukubun != 2) {
            if (ato > data->SyutokukakakuKaikei) return 83;
            if (outsideOrEntered && data->Kisyuchoubokakaku > ato) return 83;
        }
        // Either amount may pass its own ceiling while the sum doesn't: with a cost of 1,000,000,
        // a value of 700,000 and a loss of 400,000 make 1,100,000 and give 83.
        if (ato + sonsitu > data->SyutokukakakuKaikei) return 83;
        if (data->Shoukyakukubun != 2) {
            if (data->GensonKhouhou == 0) return 83;
            if (ato < h19Floor) return 83;
        }
        if (method12 && OutsideLife(data->GensonKTaiyou)) return 83;
        if (method == 5 && data->GensonKTaiyou == 0) return 83;
        if (method12 && IsKintou5NenKubunbetu(data) != 1) {
            const int32_t rate =
                data->GensonKShoukyakuFlag == 1 ? data->GensonKShoukyaku : data->GensonKShoukyakuKeisan;
            if (rate < 1 || rate > 1000) return 83;
        }
        // For method 1 and an acquisition from 20070401 on, depreciation below the guaranteed
        // amount makes a revised amount necessary. It must not be 0 or exceed the book value after
        // the impairment.
        if (method == 1 && !old && data->GensonKChouseimaeShoukyakugaku < data->GensonKShoukyakuHoshougaku &&
            (data->GensonKKaitei == 0 || data->GensonKKaitei > ato))
            return 83;
        const double zanzon = data->GensonKZanzonFlag == 1 ? data->GensonKZanzon : data->GensonKZanzonKeisan;
        if (((method12 && old) || method == 5) && ato < zanzon) return 83;
    }
    return 0;
    QV_CATCH("ErrorCheck460")
}

// Returns the first error found, or 0. ErrorCheck110 goes first because it settles the date
// numbers on which later checks choose their rules, such as the comparison with 20070401 in
// ErrorCheck460. The amounts are judged as they stand in the record.
int32_t CSisanCalc::ErrorCheck(SISANDATA* data) {
    QV_TRY
    if (int32_t e = ErrorCheck110(data)) return e;
    if (int32_t e = ErrorCheckTaiyouNennsuu(data)) return e;
    if (int32_t e = ErrorCheck160(data)) return e;
    if (data->ZanzonInputKubun == 1 && data->ZanzonInputKingaku > data->KaiteiSyutokugaku) return 6;
    if (data->ShoukyakukanouInputKubun == 1 && data->ShoukyakukanouInputKingaku > data->KaiteiSyutokugaku) return 7;
    if (data->ShoukyakuKanouGendogaku > data->Zanzonkagaku) return 30;
    if (data->ZanzonInputRitu < data->ShoukyakukanouInputRitu) return 26;
    if (int32_t e = ErrorCheck210(data)) return e;
    if (data->ShoukyakuJishiritu > 200) return 801;
    if (int32_t e = ErrorCheck390(data)) return e;
    return ErrorCheck460(data);
    QV_CATCH("ErrorCheck")
}

// Returns 0 or its own code, which ErrorCheck160 translates. The text is written only together
// with 26, which two comparisons share: "0" marks the amounts before compression and "1" those
// measured against the revised amount. A caller that doesn't need the distinction may pass null.
int32_t CSisanCalc::CheckAssyuku(SISANDATA* data, std::string* text) {
    QV_TRY
    const SISANDATA& d = *data;
    switch (d.AssyukuKeiriKubun) {
    case 0: return 0;
    case 1:
        if (d.AssyukuKichougaku == 0) return 6;
        if (d.AssyukuKichougaku > d.AssyukumaeSyutokukakaku) return 1;
        return 0;
    case 2:
    case 3: break;
    default: throw MakeException("圧縮記帳の区分が不正です。");
    }
    // Entries 2 and 3 share their tests but have neighbouring codes: an amount of 0 gives 7 for
    // entry 2 and 8 for entry 3.
    const int32_t k = d.AssyukuKeiriKubun == 3 ? 1 : 0;
    if (d.AssyukuKichougaku == 0) return 7 + k;
    if (d.AssyukuKichougaku > d.AssyukumaeSyutokukakaku) return 2 + k;
    const bool acquiredNew = GetDataKubunSyutoku(data) == 2 && d.KisyuchoubokakakuInputKubun != 1;
    if (acquiredNew) {
        if (d.AssyukuKichougaku < d.AssyukuTorikuzushigaku) return 11 + k;
    } else {
        // For an asset that is not newly acquired, the chain is release, opening reserve, booked
        // amount, none larger than the next. With 500,000 booked, an opening reserve of 300,000
        // and a release of 350,000, entry 2 gives 4 and entry 3 gives 5.
        if (d.AssyukuKisyuhikiatekiZandaka > d.AssyukuKichougaku) return 13 + k;
        if (d.AssyukuKisyuhikiatekiZandaka < d.AssyukuTorikuzushigaku) return 4 + k;
    }
    const int32_t timing = GetDataKubunKyouyou(data);
    // With timing 17 the opening book value means something only if it was entered, so its
    // adjusted value is not tested otherwise.
    const bool openingKnown = timing != 17 || d.KisyuchoubokakakuInputKubun == 1;
    if (openingKnown && Adjusted(d, d.Kisyuchoubokakaku) < 0) return 859 + k;
    const bool methodOne =
        (d.YuushiUmn == 1 && d.YuushiKeisanhouhou == 1) || (d.JyokyakuKubun == 1 && d.JyokyakuKeisanhouhou == 1);
    if (d.AssyukuTorikuzushigaku != 0 && methodOne) return 15;
    if (d.ZanzonInputRitu < d.ShoukyakukanouInputRitu) return 20;
    if (d.Shoukyakukubun != 2 && d.Kisyuchoubokakaku > d.AssyukumaeSyutokukakaku) return 21;
    const double a = d.ZanzonInputKubun_Asyuku == 1 ? d.ZanzonInputKingaku_Asyuku : d.ZanzonkagakuAsyuku;
    const double l =
        d.ShoukyakukanouInputKubun_Asyuku == 1 ? d.ShoukyakukanouInputKingaku_Asyuku : d.ShoukyakuKanouGendogakuAsyuku;
    if (a > d.AssyukumaeSyutokukakaku) return 22;
    if (l > d.AssyukumaeSyutokukakaku) return 24;
    if (a < l) {
        if (text) *text = "0";
        return 26;
    }
    const double ta =
        d.TeirituKintougakuKubun_Asyuku == 1 ? d.TeirituKintougakuInput_Asyuku : d.TeirituKintougakuAsyuku;
    if (ta > d.AssyukumaeSyutokukakaku) return 27;
    const double pa = d.ZanzonInputKubun == 1 ? d.ZanzonInputKingaku : d.Zanzonkagaku;
    const double pl = d.ShoukyakukanouInputKubun == 1 ? d.ShoukyakukanouInputKingaku : d.ShoukyakuKanouGendogaku;
    if (pa > d.KaiteiSyutokugaku) return 23;
    if (pl > d.KaiteiSyutokugaku) return 25;
    if (pa < pl) {
        if (text) *text = "1";
        return 26;
    }
    const double pt = d.TeirituKintougakuKubun == 1 ? d.TeirituKintougakuInput : d.TeirituKintougaku;
    if (pt > d.KaiteiSyutokugaku) return 28;
    const bool changed = d.ShoukyakuHouhouHenkouKubun == 1 || d.TaiyouNennsuuHenkouKubun == 1 ||
                         (d.KeikasotiKubun == 1 && d.Keikasoti == 2);
    // Tested last, so 29 is returned only when the other amounts are in order.
    if (changed && d.HouhouhenkouKisyuboka_Asyuku == 0) return 29;
    return 0;
    QV_CATCH("CheckAssyuku")
}

// Compares the computed and entered amounts with what the asset can still bear. The first ceiling
// broken gives the code, and the codes depend on acquisition, service timing and kind of taxpayer.
// It expects the figures of the record to be computed beforehand.
int32_t CSisanCalc::TotalCheck(SISANDATA* data) {
    QV_TRY
    const SISANDATA& d = *data;
    const double a = d.SyutokukakakuKaikei;
    if (a < d.HyoukasonZenkiRuikei) return 40;
    if (a < d.Kisyuchoubokakaku) return 41;
    if (a < d.HyoukasonZenkiRuikei + d.Kisyuchoubokakaku) return 42;
    // With a cost of 1,000,000, earlier write-downs of 200,000 and an opening value of 700,000,
    // 100,000 remains, so a carried difference of 150,000 gives 43. The test before this one keeps
    // the remainder from being negative, so a negative difference cannot trigger it.
    if (a - d.HyoukasonZenkiRuikei - d.Kisyuchoubokakaku < d.KisyuShoukyakuKafusoku) return 43;
    if (d.KisyuShoukyakuKafusoku < 0 && a < -d.KaiteiSyutokugaku) return 44;
    const int32_t syutoku = GetDataKubunSyutoku(data);
    const int32_t kubun = DataKubun(data, 0);
    const bool retiredBefore = kubun == 22000 || kubun == 22100;
    if (syutoku == 1) {
        if (d.Kisyuchoubokakaku < d.HyoukasonTouki) return 45;
        if (retiredBefore && d.YuushiShobunkagaku > d.KaiteiSyutokugaku) return 62;
    } else {
        if (a < d.HyoukasonTouki) return 46;
        if (a < d.NinniShoukyakuInput) return 48;
        if (a < d.YuushiShobunkagaku) return 62;
        if (a - d.HyoukasonTouki < d.ToukishoukyakugakuInput) return 67;
    }
    const int32_t timing = GetDataKubunKyouyou(data);
    const bool tokubetu12 = d.TokubetuKubun == 1 || d.TokubetuKubun == 2;
    const bool zouka = d.ZoukaJissiKubun == 1 && d.ZoukaInputKubun == 1;
    if (timing == 16) {
        // Only a positive carried difference raises the base; a negative one does not lower it.
        // With a base of 300,000 and a limit of 50,000, an optional amount of up to 250,000 passes
        // the next test.
        const double b = d.Kisyuchoubokakaku + (d.KisyuShoukyakuKafusoku > 0 ? d.KisyuShoukyakuKafusoku : 0);
        if (d.NinniShoukyakuInput != 0 && d.NinniShoukyakuInput > b - d.KanouGendogakuH19) return 47;
        if (zouka && b - d.SansyutuShoukyakugaku < d.ZoukaInput) return 49;
        if (tokubetu12 && d.Kisyuchoubokakaku - d.SansyutuShoukyakugakuGoukei < d.TokubetuInput)
            return d.TokubetuKubun == 1 ? 51 : 53;
        if (!retiredBefore && d.YuushiShobunkagaku > d.Kisyuchoubokakaku) return 61;
        if (d.Kisyuchoubokakaku - d.HyoukasonTouki + d.HyoukasonZenkiRuikei < d.ToukishoukyakugakuInput) return 67;
    } else if (timing == 18 || (timing == 17 && d.KisyuchoubokakakuInputKubun != 1)) {
        // There is no opening value to draw on in these timings, so the acquisition cost is the
        // base.
        if (a - d.SansyutuShoukyakugaku < d.ZoukaInput) return 50;
        if (tokubetu12 && a - d.SansyutuShoukyakugakuGoukei < d.TokubetuInput) return d.TokubetuKubun == 1 ? 52 : 54;
    } else {
        const bool houjin = Profile().HojinKojinKubun == 1;
        // The base is the opening value CalcAll keeps for service starts within the period. The
        // carried difference is added for corporations only, and only for the increased-use test;
        // the special depreciation tests below use the plain value.
        const double kyouyou =
            d.KisyuchoubokakakuKyouyou + (houjin && d.KisyuShoukyakuKafusoku > 0 ? d.KisyuShoukyakuKafusoku : 0);
        if (zouka && kyouyou - d.SansyutuShoukyakugaku < d.ZoukaInput) return houjin ? 90 : 93;
        if (d.TokubetuKubun == 1 && d.KisyuchoubokakakuKyouyou - d.SansyutuShoukyakugakuGoukei < d.TokubetuInput)
            return houjin ? 91 : 94;
        if (d.TokubetuKubun == 2 && d.KisyuchoubokakakuKyouyou - d.SansyutuShoukyakugakuGoukei < d.TokubetuInput)
            return houjin ? 92 : 95;
    }
    if (syutoku == 2 && d.ZenkiJyokyakuKubun == 1) return 74;
    if (d.JyokyosaimuKeijyouFlag == 1 && d.JyokyosaimuKimatuChoubokakaku < 0) return 98;
    return 0;
    QV_CATCH("TotalCheck")
}

bool CSisanCalc::IsJyosaiLifeInTables(const SISANDATA& data) {
    // Method 5 allows a life twelve times as long as the others, so the same number can be valid
    // for it and outside the tables for another method.
    const int32_t life = data.JyokyosaimuTaiyouNennsuu;
    if (data.ShoukyakuHouhou == 5) return life >= 1 && life <= 12 * rate_tables::kMaxLife;
    return !OutsideLife(life);
}

int32_t CSisanCalc::JyosaiErrorCheck(SISANDATA* data) {
    QV_TRY
    const SISANDATA& d = *data;
    if (d.JyokyosaimuKeijyouFlag != 1) return 0;
    // Besides giving the code, this call normalises the booking date, whose number is compared
    // with the period start further down.
    switch (CheckYMDKeijyou(data)) {
    case 36: return 2;
    case 37: return 3;
    case 38: return 4;
    default: break;
    }
    // Days that do not exist at the era change of 2019-05-01.
    const WAREKIDATA& k = d.JyokyosaimuKeijyouNengappi;
    // In era 4, year 31 passes up to month 4 and gives 2 from month 5 on; year 32 and later always
    // give 2.
    if (k.Era == 4 && ((k.EraYear == 31 && k.Month >= 5) || k.EraYear >= 32)) return 2;
    if (k.Era == 5 && k.EraYear == 1 && k.Month >= 1 && k.Month <= 4) return 2;
    if (GetDataKubunKeijyou(data) == 3) return 16;
    if (!IsJyosaiLifeInTables(d)) return d.ShoukyakuHouhou == 5 ? 6 : 5;
    if (d.JyokyosaimuMitumorigakuKimatu + d.JyokyosaimuMitumorigaku < 0) return 17;
    if (d.JyokyosaimuKimatuSaimugaku < 0) return 18;
    if (d.JyokyosaimuKimatuChoubokakaku < 0) return 7;
    const double p = d.JyokyosaimuSyutokukakaku;
    if (d.JyokyosaimuKisyuchoubokakaku > p) return 8;
    if (d.JyokyosaimuToukiShoukyakugaku > p) return 9;
    const CQVYMDCalc* dates = m_Context.pYMDCalc;
    NENDODATA opened;
    if (dates != nullptr) dates->GetNendoData(&opened);
    // For a booking before the period, the depreciation is also limited by the opening book value,
    // not just by the acquisition amount tested above. Without a date calculator the period is
    // unknown and this test is left out.
    if (dates != nullptr && k.YMD < opened.ToukiFrom.YMD &&
        d.JyokyosaimuToukiShoukyakugaku > d.JyokyosaimuKisyuchoubokakaku)
        return 9;
    if (d.JyokyosaimuZanzonkagaku > p) return 10;
    if (d.JyokyosaimuSashihikikagaku5Per > p) return 11;
    if (d.ShoukyakuHouhouHenkouKubun == 1) {
        // The book value at the change of method is required only when a change is marked. An
        // amount equal to the acquisition amount passes.
        if (d.JyokyosaimuHenkouKisyuchoubokakaku == 0) return 12;
        if (d.JyokyosaimuHenkouKisyuchoubokakaku > p) return 13;
    }
    return 0;
    QV_CATCH("JyosaiErrorCheck")
}

// Resets impairment inputs that do not apply to the record's method and acquisition date, so that
// an entry made under another method is not picked up. The acquisition number must be settled
// beforehand, since a 0 would select the rules before 20070401. Methods other than 1, 2 and 5 keep
// their values.
void CSisanCalc::ClearGensonInput(SISANDATA* data) {
    SISANDATA& d = *data;
    // With the flag off, ErrorCheck460 takes the computed value before impairment; the entered
    // amount itself stays in the record.
    if (d.GensonThouhou == 2) d.GensonTMaechouboFlag = 0;
    auto clearKiso = [&] {
        d.GensonKKisoFlag = 0;
        d.GensonKKeisanKisogaku = 0;
        d.GensonKKiso = 0;
    };
    auto clearRates = [&] {
        d.GensonTShoukyakuFlag = 0;
        d.GensonTShoukyakuKeisan = 0;
        d.GensonTShoukyaku = 0;
        d.GensonKShoukyakuFlag = 0;
        d.GensonKShoukyakuKeisan = 0;
        d.GensonKShoukyaku = 0;
    };
    auto clearZanzon = [&] {
        d.GensonTZanzonFlag = 0;
        d.GensonTZanzonKeisan = 0;
        d.GensonTZanzon = 0;
        d.GensonKZanzonFlag = 0;
        d.GensonKZanzonKeisan = 0;
        d.GensonKZanzon = 0;
    };
    if (d.SyutokuNengappi.YMD < 20070401) {
        switch (d.ShoukyakuHouhou) {
        // Before 20070401 the residual values are kept for all three methods, because
        // ErrorCheck460 compares the book value with them. Method 1 also keeps its calculation
        // base, and methods 1 and 2 keep their rates.
        case 1: d.GensonKKaitei = 0; break;
        case 2:
            clearKiso();
            d.GensonKKaitei = 0;
            break;
        case 5:
            clearRates();
            clearKiso();
            d.GensonKKaitei = 0;
            break;
        default: break;
        }
        return;
    }
    switch (d.ShoukyakuHouhou) {
    // This is the one combination that keeps GensonKKaitei, matching the test in ErrorCheck460
    // that requires it.
    case 1:
        clearZanzon();
        clearKiso();
        break;
    case 2:
        clearZanzon();
        clearKiso();
        d.GensonKKaitei = 0;
        break;
    case 5:
        clearRates();
        d.GensonKKaitei = 0;
        clearKiso();
        // Method 5 keeps its residual values for acquisitions up to 20270331; from the next day on
        // they are cleared as well.
        if (d.SyutokuNengappi.YMD >= 20270401) clearZanzon();
        break;
    default: break;
    }
}
