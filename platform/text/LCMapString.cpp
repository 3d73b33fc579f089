// Width, kana and case mapping of UTF-8 text.
#include "platform/text/LCMapString.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/text/Sjis.h"

namespace {

// Full-width forms of the half-width katakana U+FF61..U+FF9F, in order.
constexpr std::array<char32_t, 0x3F> kHalfKanaToFull = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2,                  // ｡｢｣､･ｦ
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7,  // ｧｨｩｪｫｬｭｮ
    0x30C3, 0x30FC,                                                  // ｯｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,                          // ｱｲｳｴｵ
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,                          // ｶｷｸｹｺ
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,                          // ｻｼｽｾｿ
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,                          // ﾀﾁﾂﾃﾄ
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,                          // ﾅﾆﾇﾈﾉ
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,                          // ﾊﾋﾌﾍﾎ
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,                          // ﾏﾐﾑﾒﾓ
    0x30E4, 0x30E6, 0x30E8,                                          // ﾔﾕﾖ
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,                          // ﾗﾘﾙﾚﾛ
    0x30EF, 0x30F3, 0x309B, 0x309C,                                  // ﾜﾝﾞﾟ
};
// Both marks are also the last two entries of kHalfKanaToFull, so a mark that joins no letter
// still maps, to U+309B or U+309C.
constexpr char32_t kHalfVoiced = 0xFF9E;      // ﾞ
constexpr char32_t kHalfSemiVoiced = 0xFF9F;  // ﾟ

// Symbols whose full-width form lies in U+FFE0..U+FFEE.
struct Pair {
    char32_t half, full;
};
// Width direction decides which member is read. In the first seven pairs the U+FFE0 block holds
// the full form, in the last seven the half form, so to half width U+2192 becomes U+FFEB.
constexpr Pair kSymbolPairs[] = {
    {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x00AF, 0xFFE3}, {0x00A6, 0xFFE4},
    {0x00A5, 0xFFE5}, {0x20A9, 0xFFE6}, {0xFFE8, 0x2502}, {0xFFE9, 0x2190}, {0xFFEA, 0x2191},
    {0xFFEB, 0x2192}, {0xFFEC, 0x2193}, {0xFFED, 0x25A0}, {0xFFEE, 0x25CB},
};

// The other member of a symbol pair, or the character itself.
char32_t SymbolPartner(char32_t c, bool toFull) {
    for (const Pair& p : kSymbolPairs) {
        if (toFull && p.half == c) return p.full;
        if (!toFull && p.full == c) return p.half;
    }
    return c;
}

// Takes the plain letter, never the voiced one. From カ to チ plain and voiced letters alternate, so
// an even distance from U+30AB is plain: キ U+30AD is 2 away, ギ U+30AE is 3. The small ッ at U+30C3
// breaks the rhythm, hence ツテト one by one. ハ to ホ run in threes: plain, voiced, semi-voiced.
bool TakesVoicedMark(char32_t k) {
    return (k >= 0x30AB && k <= 0x30C2 && (k - 0x30AB) % 2 == 0) ||  // カ..チ
           k == 0x30C4 || k == 0x30C6 || k == 0x30C8 ||              // ツテト
           (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0) ||  // ハヒフヘホ
           k == 0x30A6;                                              // ウ
}

bool TakesSemiVoicedMark(char32_t k) { return k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0; }

// The voiced letter is the next code point except for ウ, whose neighbour U+30A7 is the small ェ.
// Call it only where TakesVoicedMark is true.
char32_t Voiced(char32_t k) { return k == 0x30A6 ? 0x30F4 : k + 1; }

// Code points of a text; bytes that are not UTF-8 are kept as 0x110000 + byte.
constexpr char32_t kRawByte = 0x110000;

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        std::size_t len = sjis::DecodeUtf8(text, pos, cp);
        if (len == 0) {
            // Only one byte is consumed, so decoding resumes at the next one: E3 81 41 gives two
            // raw entries and then A. The raw values lie above U+10FFFF, outside the ranges the
            // mappings test, which is how such bytes come through unchanged.
            out.push_back(kRawByte + static_cast<unsigned char>(text[pos]));
            ++pos;
        } else {
            out.push_back(cp);
            pos += len;
        }
    }
    return out;
}

std::string Encode(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(cps.size() * 3);
    for (char32_t cp : cps) {
        // This test must come before AppendUtf8, which would write a raw entry as a four-byte
        // sequence instead of its single byte.
        if (cp >= kRawByte) {
            out += static_cast<char>(cp - kRawByte);
        } else {
            sjis::AppendUtf8(out, cp);
        }
    }
    return out;
}

std::vector<char32_t> ToFullWidth(const std::vector<char32_t>& in) {
    std::vector<char32_t> out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c == 0x20) {
            out.push_back(0x3000);
        } else if (c >= 0x21 && c <= 0x7E) {
            out.push_back(c - 0x21 + 0xFF01);
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            char32_t k = kHalfKanaToFull[c - 0xFF61];
            // The 0 stands for the end of the text and matches neither mark.
            char32_t next = i + 1 < in.size() ? in[i + 1] : 0;
            if (next == kHalfVoiced && TakesVoicedMark(k)) {
                k = Voiced(k);
                // Skips the mark just joined to the letter; otherwise it would be written again as
                // U+309B. ｶﾞ is read as U+30AB plus the mark and gives U+30AC alone.
                ++i;
            } else if (next == kHalfSemiVoiced && TakesSemiVoicedMark(k)) {
                k += 2;
                ++i;
            }
            out.push_back(k);
        } else {
            out.push_back(SymbolPartner(c, true));
        }
    }
    return out;
}

// Half-width form of a full-width katakana or kana punctuation, 0 if none.
char32_t HalfKanaOf(char32_t k) {
    // Reverse lookup by linear scan of the same table, so the two directions cannot drift apart.
    // Results start at U+FF61, which leaves 0 free to mean no match.
    for (std::size_t j = 0; j < kHalfKanaToFull.size(); ++j)
        if (kHalfKanaToFull[j] == k) return static_cast<char32_t>(0xFF61 + j);
    return 0;
}

std::vector<char32_t> ToHalfWidth(const std::vector<char32_t>& in) {
    std::vector<char32_t> out;
    out.reserve(in.size());
    for (char32_t c : in) {
        if (c == 0x3000) {
            out.push_back(0x20);
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            out.push_back(c - 0xFF01 + 0x21);
        } else if (c == 0x3099 || c == 0x309A) {  // combining marks
            // Combining marks are not in the table, so they need this branch to become the
            // half-width marks.
            out.push_back(c == 0x3099 ? kHalfVoiced : kHalfSemiVoiced);
        } else if (char32_t h = HalfKanaOf(c)) {
            out.push_back(h);
        } else if (c == 0x30F4 || TakesVoicedMark(c - 1)) {
            // Undoes Voiced: ガ U+30AC gives the base U+30AB, written as U+FF76 and then U+FF9E.
            // The output can thus be longer than the input.
            char32_t base = c == 0x30F4 ? 0x30A6 : c - 1;
            out.push_back(HalfKanaOf(base));
            out.push_back(kHalfVoiced);
        } else if (TakesSemiVoicedMark(c - 2)) {
            out.push_back(HalfKanaOf(c - 2));
            out.push_back(kHalfSemiVoiced);
        } else {
            out.push_back(SymbolPartner(c, false));
        }
    }
    return out;
}

void ToKatakana(std::vector<char32_t>& cps) {
    for (char32_t& c : cps) {
        // The two kana blocks lie 0x60 apart: か U+304B becomes カ U+30AB. The iteration marks
        // U+309D and U+309E keep the same distance.
        if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) c += 0x60;
    }
}

void ToHiragana(std::vector<char32_t>& cps) {
    for (char32_t& c : cps) {
        // Ends at ン U+30F3. Half-width katakana lie outside the range, so they are changed only if
        // ToFullWidth ran first.
        if ((c >= 0x30A1 && c <= 0x30F3) || c == 0x30FD || c == 0x30FE) c -= 0x60;
    }
}

void ChangeCase(std::vector<char32_t>& cps, bool upper) {
    for (char32_t& c : cps) {
        if (upper) {
            // Upper and lower case are 0x20 apart in both alphabets, so this works the same before
            // or after a width change.
            if ((c >= 'a' && c <= 'z') || (c >= 0xFF41 && c <= 0xFF5A)) c -= 0x20;
        } else {
            if ((c >= 'A' && c <= 'Z') || (c >= 0xFF21 && c <= 0xFF3A)) c += 0x20;
        }
    }
}

}  // namespace

std::string HultBpLCMapString(uint32_t flags, std::string_view text) {
    const uint32_t known =
        LCMAP_LOWERCASE | LCMAP_UPPERCASE | LCMAP_HIRAGANA | LCMAP_KATAKANA | LCMAP_HALFWIDTH | LCMAP_FULLWIDTH;
    auto both = [flags](uint32_t a, uint32_t b) { return (flags & a) && (flags & b); };
    // All flag checks come before any decoding. Flags of 0 pass them, and the text then returns
    // byte for byte as it came.
    if ((flags & ~known) || both(LCMAP_HALFWIDTH, LCMAP_FULLWIDTH) || both(LCMAP_HIRAGANA, LCMAP_KATAKANA) ||
        both(LCMAP_LOWERCASE, LCMAP_UPPERCASE))
        throw std::invalid_argument("HultBpLCMapString: unsupported mapping flags " + std::to_string(flags));

    std::vector<char32_t> cps = Decode(text);
    auto mapKana = [&] {
        if (flags & LCMAP_KATAKANA) ToKatakana(cps);
        if (flags & LCMAP_HIRAGANA) ToHiragana(cps);
    };
    // ToHiragana and ToKatakana know only full-width kana, and ToHalfWidth knows no hiragana. The
    // kana step therefore has to run while the text is in its full-width form, which puts it after
    // widening but before narrowing.
    if (flags & LCMAP_FULLWIDTH) {
        cps = ToFullWidth(cps);
        mapKana();
    } else if (flags & LCMAP_HALFWIDTH) {
        mapKana();
        cps = ToHalfWidth(cps);
    } else {
        mapKana();
    }
    if (flags & (LCMAP_UPPERCASE | LCMAP_LOWERCASE)) ChangeCase(cps, (flags & LCMAP_UPPERCASE) != 0);
    return Encode(cps);
}
