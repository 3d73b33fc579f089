// Text and number utilities: Shift_JIS cutting and padding, number formats, rounding flags.
#include "foundation/QVUty.h"

#include <cstdio>
#include <numeric>

#include "platform/text/HultNumber.h"
#include "platform/text/NumberText.h"
#include "platform/text/Sjis.h"

namespace {

// Converts and checks texts held in UTF-8, while widths and cut positions are counted in Shift_JIS
// bytes. The number helpers format values, step trailing digits without changing their width, and
// compute divisors and multiples on exact fractions. The CSV helpers build on each other: a raw
// line is cut to its first line, split at every comma, rejoined where a quoted field was split,
// then unquoted. Commas and quotes inside fields become half-width characters, so the commas left
// in a normalized line separate fields.
const char kSeparator = ',';
const char kQuote = '"';
// Both replacements take one byte in Shift_JIS, like the characters they replace, so a field keeps
// its Shift_JIS length although its UTF-8 text grows.
const char* const kHalfComma = "､";       // 0xA4 in Shift_JIS
const char* const kHalfVoicedMark = "ﾞ";  // 0xDE in Shift_JIS

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsAlpha(unsigned char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }
bool IsAlnum(unsigned char c) { return IsDigit(c) || IsAlpha(c); }

// 1 when every character is a single ASCII byte of the class, or (with
// halfKana) a half-width katakana; the empty text answers 1.
template <class Pred>
int AllChars(const std::string& text, Pred ascii, bool halfKana = false) {
    // ASCII is tested byte by byte; anything else is decoded as a whole character and passes only
    // in half-width katakana mode, between U+FF61 and U+FF9F. A sequence that cannot be decoded
    // (length 0) fails the text and also keeps the loop from standing still.
    for (std::size_t pos = 0; pos < text.size();) {
        auto b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            if (!ascii(b)) return 0;
            ++pos;
            continue;
        }
        char32_t cp = 0;
        std::size_t len = sjis::DecodeUtf8(text, pos, cp);
        if (!halfKana || len == 0 || cp < 0xFF61 || cp > 0xFF9F) return 0;
        pos += len;
    }
    return 1;
}

// Going byte by byte works on UTF-8 because an ASCII byte never occurs inside a multi-byte
// character.
std::string ReplaceByte(const std::string& text, char from, const char* to) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == from) {
            out += to;
        } else {
            out += c;
        }
    }
    return out;
}

int CountByte(const std::string& text, char c) {
    int n = 0;
    for (char x : text) n += x == c;
    return n;
}

// Without a line feed, find returns npos and substr keeps the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The decimal digits counted by one, keeping their width; false when the
// result would need another digit or go below zero.
bool StepDigits(std::string& digits, int step) {
    // Works from the right like a carry by hand: "0199" plus one turns both 9s to 0, then 1 to 2,
    // giving "0200". The step must be +1 or -1. When false is returned the digits have already
    // wrapped ("999" is now "000") and must not be used.
    const char wrapFrom = step > 0 ? '9' : '0';
    const char wrapTo = step > 0 ? '0' : '9';
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != wrapFrom) {
            digits[i] = static_cast<char>(digits[i] + step);
            return true;
        }
        digits[i] = wrapTo;
    }
    return false;
}

// Only the digits at the very end are stepped: "A-099" becomes "A-100". A text that ends in no
// digit, or whose number would overflow its width, gives the empty text.
std::string StepTrailingNumber(const std::string& text, int step) {
    std::size_t begin = text.size();
    while (begin > 0 && IsDigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
    if (begin == text.size()) return {};
    std::string digits = text.substr(begin);
    if (!StepDigits(digits, step)) return {};
    return text.substr(0, begin) + digits;
}

// Drops a UTF-8 sequence that the end of the text cuts short.
void DropCutCharacter(std::string& text) {
    // Steps back over at most three continuation bytes to reach the lead byte of the last
    // character.
    std::size_t pos = text.size();
    while (pos > 0 && text.size() - pos < 3 && (static_cast<unsigned char>(text[pos - 1]) & 0xC0) == 0x80) --pos;
    if (pos == 0) return;
    std::size_t lead = pos - 1;
    auto b = static_cast<unsigned char>(text[lead]);
    // The lead byte tells how long the character must be. For a text ending in E3 81 three bytes
    // are needed and two are there, so both go; an ASCII byte at the end fails the lead-byte range
    // and stays.
    std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    if (b >= 0xC2 && b <= 0xF4 && need > text.size() - lead) text.resize(lead);
}

CHultNumber AbsNumber(const std::string& text) {
    CHultNumber n(text);
    return n < CHultNumber(0) ? CHultNumber(0) - n : n;
}

// Exact greatest common divisor of two positive rationals: gcd(p/q, r/s) = gcd(p*s, r*q) / (q*s).
CHultNumber ExactGcd(const CHultNumber& a, const CHultNumber& b) {
    // For 3/2 and 1/2 the crosswise products are 6 and 2, their divisor is 2 and the common
    // denominator 4, which gives 1/2.
    const mpq_class& x = a.Value();
    const mpq_class& y = b.Value();
    mpz_class g;
    mpz_class p = x.get_num() * y.get_den();
    mpz_class r = y.get_num() * x.get_den();
    mpz_gcd(g.get_mpz_t(), p.get_mpz_t(), r.get_mpz_t());
    mpz_class d = x.get_den() * y.get_den();
    return CHultNumber(g.get_str()) / CHultNumber(d.get_str());
}

// Shared by divisor and multiple so that both, zero included, are printed in the same format.
std::string GcdLcmText(const CHultNumber& n) { return n.GetString(264, -1, -1, -1, 0); }

}  // namespace

CQVUty::CQVUty() : m_strTrue("1"), m_strFalse("0") {}

// Splits at n Shift_JIS bytes and returns the left part, or with keepLeft 0 the rest: for "あいう"
// and n = 2, "あ" or "いう". When n covers the whole text, the left part is everything and the rest
// is empty; a negative n counts as 0.
std::string CQVUty::LeftMB(const std::string& text, int n, int keepLeft) const {
    if (n < 0) n = 0;
    if (n >= sjis::ByteLength(text)) return keepLeft ? text : std::string();
    sjis::CutPoint cut = sjis::FindCut(text, n);
    // A character with no Shift_JIS form at the cut is an illegal byte there.
    if (!cut.at.convertible) return keepLeft ? text : std::string();
    return keepLeft ? text.substr(0, cut.offset) : text.substr(cut.offset);
}

// Codes outside 1 to 3 raise, so a wrong setting is not quietly rounded in some default way.
int CQVUty::ChangeBcdMode(int code) const {
    QV_TRY
    switch (code) {
        case 1: return CHultNumber::GS_DOWN;
        case 2: return CHultNumber::GS_HALF_UP;
        case 3: return CHultNumber::GS_UP;
        default: throw MakeException("[ENZAN_HASUU_KUBUN]の値が不正です。");
    }
    QV_CATCH("ChangeBcdMode")
}

std::string CQVUty::IntToCString(int value, int width, int zeroPad, int showZero) const {
    // Zero with showZero 0 gives the empty text whatever the width, so no padding appears either.
    QV_TRY
    if (value == 0 && showZero == 0) return {};
    if (width == 0) return std::to_string(value);
    // A negative width left-aligns, as it does in a printf format.
    const char* format = zeroPad == 1 ? "%0*d" : "%*d";
    // The first call only measures; the buffer then has one byte more for the terminator, which
    // the resize removes. With width 5, 42 gives "00042" or "   42"; a number longer than the
    // width is not cut.
    int len = std::snprintf(nullptr, 0, format, width, value);
    std::string out(static_cast<std::size_t>(len) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, width, value);
    out.resize(static_cast<std::size_t>(len));
    return out;
    QV_CATCH("IntToCString")
}

// At most four zeros are returned: n = 6 gives "0000". A text that is not empty comes back
// unchanged, whatever n is.
std::string CQVUty::ZeroIfEmpty(const std::string& text, int n) const {
    if (!text.empty()) return text;
    if (n <= 0) return {};
    return std::string(static_cast<std::size_t>(n > 4 ? 4 : n), '0');
}

std::string CQVUty::AddNumber(const std::string& text) const {
    QV_TRY
    return StepTrailingNumber(text, +1);
    QV_CATCH("AddNumber")
}

// The width stays when a digit would be lost: "100" becomes "099". "000" cannot go lower and gives
// the empty text.
std::string CQVUty::DecNumber(const std::string& text) const {
    QV_TRY
    return StepTrailingNumber(text, -1);
    QV_CATCH("DecNumber")
}

std::string CQVUty::AddSpace(const std::string& text, int width, int ajustType) const {
    // The width counts Shift_JIS bytes, so "あ" takes 2 and a width of 5 leaves 3 spaces. A text
    // that is already too long raises and is not cut.
    QV_TRY
    int p = width - sjis::ByteLength(text);
    if (p < 0) throw MakeException("データの指定が不正です。");
    switch (ajustType) {
        case AJUST_LEFT: return text + std::string(static_cast<std::size_t>(p), ' ');
        case AJUST_RIGHT: return std::string(static_cast<std::size_t>(p), ' ') + text;
        case AJUST_CENTER:
            // An odd number of spaces puts the extra one on the right: 3 become 1 and 2.
            return std::string(static_cast<std::size_t>(p / 2), ' ') + text +
                   std::string(static_cast<std::size_t>(p - p / 2), ' ');
        default: throw MakeException("[AJUST_TYPE] の指定が不正です。");
    }
    QV_CATCH("AddSpace")
}

std::string CQVUty::MidEX(const std::string& text, int start, int count) const {
    QV_TRY
    return sjis::MidBytes(text, start, count);
    QV_CATCH("MidEX")
}

// Only exactly 1 counts as true; other non-zero flags give the false text.
std::string CQVUty::BoolToCString(int flag) const { return flag == 1 ? m_strTrue : m_strFalse; }

std::string CQVUty::CharToCString(const char* chars, int n) const {
    // The length is checked before the pointer, so a bad length raises even for a null pointer,
    // which otherwise gives the empty text.
    QV_TRY
    if (n < 1 || n > 256) {
        char message[64];
        std::snprintf(message, sizeof message, "LENGTH ERROR [%d]", n);
        throw MakeException(message);
    }
    if (!chars) return {};
    // Stops at n or at the first zero byte, so a full fixed-size field needs no terminator.
    std::size_t len = 0;
    while (len < static_cast<std::size_t>(n) && chars[len] != '\0') ++len;
    std::string out(chars, len);
    // Must come before the trimming: spaces in front of a cut character become trailing ones only
    // once that character is gone.
    DropCutCharacter(out);
    std::size_t end = out.find_last_not_of(" \t\n\v\f\r");
    out.resize(end == std::string::npos ? 0 : end + 1);
    return out;
    QV_CATCH("CharToCString")
}

std::string CQVUty::DoubleToCString(double value, int showZero) const {
    QV_TRY
    if (value == 0 && showZero == 0) return {};
    return FormatFixed(value);
    QV_CATCH("DoubleToCString")
}

std::string CQVUty::KingakuToCString(double amount, int showZero) const {
    QV_TRY
    if (amount == 0 && showZero == 0) return {};
    return FormatFixed(amount, 0, 13, true);
    QV_CATCH("KingakuToCString")
}

int CQVUty::IsAlnumText(const std::string& text) const { return AllChars(text, IsAlnum); }

int CQVUty::IsUpperAlnumText(const std::string& text) const {
    return AllChars(text, [](unsigned char c) { return IsDigit(c) || IsUpper(c); });
}

int CQVUty::IsKanaAlnumText(const std::string& text) const { return AllChars(text, IsAlnum, true); }

int CQVUty::IsDigitText(const std::string& text) const { return AllChars(text, IsDigit); }

std::string CQVUty::GetGcd(const std::string& a, const std::string& b) const {
    // Signs are dropped first, as ExactGcd expects positive values; a zero operand is answered
    // with 0 below and never reaches it.
    CHultNumber x = AbsNumber(a), y = AbsNumber(b);
    if (x == CHultNumber(0) || y == CHultNumber(0)) return GcdLcmText(CHultNumber(0));
    return GcdLcmText(ExactGcd(x, y));
}

uint32_t CQVUty::GetGcd(uint32_t a, uint32_t b) const {
    // Tested here because std::gcd would return the other operand when one is 0, while the text
    // overload answers 0.
    if (a == 0 || b == 0) return 0;
    return std::gcd(a, b);
}

std::string CQVUty::GetLcm(const std::string& a, const std::string& b) const {
    CHultNumber x = AbsNumber(a), y = AbsNumber(b);
    if (x == CHultNumber(0) || y == CHultNumber(0)) return GcdLcmText(CHultNumber(0));
    // The exact divisor is never 0 here (a truncated one could be, for 1.5 and 0.5).
    return GcdLcmText(x / ExactGcd(x, y) * y);
}

// Fields count from 1: field 2 of "a,b,c" is "b". A field below 1 or beyond the last returns the
// whole first line, not an empty text. Quotes mean nothing here, so a comma inside a quoted field
// splits it too.
std::string CQVUty::GetCsvItem(const std::string& text, int field) const {
    std::string line = FirstLine(text);
    if (field < 1) return line;
    std::size_t begin = 0;
    for (int k = 1; k < field; ++k) {
        std::size_t sep = line.find(kSeparator, begin);
        if (sep == std::string::npos) return line;
        begin = sep + 1;
    }
    std::size_t end = line.find(kSeparator, begin);
    return line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// Counts over the whole text, while GetCsvItem sees only the first line; the two agree for
// single-line input.
int CQVUty::GetCsvSeparatorCount(const std::string& text) const { return CountByte(text, kSeparator); }

int CQVUty::GetQuoteCount(const std::string& text) const { return CountByte(text, kQuote); }

std::string CQVUty::ReplaceCsvSeparator(const std::string& text) const {
    return ReplaceByte(text, kSeparator, kHalfComma);
}

std::string CQVUty::ReplaceCsvQuote(const std::string& text) const {
    return ReplaceByte(text, kQuote, kHalfVoicedMark);
}

std::string CQVUty::UnquoteCsvItem(const std::string& text) const {
    std::string inner = text;
    if (!text.empty() && text.front() == kQuote) {
        // An item that opens with a quote must also close with one and hold at least two
        // characters; otherwise the result is empty.
        if (text.size() < 2 || text.back() != kQuote) return {};
        inner = text.substr(1, text.size() - 2);
    }
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        // A doubled quote stands for one, so the second is skipped: "a""b" in quotes first becomes
        // a"b, then the quote is replaced by the half-width mark.
        if (inner[i] == kQuote && i + 1 < inner.size() && inner[i + 1] == kQuote) ++i;
    }
    return ReplaceCsvQuote(out);
}

// Expects a single line, as CleanCsvLine passes it. With at least one comma, each finished field
// is followed by a separator, the last one included; a text without commas is returned as one item
// with none.
std::string CQVUty::NormalizeCsvLine(const std::string& text) const {
    int separators = GetCsvSeparatorCount(text);
    if (separators == 0) return UnquoteCsvItem(text);
    std::string result;
    std::string pending;
    bool open = false;
    for (int k = 1; k <= separators + 1; ++k) {
        std::string item = GetCsvItem(text, k);
        // Puts back the comma at which GetCsvItem split a quoted field.
        pending = open ? pending + kSeparator + item : item;
        open = false;
        if (!pending.empty() && pending.front() == kQuote) {
            // An odd number of quotes means the field is not closed yet. For "a,b",c the first
            // piece has one quote and waits; joined with the second it has two and is finished, so
            // the line becomes a､b,c, with its closing comma.
            if (GetQuoteCount(pending) % 2 == 1) {
                open = true;
                continue;
            }
            // Commas inside the field are replaced before the real separator is added; the other
            // way round the separator would be replaced as well.
            result += ReplaceCsvSeparator(UnquoteCsvItem(pending)) + kSeparator;
        } else {
            result += ReplaceCsvQuote(pending) + kSeparator;
        }
    }
    return result;  // a quoted field still open at the end is dropped
}

std::string CQVUty::CleanCsvLine(const std::string& text) const {
    // Cut to one line before normalizing, so that the separator count and the field lookup work on
    // the same text.
    std::string line = FirstLine(text);
    for (char& c : line)
        if (c == '\'') c = '`';
    return NormalizeCsvLine(line);
}
