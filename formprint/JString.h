#pragma once
// A text that is cut, trimmed and padded by its Shift_JIS byte count without
// ever splitting a double-byte character. The text itself is UTF-8; every
// position and length here counts CP932 bytes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Object.h"
#include "platform/text/Sjis.h"

// Byte classes of GetCharType.
inline constexpr int JSTR_LEAD = 1;
inline constexpr int JSTR_TRAIL = 2;
inline constexpr int JSTR_ALNUM = 4;  // single-byte letter or digit, or half-width katakana
inline constexpr int JSTR_OTHER = 8;  // anything else, also positions at or past the end

class CJString : public CObject {
    QV_DECLARE_CLASS(CJString, CObject)
public:
    CJString() = default;
    explicit CJString(std::string text) { SetText(std::move(text)); }
    void SetText(std::string text);
    const std::string& GetText() const { return text_; }
    int GetLength() const { return length_; }
    int GetCharType(int index) const;
    // The text from byte `index` when that byte starts a character; else empty.
    std::string MidFrom(int index) const;
    // The same, without copying it.
    std::string_view ViewFrom(int index) const;
    // `count` bytes from byte `index`; a double-byte character that would be
    // cut is replaced by a space and `count` becomes the bytes consumed.
    std::string MidBytes(int index, int& count) const;
    // Without leading and trailing spaces; `leadingSpaces` counts the leading ones.
    std::string Trim(int& leadingSpaces) const;
    // Mode 1 pads on the left to `width`, 2 on the right, 4 on both sides
    // (the smaller half first), 8 not at all.
    std::string Align(int mode, int width) const;

private:
    // Index of the character holding byte `index`, and that character's first byte.
    bool Locate(int index, std::size_t& ch, int& start) const;
    std::size_t Count() const { return starts_.size() - 1; }
    // Two offsets a character, not its view: a long text is laid out in
    // step with its length, and copies need no rebuilding.
    std::string text_;
    std::vector<int> starts_{0};        // CP932 byte position of each character, then the length
    std::vector<std::size_t> utf8_{0};  // UTF-8 offset of each character, then the text's size
    int length_ = 0;
};
