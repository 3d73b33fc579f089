// Fixed-asset calculator: set-up, rate look-ups, rounding and shared record operations.
#include "calc/SisanCalc.h"

#include "calc/RateTables.h"

namespace {

// A life that indexes a table: 0..100, or a refusal for a negative one.
bool InTable(int32_t life) { return life >= 0 && life <= rate_tables::kMaxLife; }

}  // namespace

// Keeps the context for later calls and passes its profile source on to the date calculator, whose
// result is returned unchanged. GetSetUp hands out the same pProfile, so a change of context here
// also changes the set-up it reports.
const IQVProfileSource* CSisanCalc::SetData(const CALCCONTEXT& context) {
    m_Context = context;
    return m_YMDCalc.SetData(context.pProfile);
}

void CSisanCalc::SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan) {
    QV_TRY
    m_YMDCalc.SetNendoData(from, to, seturitu, cyuukan);
    // Read back only after SetNendoData, because NendoData must mirror the period the date
    // calculator has just taken.
    m_YMDCalc.GetNendoData(&NendoData);
    m_SetUp[0] = from;
    m_SetUp[1] = to;
    m_SetUp[2] = seturitu;
    m_SetUp[3] = cyuukan;
    // Slots filled under an earlier period must not answer for the new one, so every slot is
    // marked unused whenever the period is set.
    for (DATECACHE& slot : m_DateCache) slot.used = false;
    // Set last: if a step above throws, the flag keeps its former value.
    m_nReady = 1;
    QV_CATCH("SetJigyounendoData")
}

// Stores the three conditions without checking them. Closing kinds 1 (final) and 2 (interim) are
// the ones tested later; for another value IsShortYear answers true and _IsKimatuKeisan answers 0.
void CSisanCalc::SetKeisanJouken(int32_t keisanSiteibi, int32_t cyukanCalcKubun, int32_t kessannKubun) {
    m_nKeisanSiteibi = keisanSiteibi;
    m_nCyukanCalcKubun = cyukanCalcKubun;
    m_nCalcKessannKubun = kessannKubun;
}

SISANCALCSETUP CSisanCalc::GetSetUp() const {
    SISANCALCSETUP setUp;
    setUp.pSource = m_Context.pProfile;
    setUp.nKeisanSyoriHouhou = m_Context.nKeisanSyoriHouhou;
    // The order is that of SetJigyounendoData: start, end, establishment date, interim date. These
    // are the dates as they were passed in, not those read back into NendoData.
    for (int i = 0; i < 4; ++i) setUp.Nendo[i] = m_SetUp[i];
    setUp.nKeisanSiteibi = m_nKeisanSiteibi;
    // Only an interim closing reads the interim calculation kind.
    setUp.nCyukanCalcKubun = m_nCalcKessannKubun == 1 ? 0 : m_nCyukanCalcKubun;
    setUp.nKessannKubun = m_nCalcKessannKubun;
    return setUp;
}

bool CSisanCalc::IsTaxAligned() const { return m_Context.nKeisanSyoriHouhou == 1; }

bool CSisanCalc::IsShortYear() const {
    // A corporation's year is short unless it is a regular year closed
    // finally, or an interim closing whose interim kind is 2.
    if (m_nCalcKessannKubun == 1) return !IsRegularYear();
    if (m_nCalcKessannKubun == 2) return m_nCyukanCalcKubun != 2;
    return true;
}

// ---- Rate look-ups ---------------------------------------------------------

// The 200% table for an acquisition from 2012-04-01 unless the transitional
// election says otherwise; the 250% table else.
static bool Uses200(WAREKIDATA syutoku, int32_t keikasotiKubun, int32_t keikasoti) {
    // With keikasotiKubun 0 the date alone decides: 20120331 takes the 250% table and 20120401 the
    // 200% one. With any other value the date is ignored and only keikasoti 2 selects the 200%
    // table.
    return keikasotiKubun == 0 ? syutoku.YMD >= 20120401 : keikasoti == 2;
}

// Shared refusal of the rate look-ups. The calling look-up passes its own name, which goes into
// the error trail before the throw; nothing happens when refused is false.
void CSisanCalc::_RefuseLife(bool refused, const char* method) const {
    if (!refused) return;
    CQVException e = MakeException("[TaiyouNennsuu]の値が不正です。");
    AddErrorTrail(e, method);
    throw e;
}

// The lenient look-up: a negative life throws, while 0 or a life above kMaxLife gives 0. Callers
// therefore have to treat 0 as "no rate" and not as a usable divisor or factor.
int32_t CSisanCalc::_TableEntry(const rate_tables::Table& table, int32_t life, const char* method) const {
    _RefuseLife(life < 0, method);
    return life >= 1 && life <= rate_tables::kMaxLife ? static_cast<int32_t>(table[life]) : 0;
}

int32_t CSisanCalc::GetTeirituShoukyakuritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun,
                                            int32_t keikasoti) {
    const auto& table =
        Uses200(syutoku, keikasotiKubun, keikasoti) ? rate_tables::kTeiritu200 : rate_tables::kTeiritu250;
    return _TableEntry(table, life, "GetTeirituShoukyakuritu()");
}

int32_t CSisanCalc::GetKaiteiShoukyakuritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun,
                                           int32_t keikasoti) {
    // Stricter than GetTeirituShoukyakuritu: a life above the table's end is refused here instead
    // of giving 0. A life of 0 is accepted and reads entry 0 of the table.
    _RefuseLife(!InTable(life), "GetKaiteiShoukyakuritu()");
    return static_cast<int32_t>(Uses200(syutoku, keikasotiKubun, keikasoti) ? rate_tables::kKaitei200[life]
                                                                            : rate_tables::kKaitei250[life]);
}

int32_t CSisanCalc::GetHoshouritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun, int32_t keikasoti) {
    // Same range rule as GetKaiteiShoukyakuritu, so for one life the two either both answer or
    // both throw.
    _RefuseLife(!InTable(life), "GetHoshouritu()");
    return static_cast<int32_t>(Uses200(syutoku, keikasotiKubun, keikasoti) ? rate_tables::kHoshou200[life]
                                                                            : rate_tables::kHoshou250[life]);
}

int32_t CSisanCalc::GetTeigakuShoukyakuritu(int32_t life) {
    return _TableEntry(rate_tables::kTeigaku, life, "GetTeigakuShoukyakuritu()");
}

int32_t CSisanCalc::GetKyuuTeigakuShoukyakuritu(int32_t life) {
    return _TableEntry(rate_tables::kKyuuTeigaku, life, "GetKyuuTeigakuShoukyakuritu()");
}

int32_t CSisanCalc::GetKyuuTeirituShoukyakuritu(int32_t life) {
    return _TableEntry(rate_tables::kKyuuTeiritu, life, "GetKyuuTeirituShoukyakuritu()");
}

int32_t CSisanCalc::GetZanzonrituSyonendo(int32_t life) {
    return _TableEntry(rate_tables::kZanzonrituSyonendo, life, "GetZanzonrituSyonendo()");
}

int32_t CSisanCalc::GetZanzonritu(int32_t life) {
    return _TableEntry(rate_tables::kZanzonritu, life, "GetZanzonritu()");
}

int32_t CSisanCalc::GetZanzonrituTeiritu250(int32_t life) {
    const int32_t rate = _TableEntry(rate_tables::kTeiritu250, life, "GetZanzonrituTeiritu250()");
    // The residual is the complement of the 250% rate in thousandths, so a rate of 250 gives 750.
    // A rate of 0 stays 0; otherwise a life outside the table would look like a full residual of
    // 1000.
    return rate == 0 ? 0 : 1000 - rate;
}

// Never refuses a life: it is clamped to the table's ends, so -5 reads entry 0 and a life above
// kMaxLife reads the last entry. GetKyuuTeirituShoukyakuritu throws or gives 0 for the same input.
int32_t CSisanCalc::KyuuTeirituAt(int32_t life) {
    if (life < 0) life = 0;
    if (life > rate_tables::kMaxLife) life = rate_tables::kMaxLife;
    return static_cast<int32_t>(rate_tables::kKyuuTeiritu[life]);
}

// Months over life in months, in thousandths, rounded up by the fourth decimal only. For 7 months
// and a life of 5, q is 116 and r is 1166; the last digit 6 raises the result to 117. For 1 month
// and a life of 41, r is 20, so the result stays 2 although the exact value is slightly higher.
// The products are 64-bit so that a large month count does not overflow.
int32_t CSisanCalc::CalcGetuwariShoukyakuritu(int32_t months, int32_t life) {
    if (months < 1 || life < 1 || life > rate_tables::kMaxLife) return 0;
    const int64_t q = int64_t(months) * 1000 / (int64_t(life) * 12);
    const int64_t r = int64_t(months) * 10000 / (int64_t(life) * 12);
    return static_cast<int32_t>(r % 10 == 0 ? q : q + 1);
}

// ---- Rounding --------------------------------------------------------------

int32_t CSisanCalc::ChangeBcdMode(int32_t hasuuKubun) {
    QV_TRY
    switch (hasuuKubun) {
    case 1: return 256;
    case 2: return 512;
    case 3: return 1024;
    // An unset code of 0 is refused too, so a profile without a rounding code fails at the first
    // rounding and no default mode is assumed.
    default: throw MakeException("[ENZAN_HASUU_KUBUN]の値が不正です。");
    }
    QV_CATCH("ChangeBcdMode")
}

// Depreciation and residual amounts have separate rounding codes in the profile. The code is
// looked up on each call, so a changed profile takes effect at once.
double CSisanCalc::RoundSyoukyaku(const CCalcNumber& x) {
    return RoundAmount(x, ChangeBcdMode(Profile().HasuuSyoukyaku));
}

double CSisanCalc::RoundZanzon(const CCalcNumber& x) { return RoundAmount(x, ChangeBcdMode(Profile().HasuuZanzon)); }

// ---- Shared operations on a record ----------------------------------------

int32_t CSisanCalc::_AsyukuKind(const SISANDATA& d) {
    if (d.AssyukuKeiriKubun > 3) throw MakeException("圧縮記帳の区分が不正です。");
    return d.AssyukuKeiriKubun;
}

double CSisanCalc::_GetKisyuChouboKagaku(SISANDATA* data) {
    QV_TRY
    const int32_t kyouyou = data->KyouyouNengappi.YMD;
    // An asset put into service between the period start and the calculation date has no balance
    // carried in, so its opening value is the entered one if flagged, else a cost chosen by kind.
    // Any other asset, including one whose service starts after the calculation date, uses the
    // stored opening value.
    if (kyouyou >= PeriodStart() && kyouyou <= m_nKeisanSiteibi) {
        if (data->KisyuchoubokakakuInputKubun == 1) return data->KisyuchoubokakakuKyouyou;
        switch (data->AssyukuKeiriKubun) {
        case 0:
        case 1: return data->KaiteiSyutokugaku;
        case 2:
        case 3: return data->SyutokukakakuKaikei;
        // An unknown kind gives 0 here, whereas _AsyukuKind would throw for one above 3.
        default: return 0;
        }
    }
    return data->Kisyuchoubokakaku;
    QV_CATCH("_GetKisyuChouboKagaku")
}

// The stored figure is signed, with a shortage negative: -3000 returns 3000, while 3000 or 0
// returns 0.
double CSisanCalc::_GetKisyuShoukyakuFusokugaku(SISANDATA* data) {
    return data->KisyuShoukyakuKafusoku < 0 ? -data->KisyuShoukyakuKafusoku : 0;
}

double CSisanCalc::_GetKeiriTokubetuShoukyakugaku(SISANDATA* data) {
    return data->TokubetuKeiriKubun == 1 ? data->TokubetuShoukyakugaku : 0;
}

int32_t CSisanCalc::_IsKimatuKeisan(SISANDATA* data) {
    QV_TRY
    const int32_t state = GetSyoriJyoutai(data, m_nKeisanSiteibi, PeriodStart(), PeriodEnd(), m_nCalcKessannKubun, 0);
    // State 9 counts as a period-end calculation only when the calculation date is exactly the
    // period end; every other state counts as one regardless of the date. The interim branch below
    // works the same way with state 10 and the profile's interim date.
    if (m_nCalcKessannKubun == 1) return state == 9 ? (m_nKeisanSiteibi == PeriodEnd() ? 1 : 0) : 1;
    if (m_nCalcKessannKubun == 2) return state == 10 ? (m_nKeisanSiteibi == Profile().CyuukannYMD.YMD ? 1 : 0) : 1;
    return 0;
    QV_CATCH("_IsKimatuKeisan")
}

double CSisanCalc::_OldFloor(SISANDATA* data, double limit, double zanzon, double per5,
                             int32_t (CSisanCalc::*kintou)(SISANDATA*)) {
    // The limit floor while the old rules hold, nothing before an interim end
    // under them, the memorandum value under the five-year write-off, else
    // the 5% figure (the residual for living things).
    const int32_t s = PeriodStart();
    const int32_t e = ClosingDate();
    if (s < 20070401 && e < 20070401) return limit;
    if (s >= 20070401 && e < 20070401) return 0;
    // The test is passed in as a member pointer because each caller judges the write-off on its
    // own set of figures. It runs only for a period starting on or after 20070401; a period from
    // 20070101 to 20071231 skips it and ends at the 5% figure.
    if (s >= 20070401 && (this->*kintou)(data) == 1) return data->KanouGendogakuH19;
    const SISANSYURUIDATA* type = data->SisanSyuruiData;
    // A record without type data is treated as not being a living thing.
    return type != nullptr && type->SeibutuKubun == 1 ? zanzon : per5;
}

namespace {

// The cases that have a floor under the common rules. Case 3 has rules of its own, which the
// callers apply first; the remaining cases get a floor of 0.
bool FloorCase(int32_t c) { return c == 1 || c == 2 || c == 5 || c == 9 || c == 10; }

}  // namespace

double CSisanCalc::_GetGendogaku(SISANDATA* data) {
    QV_TRY
    const int32_t dataCase = DataCase(data);
    const int32_t syutoku = data->SyutokuNengappi.YMD;
    if (dataCase == 3) {
        if (syutoku < 20070401) return data->Zanzonkagaku;
        // For case 3 acquired from 20070401, the residual remains the floor up to 20270331 unless
        // KeikaLeaseKubun is 1. From 20270401 the H19 limit applies in either case.
        return syutoku >= 20270401 || data->KeikaLeaseKubun == 1 ? data->KanouGendogakuH19 : data->Zanzonkagaku;
    }
    if (!FloorCase(dataCase)) return 0;
    if (syutoku >= 20070401) return data->KanouGendogakuH19;
    return _OldFloor(data, data->ShoukyakuKanouGendogaku, data->Zanzonkagaku, data->Sashihikikagaku5Per,
                     &CSisanCalc::IsKintou5NenTaishou);
    QV_CATCH("_GetGendogaku")
}

double CSisanCalc::_GetGendogakuAsyuku(SISANDATA* data) {
    QV_TRY
    const int32_t dataCase = DataCase(data);
    const int32_t syutoku = data->SyutokuNengappi.YMD;
    // Unlike _GetGendogaku, case 3 depends here on the acquisition date alone; KeikaLeaseKubun is
    // not consulted, and neither is the kind.
    if (dataCase == 3) return syutoku < 20270401 ? data->ShoukyakuKanouGendogakuAsyuku : data->KanouGendogakuH19;
    if (!FloorCase(dataCase) || _AsyukuKind(*data) < 2) return 0;
    if (syutoku >= 20070401) return data->KanouGendogakuH19;
    return _OldFloor(data, data->ShoukyakuKanouGendogakuAsyuku, data->ZanzonkagakuAsyuku,
                     data->Sashihikikagaku5PerAsyuku, &CSisanCalc::IsKintou5NenTaishouAsyuku);
    QV_CATCH("_GetGendogakuAsyuku")
}

double CSisanCalc::_GetGendogakuKubunbetu(SISANDATA* data) {
    QV_TRY
    const int32_t dataCase = DataCase(data);
    if (dataCase == 3) return _GetKoumokuKingaku(data, 31);
    if (!FloorCase(dataCase)) return 0;
    if (data->SyutokuNengappi.YMD >= 20070401) return data->KanouGendogakuH19;
    // Codes 31, 30 and 22 each choose the plain or the Asyuku figure by the record's kind, so one
    // call serves both. The arguments are evaluated before _OldFloor runs, so a kind above 3
    // throws whichever figure would be returned.
    return _OldFloor(data, _GetKoumokuKingaku(data, 31), _GetKoumokuKingaku(data, 30), _GetKoumokuKingaku(data, 22),
                     &CSisanCalc::IsKintou5NenKubunbetu);
    QV_CATCH("_GetGendogakuKubunbetu")
}

void CSisanCalc::_ClearGetugakuInput(SISANDATA* data) {
    data->ShoukyakuTukisuuInputKubun = 0;
    data->NinniShoukyakuInputKubun = 0;
    // The special-depreciation group is dropped only if its amount was entered, its accounting
    // kind is 1 and its kind is 1 or 2. In any other combination the whole group is kept.
    if (data->TokubetuJissiKubun == 1 && data->TokubetuInputKubun == 1 && data->TokubetuKeiriKubun == 1 &&
        (data->TokubetuKubun == 1 || data->TokubetuKubun == 2)) {
        ClearTokubetuGroup(*data);
    }
}

int32_t CSisanCalc::_GetKoumokuKubun(SISANDATA* data, int32_t code) {
    QV_TRY
    const bool asyuku = _AsyukuKind(*data) >= 2;
    // This method, _GetKoumokuKingaku and _GetKoumokuRitu share one numbering of codes, divided
    // into flags, amounts and ratios. A code asked of the wrong one gives 0 and no error.
    switch (code) {
    case 21: return asyuku ? IsKintou5NenTaishouAsyuku(data) : IsKintou5NenTaishou(data);
    case 28: return asyuku ? data->HoshougakuUnderKubun_Asyuku : data->HoshougakuUnderKubun;
    case 33: return data->ZanzonInputKubun;
    case 36: return data->ShoukyakukanouInputKubun;
    case 38: return data->TeirituKintougakuKubun;
    default: return 0;
    }
    QV_CATCH("_GetKoumokuKubun")
}

double CSisanCalc::_GetKoumokuKingaku(SISANDATA* data, int32_t code) {
    QV_TRY
    const bool asyuku = _AsyukuKind(*data) >= 2;
    switch (code) {
    // Only this code computes its amount, through the floor methods; the others read a field of
    // the record. Codes 34, 37 and 39 are entered values and do not depend on the kind.
    case 20: return asyuku ? _GetGendogakuAsyuku(data) : _GetGendogaku(data);
    case 22: return asyuku ? data->Sashihikikagaku5PerAsyuku : data->Sashihikikagaku5Per;
    case 23: return asyuku ? data->KeisanKisogakuAsyuku : data->KeisanKisogakuKaikei;
    case 24: return asyuku ? data->ChouseimaeShoukyakugakuAsyuku : data->ChouseimaeShoukyakugaku;
    case 25: return asyuku ? data->ShoukyakuHoshougakuAsyuku : data->ShoukyakuHoshougaku;
    case 26:
    case 27:
    case 40: return asyuku ? data->HouhouhenkouKisyuboka_Asyuku : data->HouhouhenkouKisyuboka;
    case 29: return asyuku ? data->TeirituKintougakuAsyuku : data->TeirituKintougaku;
    case 30: return asyuku ? data->ZanzonkagakuAsyuku : data->Zanzonkagaku;
    case 31: return asyuku ? data->ShoukyakuKanouGendogakuAsyuku : data->ShoukyakuKanouGendogaku;
    case 34: return data->ZanzonInputKingaku;
    case 37: return data->ShoukyakukanouInputKingaku;
    case 39: return data->TeirituKintougakuInput;
    default: return 0;
    }
    QV_CATCH("_GetKoumokuKingaku")
}

// The kind does not affect the ratio. It is evaluated only so that a kind above 3 is refused here
// as in the other two getters.
int32_t CSisanCalc::_GetKoumokuRitu(SISANDATA* data, int32_t code) {
    QV_TRY
    _AsyukuKind(*data);
    switch (code) {
    case 32: return data->ZanzonInputRitu;
    case 35: return data->ShoukyakukanouInputRitu;
    default: return 0;
    }
    QV_CATCH("_GetKoumokuRitu")
}

int32_t CSisanCalc::_GetGetugakuKeisanKubun(SISANDATA* data) {
    // The order of the tests is the precedence: an entered period amount or an immediate write-off
    // wins over the method, and the method over the entered months and amounts below.
    if (data->ToukishoukyakugakuInputKubun == 1 || data->SokujishoukyakuKubun == 1) return 2;
    if (data->ShoukyakuHouhou == 4 || data->ShoukyakuHouhou == 6)
        return data->JyokyakuKubun != 0 || data->YuushiUmn != 0 ? 4 : 2;
    // Entered months under method 3 give 2, even if another of these entries is present. Method 3
    // with only an optional amount or an increase entered gives 3.
    if (data->ShoukyakuTukisuuInputKubun == 1 || data->NinniShoukyakuInputKubun == 1 || data->ZoukaInputKubun == 1)
        return data->ShoukyakuHouhou == 3 && data->ShoukyakuTukisuuInputKubun == 1 ? 2 : 3;
    if (data->TokubetuJissiKubun == 1 && data->TokubetuInputKubun == 1 && data->TokubetuKeiriKubun == 1) return 3;
    return 1;
}

int32_t CSisanCalc::_GetJyosaiGetugakuKeisanKubun(SISANDATA* data) {
    // The profile setting comes first: with 4 the result is 1 whatever has been entered on the
    // record.
    if (Profile().GetugakuInfo.JyokyoSaimuKubun == 4) return 1;
    if (data->JyokyosaimuToukishoukyakugakuInputKubun == 1) return 2;
    if (data->ShoukyakuTukisuuInputKubun == 1) return 3;
    return 1;
}

int32_t CSisanCalc::_GetStatusDataCut(SISANDATA* data) {
    // A service start on the calculation date itself already counts. Any one of the three
    // exclusions is enough to give 0.
    return m_nKeisanSiteibi >= data->KyouyouNengappi.YMD && data->ZenkiJyokyakuKubun != 1 &&
                   data->SihontekiSisyutuKubun != 2 && data->Shoukyakukubun != 2
               ? 1
               : 0;
}

// Applies only when the period's amount was entered. The guarantee must strictly exceed the
// pre-adjustment amount: 10000 against 9999 gives 1, equal amounts give 0 unless the life was
// changed and the under-guarantee flag is set. The kind is compared directly, so an invalid one
// gives 0 and does not throw.
int32_t CSisanCalc::_IsKaiteiShoukyakuAsyuku(SISANDATA* data) {
    return data->ShoukyakuHouhou == 1 && IsNew(*data) &&
                   (data->AssyukuKeiriKubun == 2 || data->AssyukuKeiriKubun == 3) &&
                   data->ToukishoukyakugakuInputKubun == 1 &&
                   (data->ShoukyakuHoshougakuAsyuku > data->ChouseimaeShoukyakugakuAsyuku ||
                    (data->TaiyouNennsuuHenkouKubun == 1 && data->HoshougakuUnderKubun_Asyuku == 1))
               ? 1
               : 0;
}

// The straight-line counterpart for method 2: with an entered amount, a change of either life or
// method is enough.
int32_t CSisanCalc::_IsTeigakuHenkouAsyuku(SISANDATA* data) {
    return data->ShoukyakuHouhou == 2 && (data->AssyukuKeiriKubun == 2 || data->AssyukuKeiriKubun == 3) &&
                   data->ToukishoukyakugakuInputKubun == 1 &&
                   (data->TaiyouNennsuuHenkouKubun == 1 || data->ShoukyakuHouhouHenkouKubun == 1)
               ? 1
               : 0;
}

// One fiscal month with status 0 is enough to give 0. All twelve months are tested whatever the
// length of the period, and any non-zero YuukyuuToukiShoukyakuGakuKeijyou settles the answer
// before the months are read.
int32_t CSisanCalc::_IsZenTukiYuukyuu(SISANDATA* data) {
    if (data->YuukyuuToukiShoukyakuGakuKeijyou != 0) return 0;
    for (int i = 0; i < 12; ++i)
        if (_Kadou(*data, i) == 0) return 0;
    return 1;
}
