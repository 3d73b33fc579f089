// Exact rationals of the calculators over 128-bit integers, with a GMP fallback.
#include "foundation/CalcNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/text/HultNumber.h"

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// Subtracting in unsigned arithmetic also covers the most negative i128, whose magnitude 2^127 has
// no signed counterpart, so a plain -v would overflow there.
u128 Abs(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

// Euclid's algorithm. When both operands fit 64 bits it runs on native words, which spares the
// costlier 128-bit remainder. If one operand is zero the result is the other one.
u128 Gcd(u128 a, u128 b) {
    if (a <= UINT64_MAX && b <= UINT64_MAX) {
        uint64_t x = static_cast<uint64_t>(a), y = static_cast<uint64_t>(b);
        while (y != 0) {
            const uint64_t t = x % y;
            x = y;
            y = t;
        }
        return x;
    }
    while (b != 0) {
        u128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// The result fits i128 for n up to 38. The callers stay below that: 36 for the scale of a double,
// 30 for the fraction digits of a text. An n of 0 or less gives 1.
i128 Pow10(int n) {
    i128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Through the two 64-bit words of the magnitude: one allocation, no temporaries.
mpz_class ToMpz(i128 v) {
    const u128 a = Abs(v);
    const uint64_t words[2] = {static_cast<uint64_t>(a), static_cast<uint64_t>(a >> 64)};
    mpz_class r;
    // The order argument -1 means least significant word first, matching how the array is filled.
    // The import reads a magnitude only, so the sign is put back afterwards.
    mpz_import(r.get_mpz_t(), 2, -1, sizeof(uint64_t), 0, 0, words);
    if (v < 0) mpz_neg(r.get_mpz_t(), r.get_mpz_t());
    return r;
}

// The limit of 126 bits leaves headroom below the 127 an i128 magnitude can hold, so an accepted
// value can be negated without overflow and fits the two words of FromMpz.
bool FitsI128(const mpz_class& v) { return mpz_sizeinbase(v.get_mpz_t(), 2) <= 126; }

// For a value that FitsI128.
i128 FromMpz(const mpz_class& v) {
    // The zeros matter: mpz_export writes no word at all for zero and only the low word for a
    // small value, so whatever it leaves untouched must already be 0.
    uint64_t words[2] = {0, 0};
    mpz_export(words, nullptr, -1, sizeof(uint64_t), 0, 0, v.get_mpz_t());
    const u128 a = (u128(words[1]) << 64) | words[0];
    return sgn(v) < 0 ? -i128(a) : i128(a);
}

bool MulOverflow(i128 a, i128 b, i128* out) { return __builtin_mul_overflow(a, b, out); }
bool AddOverflow(i128 a, i128 b, i128* out) { return __builtin_add_overflow(a, b, out); }

// Keeps the operands small: values are reduced once their denominator grows.
constexpr i128 kReduceAbove = i128(1) << 62;

}  // namespace

// One pass gathers the digits into the mantissa and counts those after the point; the exponent is
// then corrected by that count. For "2.5e-07" the mantissa is 25, one digit is a fraction and the
// exponent is -7, so the scale is -8.
bool ParseDecimalParts(std::string_view text, DecimalParts& parts) {
    parts = DecimalParts{};
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p < end && *p == '-') {
        parts.negative = true;
        ++p;
    }
    int digits = 0, fraction = 0;
    bool point = false;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digits > 36) break;  // more than 128 bits may hold
            parts.mantissa = parts.mantissa * 10 + (*p - '0');
            if (point) ++fraction;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (digits > 0 && digits <= 36 && p < end && *p == 'e') {
        ++p;
        // std::from_chars accepts a minus but no plus sign, so the plus of "1e+20" has to be
        // skipped by hand.
        if (p < end && *p == '+') ++p;
        const auto [after, ec] = std::from_chars(p, end, exponent);
        // A failed exponent sets p to null, which cannot equal end, so the check below rejects the
        // text.
        p = ec == std::errc() ? after : nullptr;
    }
    if (digits == 0 || digits > 36 || p != end) {
        parts = DecimalParts{};
        return false;
    }
    parts.scale = exponent - fraction;
    return true;
}

CCalcNumber::CCalcNumber(double value) {
    if (!std::isfinite(value)) return;
    // Whole values below 9.0e15, which is under 2^53, are held exactly by the double and can skip
    // the detour through text.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        m_num = static_cast<long long>(value);
        return;
    }
    // The shortest text that reads back as the same double, as the decimal
    // type takes it: "1.15", "2.5e-07", "1e+20".
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    DecimalParts parts;
    if (ec != std::errc() || !ParseDecimalParts(std::string_view(buf, static_cast<size_t>(end - buf)), parts)) return;
    const int scale = parts.scale;
    // These bounds keep both parts inside 128 bits: a power of at most 10^36 as denominator, or a
    // short mantissa times at most 10^20. For 1.15 the parts are 115 and -2, giving 115/100, which
    // Normalize reduces to 23/20. Scales outside go through the big-number type.
    if (scale >= -36 && scale <= 20) {
        if (scale >= 0) {
            m_num = parts.mantissa * Pow10(scale);
        } else {
            m_num = parts.mantissa;
            m_den = Pow10(-scale);
        }
        if (parts.negative) m_num = -m_num;
        Normalize();
        return;
    }
    *this = FromBig(CHultNumber(value).Value());
}

bool CCalcNumber::FromText(const char* text, CCalcNumber& out) {
    out = CCalcNumber();
    if (text == nullptr) return false;
    // Plain decimal texts, the common case, without the big-number library.
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    i128 mantissa = 0;
    int fraction = 0, digits = 0;
    bool point = false;
    for (; *p; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            // Thirty digits are sure to fit i128. The 31st stops the scan, and the whole text is
            // then read again by the big-number parser.
            if (++digits > 30) break;
            mantissa = mantissa * 10 + (c - '0');
            if (point) ++fraction;
        } else if (c == ',' && !point) {
            // Commas are skipped wherever they stand before the point, without checking groups of
            // three: "1,000.50" gives the mantissa 100050 with two fraction digits, stored as
            // 2001/2. A comma after the point ends this fast scan.
            continue;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (*p == ' ' || *p == '\t') ++p;
    // Anything left over, such as an exponent or a stray character, is not refused here but handed
    // to ParseDecimal, which decides whether it is a number.
    if (*p == '\0' && digits > 0 && digits <= 30) {
        out.m_num = negative ? -mantissa : mantissa;
        out.m_den = Pow10(fraction);
        out.Normalize();
        return true;
    }
    mpq_class big;
    if (!CHultNumber::ParseDecimal(text, big)) return false;
    out = FromBig(big);
    return true;
}

CCalcNumber CCalcNumber::Ratio(long long numerator, long long denominator) {
    CCalcNumber r;
    if (denominator == 0) return r;
    r.m_num = numerator;
    r.m_den = denominator;
    // The sign is moved to the numerator because Normalize, Compare and GetWhole all rely on a
    // positive denominator. The fields are 128 bits wide, so negating even the smallest long long
    // cannot overflow.
    if (r.m_den < 0) {
        r.m_num = -r.m_num;
        r.m_den = -r.m_den;
    }
    r.Normalize();
    return r;
}

// Reduces the fraction by the greatest common divisor and gives zero the denominator 1. It expects
// a denominator above 0 and works on the 128-bit fields only.
void CCalcNumber::Normalize() {
    if (m_num == 0) {
        m_den = 1;
        return;
    }
    if (m_den == 1) return;
    const u128 g = Gcd(Abs(m_num), u128(m_den));
    if (g > 1) {
        m_num /= i128(g);
        m_den /= i128(g);
    }
}

// A result of the GMP path returns to the 128-bit form as soon as both parts fit, so one large
// intermediate does not keep later steps slow. Otherwise m_num and m_den stay at 0 and 1 and only
// m_big carries the value.
CCalcNumber CCalcNumber::FromBig(const mpq_class& value) {
    CCalcNumber r;
    if (FitsI128(value.get_num()) && FitsI128(value.get_den())) {
        r.m_num = FromMpz(value.get_num());
        r.m_den = FromMpz(value.get_den());
    } else {
        r.m_big = std::make_shared<const mpq_class>(value);
    }
    return r;
}

mpq_class CCalcNumber::Exact() const { return ToBig(); }

mpq_class CCalcNumber::ToBig() const {
    if (m_big) return *m_big;
    mpq_class r(ToMpz(m_num), ToMpz(m_den));
    // The small form may be unreduced, while GMP's rational arithmetic and comparison require
    // lowest terms.
    r.canonicalize();
    return r;
}

// Tries 128-bit arithmetic first and repeats the sum in GMP when a step overflows; the half-filled
// r is then dropped. Results are reduced only once the denominator passes kReduceAbove, so small
// fractions can stay unreduced: 1/4 + 1/4 is kept as 2/4. Code that reads the parts must not
// expect lowest terms.
CCalcNumber operator+(const CCalcNumber& a, const CCalcNumber& b) {
    if (!a.m_big && !b.m_big) {
        CCalcNumber r;
        if (a.m_den == b.m_den) {
            if (!AddOverflow(a.m_num, b.m_num, &r.m_num)) {
                r.m_den = a.m_den;
                if (r.m_den > kReduceAbove) r.Normalize();
                if (r.m_num == 0) r.m_den = 1;
                return r;
            }
        } else {
            i128 x, y;
            if (!MulOverflow(a.m_num, b.m_den, &x) && !MulOverflow(b.m_num, a.m_den, &y) &&
                !AddOverflow(x, y, &r.m_num) && !MulOverflow(a.m_den, b.m_den, &r.m_den)) {
                if (r.m_den > kReduceAbove) r.Normalize();
                if (r.m_num == 0) r.m_den = 1;
                return r;
            }
        }
    }
    return CCalcNumber::FromBig(a.ToBig() + b.ToBig());
}

CCalcNumber operator-(const CCalcNumber& a, const CCalcNumber& b) {
    // Subtraction is addition of the negated operand. The most negative i128 cannot be negated, so
    // it takes the GMP path.
    if (!b.m_big && b.m_num != std::numeric_limits<i128>::min()) {
        CCalcNumber nb = b;
        nb.m_num = -nb.m_num;
        return a + nb;
    }
    return CCalcNumber::FromBig(a.ToBig() - b.ToBig());
}

CCalcNumber operator*(const CCalcNumber& a, const CCalcNumber& b) {
    if (!a.m_big && !b.m_big) {
        CCalcNumber r;
        // Two whole numbers need no denominator work. If their product overflows, control falls
        // through to GMP.
        if (a.m_den == 1 && b.m_den == 1) {
            if (!MulOverflow(a.m_num, b.m_num, &r.m_num)) return r;
        } else if (!MulOverflow(a.m_num, b.m_num, &r.m_num) && !MulOverflow(a.m_den, b.m_den, &r.m_den)) {
            if (r.m_den > kReduceAbove) r.Normalize();
            if (r.m_num == 0) r.m_den = 1;
            return r;
        }
    }
    return CCalcNumber::FromBig(a.ToBig() * b.ToBig());
}

CCalcNumber operator/(const CCalcNumber& a, const CCalcNumber& b) {
    if (b.Sign() == 0) return CCalcNumber();
    if (!a.m_big && !b.m_big && b.m_num != std::numeric_limits<i128>::min()) {
        CCalcNumber r;
        // Dividing multiplies by the reciprocal, which would put the divisor's sign into the
        // denominator. Its magnitude is used instead and the sign goes to the numerator: 3 /
        // (-2/5) becomes 15/2, then -15/2.
        const i128 divisor = b.m_num < 0 ? -b.m_num : b.m_num;
        if (!MulOverflow(a.m_num, b.m_den, &r.m_num) && !MulOverflow(a.m_den, divisor, &r.m_den)) {
            if (b.m_num < 0) r.m_num = -r.m_num;
            if (r.m_den > kReduceAbove) r.Normalize();
            if (r.m_num == 0) r.m_den = 1;
            return r;
        }
    }
    return CCalcNumber::FromBig(a.ToBig() / b.ToBig());
}

int CCalcNumber::Compare(const CCalcNumber& b) const {
    if (!m_big && !b.m_big) {
        if (m_den == b.m_den) return m_num < b.m_num ? -1 : (m_num > b.m_num ? 1 : 0);
        i128 x, y;
        // Cross-multiplying keeps the order because both denominators are positive; 1/3 against
        // 2/5 compares 5 with 6 and gives -1. On overflow the same comparison is made in GMP.
        if (!MulOverflow(m_num, b.m_den, &x) && !MulOverflow(b.m_num, m_den, &y)) return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = cmp(ToBig(), b.ToBig());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CCalcNumber::Sign() const {
    if (m_big) return sgn(*m_big);
    return m_num < 0 ? -1 : (m_num > 0 ? 1 : 0);
}

double CCalcNumber::GetDouble() const {
    if (m_big) return m_big->get_d();
    if (m_den == 1) return static_cast<double>(m_num);
    // Whole part and remainder are converted separately. Both carry the numerator's sign, so -5/4
    // becomes -1 plus -0.25.
    const i128 q = m_num / m_den;
    const i128 r = m_num % m_den;
    return static_cast<double>(q) + static_cast<double>(r) / static_cast<double>(m_den);
}

double CCalcNumber::GetWhole(int mode) const {
    i128 q, r, den;
    if (m_big) {
        mpz_class bq, br;
        mpz_tdiv_qr(bq.get_mpz_t(), br.get_mpz_t(), m_big->get_num_mpz_t(), m_big->get_den_mpz_t());
        // A quotient this large is returned without the rounding step, since one unit is far below
        // the spacing of doubles at that size.
        if (!FitsI128(bq)) return bq.get_d();
        const int s = sgn(br);
        const bool up = (mode & 256)    ? false
                        : (mode & 512)  ? cmp(mpz_class(abs(br) * 2), m_big->get_den()) >= 0
                        : (mode & 1024) ? s != 0
                                        : false;
        return static_cast<double>(FromMpz(bq)) + (up ? (sgn(*m_big) < 0 ? -1.0 : 1.0) : 0.0);
    }
    den = m_den;
    if (m_num >= INT64_MIN && m_num <= INT64_MAX && den <= INT64_MAX) {
        // The common case in 64 bits (a 128-bit division is a library call).
        q = static_cast<int64_t>(m_num) / static_cast<int64_t>(den);
        r = static_cast<int64_t>(m_num) % static_cast<int64_t>(den);
    } else {
        q = m_num / den;
        r = m_num % den;
    }
    if (r != 0) {
        bool up = false;
        if (mode & 256) {
            up = false;
        } else if (mode & 512) {
            // Doubling the remainder tests for a half without fractions, and unsigned arithmetic
            // leaves room for it. For 5/2 the quotient is 2 and the remainder 1, so 2 >= 2 rounds
            // to 3; -5/2 gives -3.
            up = Abs(r) * 2 >= u128(den);
        } else if (mode & 1024) {
            up = true;
        }
        if (up) q += m_num < 0 ? -1 : 1;
    }
    return q == 0 ? 0.0 : static_cast<double>(q);
}

CCalcNumber Power(CCalcNumber base, int exponent) {
    CCalcNumber result(1);
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1) result = result * base;
        // The last squaring would go unused and could push the base out of 128 bits for nothing,
        // so it is skipped.
        if (exponent > 1) base = base * base;
    }
    return result;
}

double RoundAmount(const CCalcNumber& value, int mode) { return value.GetWhole(mode); }

double RoundFactor(const CCalcNumber& value, int mode) {
    // Differs from RoundAmount only when none of the three bits is set: 7/2 with mode 1 is 3.5
    // here but 3 there.
    if (mode & (256 | 512 | 1024)) return value.GetWhole(mode);
    return value.GetDouble();
}
