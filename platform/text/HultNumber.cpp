// Exact decimal numbers over GMP rationals, with the business rounding modes.
#include "platform/text/HultNumber.h"

#include <charconv>
#include <cmath>

namespace {

// Turns decimal texts and doubles into exact fractions, computes with them, and rounds only when a
// text is asked for. ParseDecimal is the way in for texts and doubles alike. GetString is the way
// out: it takes the magnitude, scales it to a whole number with RoundScaled, and places the point
// in the resulting digits. GetDouble and RoundAmount read that text back, so their results carry
// the same rounding.
mpz_class Pow10(unsigned n) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, n);
    return r;
}

// The modes apply to a magnitude, so Down means towards zero and Up away from it, for negative
// values too.
enum class Mode { Down, HalfUp, Up };

// Rounds |q| * 10^digits to an integer by the mode (sign handled by caller).
mpz_class RoundScaled(const mpq_class& absValue, unsigned digits, Mode mode) {
    mpq_class scaled = absValue * mpq_class(Pow10(digits));
    mpz_class q, r;
    // Splits the scaled fraction into whole part and remainder; 0.125 at two digits is 25/2,
    // giving q = 12 and r = 1. A zero remainder is exact, and no mode may change it.
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    if (r == 0) return q;
    switch (mode) {
        case Mode::Down: return q;
        case Mode::Up: return q + 1;
        case Mode::HalfUp: {
            // Comparing twice the remainder with the denominator tests for a half exactly: for
            // 25/2, 2 >= 2 holds and 12 becomes 13.
            mpz_class twice = r * 2;
            return twice >= scaled.get_den() ? mpz_class(q + 1) : q;
        }
    }
    return q;
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        // The comma follows a digit when a multiple of three digits remains, so none is put at the
        // end.
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

}  // namespace

bool CHultNumber::ParseDecimal(const std::string& text, mpq_class& out) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    // Past this check s holds at least one character, which the look at s[i] below relies on.
    if (b == std::string::npos) return false;
    std::string s = text.substr(b, e - b + 1);
    bool negative = false;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    // The digits are gathered first and converted once: adding them one by
    // one to a growing number would take time by the square of the length.
    std::string intDigits, fracDigits;
    bool seenPoint = false;
    int exponent = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            (seenPoint ? fracDigits : intDigits) += c;
        } else if (c == ',' && !seenPoint) {
            // Commas before the point are skipped wherever they stand; group sizes are not
            // checked. After the point a comma makes the text invalid.
            continue;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if ((c == 'e' || c == 'E') && !(intDigits.empty() && fracDigits.empty())) {
            const char* first = s.data() + i + 1;
            const char* last = s.data() + s.size();
            // from_chars does not accept a leading plus sign, so it is stepped over.
            if (first < last && *first == '+') ++first;
            auto [p, ec] = std::from_chars(first, last, exponent);
            // The exponent must use up the rest of the text, and its limit of 400 either way keeps
            // a short text from demanding an enormous power of ten.
            if (ec != std::errc() || p != last || exponent > 400 || exponent < -400) return false;
            break;
        } else {
            return false;
        }
    }
    if (intDigits.empty() && fracDigits.empty()) return false;
    const std::string digits = intDigits + fracDigits;
    const unsigned fracCount = static_cast<unsigned>(fracDigits.size());
    // "12.34" becomes 1234/100. The explicit base 10 matters, because GMP's automatic base would
    // read digits with a leading zero as octal.
    mpq_class v(mpz_class(digits, 10), Pow10(fracCount));
    if (exponent > 0) v *= mpq_class(Pow10(static_cast<unsigned>(exponent)));
    if (exponent < 0) v /= mpq_class(Pow10(static_cast<unsigned>(-exponent)));
    // GMP expects fractions in lowest terms, and equality tests depend on it.
    v.canonicalize();
    out = negative ? mpq_class(-v) : v;
    return true;
}

CHultNumber::CHultNumber(double value) {
    if (!std::isfinite(value)) return;  // not a number: 0
    char buf[64];
    // Going through the shortest text makes 0.1 exactly 1/10 instead of the long binary fraction
    // the double really holds.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);  // shortest round-trip text
    if (ec == std::errc()) ParseDecimal(std::string(buf, p), m_value);
}

// gmpxx has no constructor from long long, hence the detour through text.
CHultNumber::CHultNumber(long long value) { m_value = mpq_class(mpz_class(std::to_string(value))); }

// A null pointer counts as empty text: the value is 0 and IsValidText answers false.
CHultNumber::CHultNumber(const char* text) : CHultNumber(std::string(text ? text : "")) {}

CHultNumber::CHultNumber(const std::string& text) {
    mpq_class v;
    if (ParseDecimal(text, v)) {
        m_value = v;
    } else {
        m_validText = false;
    }
}

// The result starts as a new number, so its valid-text mark is true whatever the operands carry;
// the other operators do the same.
CHultNumber operator+(const CHultNumber& a, const CHultNumber& b) {
    CHultNumber r;
    r.m_value = a.m_value + b.m_value;
    return r;
}

CHultNumber operator-(const CHultNumber& a, const CHultNumber& b) {
    CHultNumber r;
    r.m_value = a.m_value - b.m_value;
    return r;
}

CHultNumber operator*(const CHultNumber& a, const CHultNumber& b) {
    CHultNumber r;
    r.m_value = a.m_value * b.m_value;
    return r;
}

CHultNumber operator/(const CHultNumber& a, const CHultNumber& b) {
    CHultNumber r;
    // The zero test is required because GMP raises a division error instead of returning a value.
    if (b.m_value != 0) r.m_value = a.m_value / b.m_value;
    return r;
}

std::string CHultNumber::GetString(short flags, short /*intDigits*/, short /*width*/, short decimals,
                                   short /*reserved*/) const {
    bool negative = m_value < 0;
    mpq_class absValue = negative ? mpq_class(-m_value) : m_value;

    unsigned digits = 0;
    bool trimZeros = false;
    mpz_class scaled;
    // GS_KEEP_FRACTION takes effect only when no rounding bit is set. Digits beyond the 18th are
    // rounded half up, so 1/3 shows eighteen threes.
    if ((flags & (GS_DOWN | GS_HALF_UP | GS_UP)) == 0 && (flags & GS_KEEP_FRACTION)) {
        digits = kMaxFraction;
        trimZeros = true;
        scaled = RoundScaled(absValue, digits, Mode::HalfUp);
    } else {
        // Without GS_FIXED, or with decimals of 0 or less, the value is rounded to a whole number.
        if ((flags & GS_FIXED) && decimals > 0) digits = static_cast<unsigned>(decimals);
        Mode mode = Mode::HalfUp;
        if (flags & GS_DOWN) mode = Mode::Down;
        else if (flags & GS_HALF_UP) mode = Mode::HalfUp;
        else if (flags & GS_UP) mode = Mode::Up;
        scaled = RoundScaled(absValue, digits, mode);
    }

    std::string all = scaled.get_str();
    // Guarantees at least one integer digit: 0.05 at two digits is scaled to "5", padded to "005"
    // and split into "0" and "05".
    if (all.size() <= digits) all.insert(0, digits + 1 - all.size(), '0');
    std::string intText = all.substr(0, all.size() - digits);
    std::string fracText = all.substr(all.size() - digits);
    if (trimZeros) {
        while (!fracText.empty() && fracText.back() == '0') fracText.pop_back();
    }
    if (flags & GS_GROUP) intText = GroupThousands(intText);
    std::string out;
    // The rounded value decides on the sign, so -0.4 rounded to a whole number gives "0".
    if (negative && scaled != 0) out += '-';  // never "-0"
    out += intText;
    if (!fracText.empty()) out += "." + fracText;
    return out;
}

double TextToDouble(const std::string& text) {
    // Locale-independent (a GUI may set a locale with a decimal comma).
    double v = 0.0;
    const char* first = text.data();
    if (!text.empty() && text[0] == '+') ++first;
    // When nothing can be read, from_chars leaves v untouched and the answer stays 0.
    std::from_chars(first, text.data() + text.size(), v);
    return v;
}

// The detour through text limits the result to 18 fraction digits, so a value of 1e-20 comes back
// as 0.
double CHultNumber::GetDouble() const { return TextToDouble(GetString(GS_KEEP_FRACTION)); }

double RoundAmount(double value, short flags) {
    return TextToDouble(CHultNumber(value).GetString(flags, -1, -1, 0, 0));
}
