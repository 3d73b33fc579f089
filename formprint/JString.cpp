// Shift_JIS byte-counted cutting, trimming and padding of UTF-8 texts.
#include "formprint/JString.h"

#include <algorithm>

namespace {

// Width 1 alone does not tell half-width katakana from other single-byte characters, so longer
// UTF-8 sequences are decoded and must be used up whole. U+FF61 to U+FF9F are three bytes each in
// UTF-8 but one in Shift_JIS.
bool IsAlnumOrHalfKana(std::string_view c, int width) {
    if (width != 1 || c.empty()) return false;
    auto b = static_cast<unsigned char>(c[0]);
    if (c.size() == 1) return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    char32_t cp = 0;
    return sjis::DecodeUtf8(c, 0, cp) == c.size() && cp >= 0xFF61 && cp <= 0xFF9F;
}

}  // namespace

// Both vectors get one entry per character after the first 0, so their last entries are the
// totals. A text of A and one double-byte kana gives starts_ 0, 1, 3 and utf8_ 0, 1, 4.
void CJString::SetText(std::string text) {
    text_ = std::move(text);
    starts_.assign(1, 0);
    utf8_.assign(1, 0);
    length_ = 0;
    for (std::size_t pos = 0; pos < text_.size();) {
        length_ += sjis::NextChar(text_, pos).width;
        starts_.push_back(length_);
        utf8_.push_back(pos);
    }
}

bool CJString::Locate(int index, std::size_t& ch, int& start) const {
    if (index < 0 || index >= length_) return false;
    // The final entry is the length, not a character, so the search leaves it out. With starts_ 0,
    // 1, 3 and index 2, the search ends behind the 1, and one step back gives character 1.
    auto it = std::upper_bound(starts_.begin(), starts_.end() - 1, index);
    ch = static_cast<std::size_t>(it - starts_.begin()) - 1;
    start = starts_[ch];
    return true;
}

int CJString::GetCharType(int index) const {
    std::size_t ch;
    int start;
    if (!Locate(index, ch, start)) return JSTR_OTHER;
    const int width = starts_[ch + 1] - start;
    if (width == 2) return index == start ? JSTR_LEAD : JSTR_TRAIL;
    const std::string_view c = std::string_view(text_).substr(utf8_[ch], utf8_[ch + 1] - utf8_[ch]);
    return IsAlnumOrHalfKana(c, width) ? JSTR_ALNUM : JSTR_OTHER;
}

std::string CJString::MidFrom(int index) const { return std::string(ViewFrom(index)); }

// The view points into text_, so it must not be used after SetText or after this object is gone.
std::string_view CJString::ViewFrom(int index) const {
    std::size_t ch;
    int start;
    if (!Locate(index, ch, start) || start != index) return {};
    return std::string_view(text_).substr(utf8_[ch]);
}

std::string CJString::MidBytes(int index, int& count) const {
    if (index < 0) index = 0;
    if (count <= 0) {
        count = 0;
        return "";
    }
    if (index > length_) return "";
    if (index == length_) {
        count = 0;
        return "";
    }
    std::size_t ch;
    int start;
    Locate(index, ch, start);
    if (start != index) {
        count = 0;
        return "";
    }
    if (index + count >= length_) {
        count = length_ - index;
        return text_.substr(utf8_[ch]);
    }
    // Characters wholly inside [index, index + count).
    std::size_t end = ch;
    while (end < Count() && starts_[end + 1] <= index + count) ++end;
    std::string out = text_.substr(utf8_[ch], utf8_[end] - utf8_[ch]);
    // With A and a double-byte kana, 2 bytes from 0 give A and a space, and count becomes 1, so
    // the caller goes on at the kana's lead byte.
    if (end < Count() && starts_[end] < index + count) {
        // The last byte would be the lead byte of a character cut in two.
        out.push_back(' ');
        count -= 1;
    }
    return out;
}

// Here ' ' is the one-byte space; a full-width space stays. A text of nothing but spaces comes
// back unchanged with leadingSpaces 0.
std::string CJString::Trim(int& leadingSpaces) const {
    leadingSpaces = 0;
    std::size_t first = text_.find_first_not_of(' ');
    if (first == std::string::npos) return text_;
    std::size_t last = text_.find_last_not_of(' ');
    leadingSpaces = static_cast<int>(first);
    return text_.substr(first, last - first + 1);
}

std::string CJString::Align(int mode, int width) const {
    int n = length_;
    std::string out = text_;
    if (n < width) {
        int gap = width - n;
        switch (mode) {
        case 1: out = std::string(gap, ' ') + text_; break;
        case 2: out = text_ + std::string(gap, ' '); break;
        case 4: out = std::string(gap / 2, ' ') + text_ + std::string(gap - gap / 2, ' '); break;
        default: break;
        }
    }
    int w = mode == 8 ? std::min(width, n) : width;
    CJString result(out);
    // A text padded to w has no byte at w, so this holds just for a text longer than w with a
    // double-byte character across the boundary.
    if (w >= 1 && result.GetCharType(w - 1) == JSTR_LEAD && result.GetCharType(w) == JSTR_TRAIL) {
        int count = w - 2;
        return result.MidBytes(0, count);
    }
    return out;
}
