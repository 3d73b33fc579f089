#pragma once
// Shift_JIS helpers. Inside the program text is UTF-8; files, forms and field
// widths see it as Windows code page 932 (iconv "CP932"). These helpers
// convert, measure, cut and order UTF-8 text by its CP932 bytes, and never
// cut a character in two.
//
// Text that CP932 cannot hold (an emoji, an accented Latin letter) or bytes
// that are not UTF-8 fail in ToCp932 with ConversionError. For measuring and
// cutting only, each such character counts kUnconvertibleWidth bytes, like a
// double-byte character; a byte that is not UTF-8 is a character of its own.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sjis {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kUnconvertibleWidth = 2;

// UTF-8 to CP932 bytes; ConversionError names the text and the character.
std::string ToCp932(std::string_view utf8);
// CP932 bytes to UTF-8; ConversionError names the position and the bytes.
std::string FromCp932(std::string_view cp932);
// True when ToCp932 would succeed.
bool IsConvertible(std::string_view utf8);

// One character of a UTF-8 text with its CP932 width.
struct Char {
    std::string_view text;    // its UTF-8 bytes (one byte for a byte that is not UTF-8)
    int width = 1;            // CP932 bytes: 1 or 2
    bool convertible = true;  // false: no CP932 form; width is then kUnconvertibleWidth
};

// Reads the well-formed UTF-8 character at byte `pos` into `cp` and returns
// its length in bytes; 0 when the bytes there are not UTF-8 (or pos is past the end).
std::size_t DecodeUtf8(std::string_view utf8, std::size_t pos, char32_t& cp);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// The character that starts at byte `pos` of `utf8`; `pos` moves past it.
// Requires pos < utf8.size().
Char NextChar(std::string_view utf8, std::size_t& pos);
// The characters view into `utf8`: keep the text alive while using them.
std::vector<Char> Chars(std::string_view utf8);

// CP932 byte length of the text.
int ByteLength(std::string_view utf8);

// Cutting by CP932 bytes. A character that does not fit wholly is left out;
// a count of 0 or below gives the empty text. Measuring and cutting look up
// each character's width in a table (ASCII needs none), never converting.
// The longest prefix of at most n bytes.
std::string LeftBytes(std::string_view text, int n);
// Its length in UTF-8 bytes.
std::size_t CutOffset(std::string_view text, int n);
// Cuts the text in place to LeftBytes(text, n).
void CutBytes(std::string& text, int n);
// The longest suffix of at most n bytes.
std::string RightBytes(std::string_view text, int n);
// At most `count` bytes from byte `start`. A start inside a double-byte
// character moves to the end of that character.
std::string MidBytes(std::string_view text, int start, int count);
// Everything from byte `start` (moved as above).
std::string MidBytes(std::string_view text, int start);

// Where a cut at CP932 byte n falls: the UTF-8 offset and CP932 byte position
// of the last character boundary at or before n. `split` is true when n lies
// inside a double-byte character; `at` is the character that begins at or
// runs across byte n (null text when n is at or past the end).
struct CutPoint {
    std::size_t offset = 0;
    int bytes = 0;
    bool split = false;
    Char at{};
};
CutPoint FindCut(std::string_view text, int n);

// Pads with `fill` to `width` CP932 bytes; a longer text is returned whole.
std::string PadRight(std::string_view text, int width, char fill = ' ');
std::string PadLeft(std::string_view text, int width, char fill = ' ');

// Byte classes of raw CP932 bytes.
bool IsLeadByte(unsigned char b);      // 0x81-0x9F, 0xE0-0xFC
bool IsTrailByte(unsigned char b);     // 0x40-0x7E, 0x80-0xFC
bool IsHalfKanaByte(unsigned char b);  // 0xA1-0xDF (half-width katakana and punctuation)

// The one text order of every table: the CP932 byte sequences compared as
// unsigned bytes (a prefix sorts first). Characters without a CP932 form sort
// after all others, among themselves by their UTF-8 bytes. Answers <0, 0, >0.
int Compare(std::string_view a, std::string_view b);
// The bytes Compare compares; sort keys of a table can be made once with it.
std::string SortKey(std::string_view utf8);

struct Less {
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
};

}  // namespace sjis
