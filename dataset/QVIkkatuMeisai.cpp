// Lump-sum detail rows: ratios, costs, the addition condition, sorts and editing.
#include "dataset/QVIkkatuMeisai.h"

#include <cmath>
#include <cstdio>

#include "dataset/QVKanyosaki.h"
#include "foundation/QVFunc.h"
#include "foundation/QVYMDCalc.h"
#include "platform/text/HultNumber.h"
#include "platform/text/NumberText.h"
#include "platform/text/Sjis.h"

namespace {

// Maintains the asset rows behind the lump-sum totals: adding and recoding them, sorting them, and
// working out their business-use percentage and cost. A ratio is held as two texts that ReadWariai
// turns into one checked value, and the percentage, the cost and the public validity test all
// depend on that same reading. Whole-number ratios take an integer path and others go through
// exact decimals. The calculations need the profile to be set first, and KasanJyouken also needs
// the date calculator. At the change of period CopyData clears the recorded moves and saves the
// rows.
IKKATUMEISAIDATA& AsMeisai(CODEMASTERDATA& row) { return static_cast<IKKATUMEISAIDATA&>(row); }

// "%08ld" of 40000000 minus a date number, then the code: newest date first.
std::string DateKey(int32_t ymd, const std::string& code) {
    // For 20240401 the key starts with 19759599 and for 20230401 with 19769599, so ascending text
    // order puts the later date first. Equal dates fall back to the code, and a date number of 0
    // gives 40000000 and sorts behind any positive one.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08ld", 40000000L - static_cast<long>(ymd));
    return buf + code;
}

}  // namespace

CQVIkkatuMeisai::CQVIkkatuMeisai() {
    m_strTableName = "QvIkkatuMeisai";
    // Read cuts stored names at 50 bytes with a literal of its own, so both places must change
    // together.
    m_nNameLength = 50;
    m_nMinCodeLength = 4;
    m_nMaxCodeLength = 12;
}

CQVIkkatuMeisai::~CQVIkkatuMeisai() {
    // An exception leaving a destructor would end the program, so a failure while clearing is
    // swallowed.
    try { ClearData(); } catch (...) {}
}

// Throws when no profile source has been set, so SetKanyosaki must come before any calculation.
const KANYOSAKIDATA& CQVIkkatuMeisai::Profile() const {
    if (!m_pKanyosaki) throw MakeException("KANYOSAKI NULL POINTER");
    return *m_pKanyosaki->GetKanyosakiData();
}

void CQVIkkatuMeisai::DataSort(int32_t kind) {
    QV_TRY
    if (kind == 1) return SortGaibuCode();
    if (kind != 2 && kind != 3) return;
    auto key = [kind](const CODEMASTERDATA& row) {
        const auto& m = static_cast<const IKKATUMEISAIDATA&>(row);
        // The keys use the YMD numbers, which loading from the database does not set; KasanJyouken
        // has the date checks fill them.
        return DateKey(kind == 2 ? m.SyutokuNengappi.YMD : m.KyouyouNengappi.YMD, m.Code);
    };
    SortRows([&](const CODEMASTERDATA& a, const CODEMASTERDATA& b) { return sjis::Compare(key(a), key(b)) < 0; });
    QV_CATCH("DataSort")
}

int32_t CQVIkkatuMeisai::Insert(const std::string& code, const std::string& /*name*/) {
    // A code already in use is refused with 0 and changes nothing.
    QV_TRY
    if (IsExist(code)) return 0;
    auto row = std::make_unique<IKKATUMEISAIDATA>();
    InitStruct(row.get());
    row->NaibuCode = AddSisanNaibuCD();
    row->Code = code;
    row->SisanCodeText = code;
    row->IkkatuGoukeiDataCounter = -1;  // a new asset belongs to its year group, not a taken-over one
    AppendIndexed(std::move(row));
    return 1;
    QV_CATCH("Insert")
}

int32_t CQVIkkatuMeisai::Update(const std::string& oldCode, const std::string& newCode, const std::string& /*name*/) {
    QV_TRY
    return UpdateCode(oldCode, newCode) ? 1 : 0;
    QV_CATCH("Update")
}

int32_t CQVIkkatuMeisai::Delete(const std::string& code) {
    QV_TRY
    return RemoveRow(code);
    QV_CATCH("Delete")
}

// SisanCodeText is a separate copy of the code, so it needs the same zeros in front as the base
// class is asked to put on the code itself.
void CQVIkkatuMeisai::AddCDLengthLeft(int32_t oldLength, int32_t newLength) {
    QV_TRY
    const std::string zeros = ZeroFill(oldLength, newLength);
    CQVCodeData::AddCDLengthLeft(oldLength, newLength);
    for (auto& row : Rows()) AsMeisai(*row).SisanCodeText = zeros + AsMeisai(*row).SisanCodeText;
    QV_CATCH("AddCDLengthLeft")
}

void CQVIkkatuMeisai::AddCDLengthRight(int32_t oldLength, int32_t newLength) {
    QV_TRY
    const std::string zeros = ZeroFill(oldLength, newLength);
    CQVCodeData::AddCDLengthRight(oldLength, newLength);
    for (auto& row : Rows()) AsMeisai(*row).SisanCodeText = AsMeisai(*row).SisanCodeText + zeros;
    QV_CATCH("AddCDLengthRight")
}

void CQVIkkatuMeisai::AddCDLengthMid(int32_t oldLength, int32_t newLength, int32_t position) {
    // The two ends have methods of their own: for length 8, position 0 goes to the left version
    // and position 7 to the right one. Both update the displayed code themselves, hence the
    // return.
    QV_TRY
    if (position == 0) return AddCDLengthLeft(oldLength, newLength);
    if (position == oldLength - 1) return AddCDLengthRight(oldLength, newLength);
    CQVCodeData::AddCDLengthMid(oldLength, newLength, position);
    // The displayed code follows the widened code.
    for (auto& row : Rows()) AsMeisai(*row).SisanCodeText = row->Code;
    QV_CATCH("AddCDLengthMid")
}

namespace {

// A business-use ratio read once from its two texts. Whole numbers of up to
// 15 digits are kept as integers, so that the usual ratios ("60" of "100")
// need no rational arithmetic; any other decimal text is kept exactly.
struct Wariai {
    bool valid = false;  // denominator above 0, numerator from 0 to the denominator
    // Tells which pair below is filled: the integers when true, the exact values otherwise.
    bool whole = false;
    int64_t bunsi = 0, bunbo = 0;  // when whole
    mpq_class exactBunsi, exactBunbo;
};

bool ParseWhole(const std::string& text, int64_t& out) {
    // Fifteen digits keep later arithmetic in range: WariaiText multiplies by 100, which stays
    // below 10^17 and fits 64 bits. A sign, blank or decimal point is refused as well.
    if (text.empty() || text.size() > 15) return false;
    out = 0;
    for (char c : text) {
        // A refusal can leave a partial number in out: "12.5" stops at 12. ReadWariai does not use
        // it, because whole then stays false.
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

Wariai ReadWariai(const std::string& bunsi, const std::string& bunbo) {
    Wariai w;
    // Both texts must be whole to take this path. "60" of "100.5" sends the pair through the exact
    // decimals, so the two sides never mix representations.
    if (ParseWhole(bunsi, w.bunsi) && ParseWhole(bunbo, w.bunbo)) {
        w.whole = true;
        // No lower bound is needed for the numerator, as digits alone cannot be negative.
        w.valid = w.bunbo > 0 && w.bunsi <= w.bunbo;
        return w;
    }
    // Text that cannot be parsed returns with valid still false, just like a ratio out of range.
    if (!CHultNumber::ParseDecimal(bunsi, w.exactBunsi) || !CHultNumber::ParseDecimal(bunbo, w.exactBunbo)) return w;
    w.valid = w.exactBunbo > 0 && w.exactBunsi >= 0 && w.exactBunsi <= w.exactBunbo;
    return w;
}

CHultNumber Bunsi(const Wariai& w) {
    return w.whole ? CHultNumber(static_cast<long long>(w.bunsi)) : CHultNumber(w.exactBunsi);
}
CHultNumber Bunbo(const Wariai& w) {
    return w.whole ? CHultNumber(static_cast<long long>(w.bunbo)) : CHultNumber(w.exactBunbo);
}

// The valid ratio in percent, rounded toward zero to a whole number.
std::string WariaiText(const Wariai& w) {
    // 2 of 3 gives 200 / 3, so "66". The ratio must be valid, since a denominator of 0 would
    // divide by zero here.
    if (w.whole) return std::to_string(w.bunsi * 100 / w.bunbo);
    return (Bunsi(w) / Bunbo(w) * 100).GetString(CHultNumber::GS_DOWN, -1, -1, 0, 0);
}

// A cost times the valid ratio, rounded by one of the business rounding
// flags. A whole cost below 2^53 times a whole ratio is worked out in 128-bit
// integers, exactly as the decimal type would; anything else goes through it.
double WariaiCost(double cost, const Wariai& w, int flags) {
    const bool businessRounding =
        flags == CHultNumber::GS_DOWN || flags == CHultNumber::GS_HALF_UP || flags == CHultNumber::GS_UP;
    if (w.whole && businessRounding && IsExactAmount(cost) && std::trunc(cost) == cost) {
        // The product can reach about 9 * 10^30, far beyond 64 bits. The sign is taken off first
        // so that rounding works on the magnitude, and is put back at the end.
        const __int128 product = static_cast<__int128>(std::fabs(cost)) * w.bunsi;
        __int128 quotient = product / w.bunbo;
        const __int128 rest = product % w.bunbo;
        // For 100001 at 1 of 2 the quotient is 50000 with rest 1: GS_DOWN keeps 50000, while
        // GS_HALF_UP and GS_UP give 50001.
        if (rest != 0 && (flags == CHultNumber::GS_UP || (flags == CHultNumber::GS_HALF_UP && 2 * rest >= w.bunbo)))
            ++quotient;
        const double amount = static_cast<double>(quotient);
        return cost < 0 && quotient != 0 ? -amount : amount;  // never -0
    }
    // Reached for a decimal ratio, a cost with a fraction or too large, or any other rounding
    // flag. Multiplying before dividing leaves the rounding to the last step.
    const CHultNumber exact = CHultNumber(cost) * Bunsi(w) / Bunbo(w);
    return TextToDouble(exact.GetString(static_cast<short>(flags), -1, -1, 0, 0));
}

}  // namespace

bool CQVIkkatuMeisai::IsValidWariai(const std::string& bunsi, const std::string& bunbo) {
    // Uses the same reader as the calculations, so a pair accepted here is one they will apply.
    return ReadWariai(bunsi, bunbo).valid;
}

void CQVIkkatuMeisai::CalcJigyouSenyouWariai(IKKATUMEISAIDATA* row) {
    QV_TRY
    const KANYOSAKIDATA& profile = Profile();
    // Results are reset before the tests, so an unused ratio leaves 0 and an empty text instead of
    // the values of an earlier call.
    row->JigyouSenyouWariai = 0;
    row->JigyouSenyouWariaiText.clear();
    if (profile.HojinKojinKubun == 1) {
        // For this kind the entered texts are erased too, not just ignored, so a later save stores
        // them empty.
        row->JigyouSenyouWariaiBunsi.clear();
        row->JigyouSenyouWariaiBunbo.clear();
        return;
    }
    // A ratio over 100, below 0 or over a denominator of 0 is not used:
    // the asset then counts wholly, for the ratio and for the cost alike.
    const Wariai w = ReadWariai(row->JigyouSenyouWariaiBunsi.str(), row->JigyouSenyouWariaiBunbo.str());
    if (!w.valid) return;
    const std::string text = WariaiText(w);
    row->JigyouSenyouWariaiText = text;
    row->JigyouSenyouWariai = TextToDouble(text);
    QV_CATCH("CalcJigyouSenyouWariai")
}

void CQVIkkatuMeisai::CalcSyutokukakaku(IKKATUMEISAIDATA* row) {
    QV_TRY
    const KANYOSAKIDATA& profile = Profile();
    // The full cost is the starting value and stays whenever no valid ratio applies.
    row->JigyouSyutokukakaku = row->Syutokukakaku;
    if (profile.HojinKojinKubun != 2) return;
    const Wariai w = ReadWariai(row->JigyouSenyouWariaiBunsi.str(), row->JigyouSenyouWariaiBunbo.str());
    if (!w.valid) return;
    // Works from the ratio texts, not the rounded percentage: 150000 at 2 of 3 gives 100000, where
    // 66 percent would give 99000.
    row->JigyouSyutokukakaku = WariaiCost(row->Syutokukakaku, w, m_Uty.ChangeBcdMode(profile.HasuuSyoukyaku));
    QV_CATCH("CalcSyutokukakaku")
}

// Must give the same results as calling the two methods above in turn; a change to either rule has
// to be repeated here.
void CQVIkkatuMeisai::CalcWariaiAndSyutokukakaku(IKKATUMEISAIDATA* row) {
    QV_TRY
    const KANYOSAKIDATA& profile = Profile();
    if (profile.HojinKojinKubun == 1) {
        CalcJigyouSenyouWariai(row);
        CalcSyutokukakaku(row);
        return;
    }
    const Wariai w = ReadWariai(row->JigyouSenyouWariaiBunsi.str(), row->JigyouSenyouWariaiBunbo.str());
    row->JigyouSenyouWariai = 0;
    row->JigyouSenyouWariaiText.clear();
    row->JigyouSyutokukakaku = row->Syutokukakaku;
    if (!w.valid) return;
    const std::string text = WariaiText(w);
    row->JigyouSenyouWariaiText = text;
    row->JigyouSenyouWariai = TextToDouble(text);
    if (profile.HojinKojinKubun == 2)
        row->JigyouSyutokukakaku = WariaiCost(row->Syutokukakaku, w, m_Uty.ChangeBcdMode(profile.HasuuSyoukyaku));
    QV_CATCH("CalcWariaiAndSyutokukakaku")
}

int32_t CQVIkkatuMeisai::KasanJyouken(IKKATUMEISAIDATA* row) {
    QV_TRY
    if (!m_pYMDCalc) throw MakeException("YMDCALC NULL POINTER");
    const KANYOSAKIDATA& profile = Profile();
    // These calls come first because the comparison below reads the date number they fill in.
    m_pYMDCalc->CheckYMDIkkatuSyutoku(&row->SyutokuNengappi, row->KisyuchoubokakakuInputKubun);
    m_pYMDCalc->CheckYMDIkkatuKyouyou(&row->SyutokuNengappi, &row->KyouyouNengappi);
    const int32_t kyouyou = row->KyouyouNengappi.YMD;
    // Both ends count. The lower one is SeturituYMD, not the start of the period, so assets first
    // used in earlier periods are included.
    return (kyouyou >= profile.SeturituYMD.YMD && kyouyou <= profile.JigyonendoTo.YMD) ? 1 : 0;
    QV_CATCH("KasanJyouken")
}

// Clears only the moves and the place before them; the asset's present HonsitenData and BumonData
// are untouched.
void CQVIkkatuMeisai::ClearIdou(IKKATUMEISAIDATA* row) {
    row->IdouJissiFlag = 0;
    row->IdouMaeHonsitenCode.clear();
    row->IdouMaeHonsitenData = nullptr;
    row->IdouMaeBumonCode.clear();
    row->IdouMaeBumonData = nullptr;
    row->Idou.Clear();
    row->IdouTukiKeijyou = 0;
}

void CQVIkkatuMeisai::CopyData(CZarnWndProcessingMsg* progress) {
    QV_TRY
    for (auto& row : Rows()) ClearIdou(&AsMeisai(*row));
    Write(progress);
    QV_CATCH("CopyData")
}
