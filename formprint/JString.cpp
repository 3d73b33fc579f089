// Shift_JIS byte-counted cutting, trimming and padding of UTF-8 texts.
#include "formprint/JString.h"

#include <algorithm>

namespace {

bool IsAlnumOrHalfKana(const sjis::Char& c) {
    if (c.width != 1 || c.text.empty()) return false;
    auto b = static_cast<unsigned char>(c.text[0]);
    if (c.text.size() == 1) return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    char32_t cp = 0;
    return sjis::DecodeUtf8(c.text, 0, cp) == c.text.size() && cp >= 0xFF61 && cp <= 0xFF9F;
}

}  // namespace

void CJString::SetText(std::string text) {
    text_ = std::move(text);
    chars_ = sjis::Chars(text_);  // views into text_
    starts_.clear();
    utf8_.clear();
    length_ = 0;
    std::size_t off = 0;
    for (const auto& c : chars_) {
        starts_.push_back(length_);
        utf8_.push_back(off);
        length_ += c.width;
        off += c.text.size();
    }
}

bool CJString::Locate(int index, std::size_t& ch, int& start) const {
    if (index < 0 || index >= length_) return false;
    auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
    ch = static_cast<std::size_t>(it - starts_.begin()) - 1;
    start = starts_[ch];
    return true;
}

int CJString::GetCharType(int index) const {
    std::size_t ch;
    int start;
    if (!Locate(index, ch, start)) return JSTR_OTHER;
    if (chars_[ch].width == 2) return index == start ? JSTR_LEAD : JSTR_TRAIL;
    return IsAlnumOrHalfKana(chars_[ch]) ? JSTR_ALNUM : JSTR_OTHER;
}

std::string CJString::MidFrom(int index) const { return std::string(ViewFrom(index)); }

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
    while (end < chars_.size() && starts_[end] + chars_[end].width <= index + count) ++end;
    std::string out = text_.substr(utf8_[ch], (end < utf8_.size() ? utf8_[end] : text_.size()) - utf8_[ch]);
    if (end < chars_.size() && starts_[end] < index + count) {
        // The last byte would be the lead byte of a character cut in two.
        out.push_back(' ');
        count -= 1;
    }
    return out;
}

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
    if (w >= 1 && result.GetCharType(w - 1) == JSTR_LEAD && result.GetCharType(w) == JSTR_TRAIL) {
        int count = w - 2;
        return result.MidBytes(0, count);
    }
    return out;
}
