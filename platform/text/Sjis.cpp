// Shift_JIS (CP932) conversion, measuring, cutting, padding and ordering of UTF-8 text.
#include "platform/text/Sjis.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace sjis {
namespace {

// One iconv descriptor per direction and thread (iconv_t keeps state).
class Converter {
public:
    // If opening fails the constructor throws, so the destructor never sees the invalid
    // descriptor. The thread_local instance then stays uninitialized and the next call tries
    // again.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    // The object owns m_cd; a copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in` into `out`. On failure returns false and sets
    // `failedAt` to the input offset of the first byte not converted.
    bool Run(std::string_view in, std::string& out, std::size_t& failedAt) {
        // Returns the descriptor to its initial state, since an earlier run may have stopped in
        // the middle of a text.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Three output bytes per input byte cover a half-width katakana, one byte in CP932 and
        // three in UTF-8. Empty input skips the loop and gives an empty result and true.
        out.assign(in.size() * 3 + 16, '\0');
        // iconv takes a non-const pointer but only reads the input.
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        while (srcLeft > 0) {
            if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) continue;
            // Output full: what is written so far is kept and the buffer doubled. The resize may
            // move the buffer, so dst is set again from the count of used bytes.
            if (errno == E2BIG) {
                std::size_t used = out.size() - dstLeft;
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = out.size() - used;
                continue;
            }
            // Reached for an invalid, unconvertible or incomplete sequence. iconv leaves src at
            // its start, so the consumed count is its offset. The output is trimmed to the part
            // converted before it, which FromCp932 shows in its message.
            failedAt = in.size() - srcLeft;
            out.resize(out.size() - dstLeft);
            return false;
        }
        out.resize(out.size() - dstLeft);
        return true;
    }

private:
    iconv_t m_cd;
};

Converter& ToConverter() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter& FromConverter() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

bool IsCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `pos`, or 0 when it is not one.
std::size_t SequenceLength(std::string_view s, std::size_t pos, char32_t& cp) {
    // The cast keeps bytes from 0x80 up from turning negative in the comparisons. The caller must
    // ensure pos < s.size(), since byte 0 is read without a check.
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    unsigned char b0 = at(0);
    std::size_t left = s.size() - pos;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF are continuation
    // bytes; these fall through to the final 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left < 2 || !IsCont(at(1))) return 0;
        cp = (char32_t(b0 & 0x1F) << 6) | (at(1) & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        // The length test stands first so that the short circuit stops reads past the end. cp is
        // written only once the sequence has passed its tests.
        if (left < 3 || !IsCont(at(1)) || !IsCont(at(2))) return 0;
        if (b0 == 0xE0 && at(1) < 0xA0) return 0;  // overlong
        if (b0 == 0xED && at(1) > 0x9F) return 0;  // surrogate
        // For あ, E3 81 82: 3 << 12 is 0x3000, 1 << 6 is 0x40 and the last byte adds 2, giving
        // U+3042.
        cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(at(1) & 0x3F) << 6) | (at(2) & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !IsCont(at(1)) || !IsCont(at(2)) || !IsCont(at(3))) return 0;
        if (b0 == 0xF0 && at(1) < 0x90) return 0;  // overlong
        if (b0 == 0xF4 && at(1) > 0x8F) return 0;  // above U+10FFFF
        cp = (char32_t(b0 & 0x07) << 18) | (char32_t(at(1) & 0x3F) << 12) |
             (char32_t(at(2) & 0x3F) << 6) | (at(3) & 0x3F);
        return 4;
    }
    return 0;
}

// The CP932 form of every character of the Basic Multilingual Plane, asked
// of the converter once per character and kept: 0 not asked yet; otherwise
// kKnown, the width (0 for none) at bit 16 and the bytes in the low 16 bits.
// CP932 has no character above U+FFFF.
constexpr uint32_t kKnown = 1u << 31;
// Shared by all threads and zero at start, which reads as not asked yet.
std::atomic<uint32_t> g_forms[0x10000];

// Requires cp <= 0xFFFF, as cp is the index; EncodedChar and WidthAt test this first. Relaxed
// order is enough because each entry is complete in itself: two threads that meet on a new
// character both work out and store the same value.
uint32_t FormOf(char32_t cp) {
    uint32_t form = g_forms[cp].load(std::memory_order_relaxed);
    if (form) return form;
    std::string utf8;
    AppendUtf8(utf8, cp);
    std::string enc;
    std::size_t failedAt = 0;
    // Set before the outcome is known, so a character without a CP932 form is remembered too, with
    // width 0, and not converted again.
    form = kKnown;
    if (ToConverter().Run(utf8, enc, failedAt) && !enc.empty() && enc.size() <= 2) {
        form |= static_cast<uint32_t>(enc.size()) << 16;
        // Shifts the bytes in from the right and keeps the upper half. For あ, 82 A0: 0x80020000
        // becomes 0x80020082 and then 0x800282A0.
        for (unsigned char b : enc) form = (form & ~0xFFFFu) | (((form & 0xFFu) << 8) | b);
    }
    g_forms[cp].store(form, std::memory_order_relaxed);
    return form;
}

// CP932 bytes of one well-formed character: 1 or 2, or 0 when it has none.
int EncodedChar(char32_t cp, char out[2]) {
    // ASCII and half-width katakana are worked out without the table or the converter. For ｱ
    // U+FF71 the second branch gives 0xFF71 - 0xFF61 + 0xA1 = 0xB1.
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp >= 0xFF61 && cp <= 0xFF9F) {  // half-width katakana
        out[0] = static_cast<char>(cp - 0xFF61 + 0xA1);
        return 1;
    }
    if (cp > 0xFFFF) return 0;
    const uint32_t form = FormOf(cp);
    // The mask drops kKnown, which after the shift still stands at bit 15.
    const int width = static_cast<int>((form >> 16) & 3);
    if (width == 1) out[0] = static_cast<char>(form & 0xFF);
    if (width == 2) {
        out[0] = static_cast<char>((form >> 8) & 0xFF);
        out[1] = static_cast<char>(form & 0xFF);
    }
    return width;
}

// The CP932 width of the character at `pos` (as NextChar counts it); `pos`
// moves past it.
int WidthAt(std::string_view utf8, std::size_t& pos) {
    // Must give the same widths as NextChar, because ByteLength and CutOffset measure with this
    // one while FindCut and RightBytes use NextChar.
    char32_t cp = 0;
    const std::size_t len = SequenceLength(utf8, pos, cp);
    if (len == 0) {
        ++pos;
        return kUnconvertibleWidth;
    }
    pos += len;
    if (cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F)) return 1;
    if (cp > 0xFFFF) return kUnconvertibleWidth;
    const int width = static_cast<int>((FormOf(cp) >> 16) & 3);
    return width ? width : kUnconvertibleWidth;
}

std::string Hex(unsigned char b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// The text for a message: bytes that are not UTF-8 written as \xNN.
std::string Printable(std::string_view utf8) {
    std::string out;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        std::size_t len = SequenceLength(utf8, pos, cp);
        if (len == 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(utf8[pos]));
            out += buf;
            ++pos;
        } else {
            out.append(utf8.substr(pos, len));
            pos += len;
        }
    }
    return out;
}

}  // namespace

// Adds the bounds check that SequenceLength leaves to its caller. On 0, cp keeps its old value.
std::size_t DecodeUtf8(std::string_view utf8, std::size_t pos, char32_t& cp) {
    return pos < utf8.size() ? SequenceLength(utf8, pos, cp) : 0;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Example: U+30AB gives 0xE0 | 3 = E3, 0x80 | 2 = 82 and 0x80 | 0x2B = AB.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

Char NextChar(std::string_view utf8, std::size_t& pos) {
    char32_t cp = 0;
    std::size_t len = SequenceLength(utf8, pos, cp);
    Char c;
    if (len == 0) {
        // The view covers just the one bad byte. pos moves on in this case too, so loops over
        // NextChar come to an end.
        c.text = utf8.substr(pos, 1);
        c.width = kUnconvertibleWidth;
        c.convertible = false;
        ++pos;
        return c;
    }
    c.text = utf8.substr(pos, len);
    pos += len;
    // Only the width is used here; the bytes are dropped.
    char enc[2];
    int w = EncodedChar(cp, enc);
    if (w == 0) {
        c.width = kUnconvertibleWidth;
        c.convertible = false;
    } else {
        c.width = w;
    }
    return c;
}

std::vector<Char> Chars(std::string_view utf8) {
    std::vector<Char> out;
    // A character takes at least one byte, so this reserve is never exceeded.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) out.push_back(NextChar(utf8, pos));
    return out;
}

std::string ToCp932(std::string_view utf8) {
    std::string out;
    std::size_t failedAt = 0;
    if (ToConverter().Run(utf8, out, failedAt)) return out;
    char32_t cp = 0;
    // The converter says only where it stopped. Decoding at that offset tells the two failures
    // apart: 0 means the bytes are not UTF-8, otherwise the character is valid but has no CP932
    // form.
    std::size_t len = failedAt < utf8.size() ? SequenceLength(utf8, failedAt, cp) : 0;
    if (len == 0) {
        std::string byte = failedAt < utf8.size() ? Hex(static_cast<unsigned char>(utf8[failedAt])) : "";
        throw ConversionError("UTF-8 として読めないバイト " + byte + " があるため Shift_JIS に変換できません: 「" +
                              Printable(utf8) + "」");
    }
    char code[16];
    // Pads to at least four digits and grows beyond them: U+00E9, U+1F600.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    throw ConversionError("Shift_JIS に変換できない文字「" + std::string(utf8.substr(failedAt, len)) + "」(" + code +
                          ") があります: 「" + Printable(utf8) + "」");
}

std::string FromCp932(std::string_view cp932) {
    std::string out;
    std::size_t failedAt = 0;
    if (FromConverter().Run(cp932, out, failedAt)) return out;
    std::string bytes;
    // Shows at most two bytes, the longest a CP932 character can be, and fewer at the end of the
    // input.
    for (std::size_t i = failedAt; i < cp932.size() && i < failedAt + 2; ++i)
        bytes += (bytes.empty() ? "" : " ") + Hex(static_cast<unsigned char>(cp932[i]));
    throw ConversionError("Shift_JIS として読めないバイト " + bytes + " があります (" +
                          std::to_string(failedAt) + " バイト目): 「" + out + "…」");
}

// Runs the full conversion and drops the result, so it costs as much as ToCp932.
bool IsConvertible(std::string_view utf8) {
    std::string out;
    std::size_t failedAt = 0;
    return ToConverter().Run(utf8, out, failedAt);
}

// Never throws for text CP932 cannot hold. "a" and an emoji measure 1 + 2 = 3, though ToCp932
// refuses the same text.
int ByteLength(std::string_view utf8) {
    int n = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            ++n;
            ++pos;
        } else {
            n += WidthAt(utf8, pos);
        }
    }
    return n;
}

std::size_t CutOffset(std::string_view text, int n) {
    if (n <= 0) return 0;
    // ASCII runs count a byte a character.
    std::size_t pos = 0;
    // n is positive here, so the cast keeps its value. Within this bound one ASCII character is
    // one byte in both encodings, and pos serves as both offset and count.
    const std::size_t asciiEnd = std::min(text.size(), static_cast<std::size_t>(n));
    while (pos < asciiEnd && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
    int bytes = static_cast<int>(pos);
    while (pos < text.size()) {
        // next runs ahead and pos follows only if the character fits, so the result stays on a
        // character boundary. "abあい" with n = 5: pos is 2 after the ASCII run, あ brings bytes to 4
        // and pos to 5, い would make 6, so the result is 5.
        std::size_t next = pos;
        const int width = static_cast<unsigned char>(text[pos]) < 0x80 ? (++next, 1) : WidthAt(text, next);
        if (bytes + width > n) break;
        bytes += width;
        pos = next;
    }
    return pos;
}

// CutOffset never exceeds the text's size, so the resize can only shorten it.
void CutBytes(std::string& text, int n) { text.resize(CutOffset(text, n)); }

CutPoint FindCut(std::string_view text, int n) {
    CutPoint cut;
    for (std::size_t pos = 0; pos < text.size();) {
        Char c = NextChar(text, pos);
        if (cut.bytes + c.width > n) {
            // "aあb" with n = 2: "a" gives bytes 1 and offset 1, あ would reach 3, so split is true.
            // With n = 3 the loop stops at "b" with bytes equal to n and split false. cut.at views
            // into text, which must outlive it.
            cut.split = cut.bytes < n;
            cut.at = c;
            break;
        }
        cut.bytes += c.width;
        cut.offset = pos;
    }
    return cut;
}

std::string LeftBytes(std::string_view text, int n) { return std::string(text.substr(0, CutOffset(text, n))); }

std::string RightBytes(std::string_view text, int n) {
    if (n <= 0) return {};
    // Character boundaries are found going forward, so the text is split first and the widths are
    // then added up from the end.
    std::vector<Char> chars = Chars(text);
    int taken = 0;
    std::size_t i = chars.size();
    while (i > 0 && taken + chars[i - 1].width <= n) taken += chars[--i].width;
    // Nothing fitted, as for "あ" with n = 1, or the text is empty. chars[i] below would then be
    // past the end.
    if (i == chars.size()) return {};
    // The pointer difference is valid because each Char views into text itself, not into a copy.
    std::size_t offset = static_cast<std::size_t>(chars[i].text.data() - text.data());
    return std::string(text.substr(offset));
}

std::string MidBytes(std::string_view text, int start) {
    if (start < 0) start = 0;
    CutPoint from = FindCut(text, start);
    std::size_t offset = from.offset;
    // "aあb" from byte 2: the cut lies inside あ at offset 1, its 3 bytes are skipped and "b"
    // remains. A start past the end leaves the offset at the text's size and gives an empty
    // result.
    if (from.split) offset += from.at.text.size();
    return std::string(text.substr(offset));
}

std::string MidBytes(std::string_view text, int start, int count) {
    if (count <= 0) return {};
    // count is measured from the moved start, not from the one asked for.
    std::string rest = MidBytes(text, start);
    return LeftBytes(rest, count);
}

std::string PadRight(std::string_view text, int width, char fill) {
    std::string out(text);
    // Missing width is counted in CP932 bytes and each fill char is taken as one: "あ" padded to 5
    // gets three.
    int len = ByteLength(text);
    if (len < width) out.append(static_cast<std::size_t>(width - len), fill);
    return out;
}

std::string PadLeft(std::string_view text, int width, char fill) {
    int len = ByteLength(text);
    std::string out;
    if (len < width) out.assign(static_cast<std::size_t>(width - len), fill);
    out.append(text);
    return out;
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Trail bytes overlap ASCII, lead bytes and half-width katakana: the second byte of 表, 95 5C, is
// also the backslash. A byte's role is therefore known only by scanning from the start of the
// text.
bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

bool IsHalfKanaByte(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

std::string SortKey(std::string_view utf8) {
    std::string key;
    key.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            key += utf8[pos++];
            continue;
        }
        std::size_t start = pos;
        char32_t cp = 0;
        std::size_t len = SequenceLength(utf8, pos, cp);
        char enc[2];
        // Bytes that are not UTF-8 leave cp at 0, so len is tested first; otherwise they would be
        // encoded as a NUL character.
        int w = len ? EncodedChar(cp, enc) : 0;
        if (w > 0) {
            key.append(enc, static_cast<std::size_t>(w));
            pos += len;
        } else {
            // 0xFF never occurs in CP932 nor in UTF-8: it sorts these last.
            pos += len ? len : 1;
            // The marker is followed by the original UTF-8 bytes: U+1F600 gives FF F0 9F 98 80.
            key += '\xFF';
            key.append(utf8.substr(start, pos - start));
        }
    }
    return key;
}

int Compare(std::string_view a, std::string_view b) {
    auto ascii = [](std::string_view s) {
        for (unsigned char c : s)
            if (c >= 0x80) return false;
        return true;
    };
    int r = 0;
    // ASCII text is its own sort key, so this path gives the order of SortKey without building two
    // strings.
    if (ascii(a) && ascii(b)) {
        r = a.compare(b);
    } else {
        r = std::string_view(SortKey(a)).compare(SortKey(b));
    }
    // compare promises only the sign of its result; this narrows it to -1, 0 or 1.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace sjis
