// Text measuring for proportional layout over the print stand-in's metrics.
#include "formprint/PCStringScale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <strings.h>
#include <vector>

#include "platform/text/LCMapString.h"
#include "platform/text/Sjis.h"
#include "platform/print/PrnText.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

char32_t CodeOf(const sjis::Char& c) {
    char32_t cp = 0;
    return sjis::DecodeUtf8(c.text, 0, cp) ? cp : 0xFFFD;
}

bool IsHalfKana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }
bool IsKatakana(char32_t c) { return c >= 0x30A0 && c <= 0x30FF; }
bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }

}  // namespace

CPCStringScale& CPCStringScale::GetInstance() {
    static CPCStringScale instance;
    return instance;
}

CPCStringScale::CPCStringScale() = default;
CPCStringScale::~CPCStringScale() { Uninitialize(); }

int CPCStringScale::Initialize(const char* printer, const char* port) {
    std::string p = printer ? printer : "", o = port ? port : "";
    bool given = !p.empty() && !o.empty();
    if (initialized_ && ((p.empty() && o.empty()) || (SameIgnoringCase(p, printer_) && SameIgnoringCase(o, port_))))
        return 1;
    if (!PrnTextMetrics::Available()) return 0;
    initialized_ = true;
    printer_ = given ? p : std::string();
    port_ = given ? o : std::string();
    face_.clear();
    size_ = charset_ = em_ = 0;
    font_.reset();
    cachedWidth_ = 0;
    cachedText_.clear();
    return 1;
}

void CPCStringScale::Uninitialize() {
    initialized_ = false;
    font_.reset();
    face_.clear();
    size_ = charset_ = em_ = 0;
    cachedWidth_ = 0;
}

int CPCStringScale::SetFont(const char* face, int size, int charset) {
    std::string f = face ? face : "";
    if (!face_.empty() && SameIgnoringCase(face_, f) && size == size_ && charset == charset_ && (font_ || !initialized_))
        return 1;
    face_ = f;
    size_ = size;
    charset_ = charset;
    // The exact height the page draws the text at (one device unit is
    // 0.01 mm), not whole points: measured smaller than drawn, a shrunk
    // text would run past its field, and below one point not be drawn.
    em_ = size;
    font_.reset();
    if (initialized_ && em_ > 0) font_ = std::make_unique<PrnTextMetrics>(f, em_);
    cachedWidth_ = 0;
    return 1;
}

// The text is measured whole, as the page draws it: letters and kana set
// apart would lose the kerning and ligatures between them, and could each be
// given another fallback font than the page gives them together.
int CPCStringScale::GetStringWidth(const char* text) {
    if (!initialized_ || !font_ || !text) return 0;
    return static_cast<int>(std::lround(font_->Width(text)));
}

// Rounded, a text whose advance passes the limit by half a unit is too wide.
int CPCStringScale::GetStringWidthUpTo(std::string_view text, int limit, Within within) {
    if (!initialized_ || !font_) return 0;
    const auto extent = within == Within::Drawn ? PrnTextMetrics::Extent::Drawn : PrnTextMetrics::Extent::Advance;
    return static_cast<int>(std::lround(std::min<double>(font_->Width(text, limit + 0.5, extent), INT_MAX)));
}

int CPCStringScale::GetStringWidth(const char* text, int width, std::string& out) {
    if (text) return _OutPutString(text, width, out);
    out.clear();
    return 0;
}

int CPCStringScale::GetStringWidth(std::string_view text, int width, std::string& out, Within within) {
    return _OutPutString(text, width, out, within);
}

// The hiragana-or-kanji answer (_CheckCharHiraKanji) of every leading part of
// a text, each in constant time after one pass over the text: the answer
// depends only on the first kana or hiragana and on which characters keep
// their form under the half-width mapping (a mapping of one character at a
// time). Only the first `limit` characters are looked at.
class CPCStringScale::Prefixes {
public:
    explicit Prefixes(std::string_view text, int limit = INT_MAX) : text_(text) {
        std::size_t pos = 0;
        while (pos < text.size() && static_cast<int>(starts_.size()) < limit) {
            std::size_t start = pos;
            sjis::Char c = sjis::NextChar(text, pos);
            if (first_ < 0) {
                char32_t cp = CodeOf(c);
                bool hiragana = IsHiragana(cp);
                if (hiragana || IsHalfKana(cp) || IsKatakana(cp)) {
                    first_ = static_cast<int>(starts_.size());
                    firstHiragana_ = hiragana;
                }
            }
            starts_.push_back(start);
        }
        starts_.push_back(pos);
    }
    // Characters looked at.
    int Count() const { return static_cast<int>(starts_.size()) - 1; }
    std::string_view Leading(int m) const { return text_.substr(0, starts_[static_cast<std::size_t>(m)]); }
    std::string_view Char(int i) const {
        return text_.substr(starts_[static_cast<std::size_t>(i)],
                            starts_[static_cast<std::size_t>(i) + 1] - starts_[static_cast<std::size_t>(i)]);
    }

    // _CheckCharHiraKanji of the first m characters.
    int HiraKanji(int m) {
        if (first_ >= 0 && first_ < m) {
            if (firstHiragana_) return 1;
            if (first_ == 0) return 0;
            return FirstChangingFrom(first_ - 1) >= m ? 1 : 0;
        }
        return m > 0 && Keeps(m - 1) ? 1 : 0;
    }

private:
    bool Keeps(int i) const {
        std::string_view c = Char(i);
        return HultBpLCMapString(LCMAP_HALFWIDTH, c) == c;
    }
    int FirstChangingFrom(int from) {
        if (changing_ < 0) {
            int n = static_cast<int>(starts_.size()) - 1;
            changing_ = from;
            while (changing_ < n && Keeps(changing_)) ++changing_;
        }
        return changing_;
    }

    std::string_view text_;
    std::vector<std::size_t> starts_;  // byte offset of each character, then the end
    int first_ = -1;                   // the first kana or hiragana
    bool firstHiragana_ = false;
    int changing_ = -1;  // the first character from first_ - 1 on that the mapping changes
};

// The longest leading part, counted in characters from the whole text down,
// whose width is at most `width` and which a per-character estimate also
// keeps within it. Only the estimate passes parts over unmeasured: it holds
// for every face, where a sum of the characters' own widths does not (a
// ligature or kerning draws a text narrower than its characters).
int CPCStringScale::_OutPutString(std::string_view text, int width, std::string& out, Within within) {
    out.clear();
    if (width <= 0) return 0;
    const int hiraKanji = std::max(GetStringWidth("\u3000"), size_);
    int other = GetStringWidth(" ");
    if (other < size_ && size_ < 360) other = size_ / 2;
    const int least = std::min(hiraKanji, other);
    // More characters than this never pass the estimate.
    const int most = least > 0 ? width / least : INT_MAX;
    Prefixes parts(text, most == INT_MAX ? most : most + 1);
    const int count = std::min(parts.Count(), most);
    for (int n = count; n >= 0; --n) {
        int e = parts.HiraKanji(n) == 1 ? hiraKanji : other;
        if (static_cast<long long>(n) * e > width) continue;
        std::string candidate(parts.Leading(n));
        int w = GetStringWidthUpTo(candidate, width, within);
        // A text exactly as wide as the field fits: it is drawn at the size
        // it was measured at.
        if (w <= width) {
            out = std::move(candidate);
            return within == Within::Drawn ? w : GetStringWidth(out.c_str());
        }
    }
    return 0;
}

int CPCStringScale::GetCharWidthA(const char* text) {
    std::string t = text ? text : "";
    if (cachedWidth_ == 0 || cachedText_ != t) {
        cachedText_ = t;
        cachedWidth_ = GetStringWidth(t.c_str());
    }
    return cachedWidth_;
}

int CPCStringScale::GetMojisuCount(const char* text) {
    if (!text) return 0;
    int units = 0;
    for (const auto& c : sjis::Chars(text)) units += CodeOf(c) >= 0x10000 ? 2 : 1;
    return units;
}

int CPCStringScale::LeftCutByMojisu(const char* text, int n, std::string& out) {
    std::string t = text ? text : "";
    out = t.substr(_CutString(t, n).size());
    return 1;
}

std::string CPCStringScale::_CutString(const std::string& text, int n) {
    if (n <= 0) return "";
    std::size_t end = 0;
    for (const auto& c : sjis::Chars(text)) {
        if (n-- <= 0) break;
        end += c.text.size();
    }
    return text.substr(0, end);
}

void CPCStringScale::_GetDivideHalfCharString(const char* text, std::string& half, std::string& full) {
    half.clear();
    full.clear();
    if (!text) return;
    for (const auto& c : sjis::Chars(text)) {
        if (c.text.size() == 1 && static_cast<unsigned char>(c.text[0]) < 0x80)
            half += c.text;
        else
            full += c.text;
    }
}

// Half-width or full-width katakana end the walk with what was found so far;
// hiragana means yes; any other character counts as yes when the rest of the
// text from it has no full-width form that maps to half width. So the answer
// rests on the first kana or hiragana and on whether the characters from the
// one before it (or the last) keep their form: one pass that keeps nothing.
int CPCStringScale::_CheckCharHiraKanji(const char* text) {
    if (!text) return 0;
    const std::string_view t(text);
    auto keeps = [](std::string_view c) { return HultBpLCMapString(LCMAP_HALFWIDTH, c) == c; };
    std::string_view previous;
    bool afterKana = false;  // a kana came first: every character from the one before it must keep
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t start = pos;
        const sjis::Char c = sjis::NextChar(t, pos);
        const std::string_view ch = t.substr(start, pos - start);
        if (!afterKana) {
            const char32_t cp = CodeOf(c);
            if (IsHiragana(cp)) return 1;
            if (IsHalfKana(cp) || IsKatakana(cp)) {
                if (previous.empty() || !keeps(previous)) return 0;
                afterKana = true;
            }
        }
        if (afterKana && !keeps(ch)) return 0;
        previous = ch;
    }
    return afterKana || (!previous.empty() && keeps(previous)) ? 1 : 0;
}
