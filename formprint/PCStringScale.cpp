// Text measuring for proportional layout over the print stand-in's metrics.
#include "formprint/PCStringScale.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "platform/text/LCMapString.h"
#include "platform/text/Sjis.h"
#include "platform/print/PrnText.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

// Resolution of the measuring device: one unit is 0.01 mm.
constexpr int kLogPixels = 2540;

int MulDiv(long long a, long long b, long long c) {
    if (c == 0) return -1;
    long long p = a * b;
    long long q = p / c, r = p % c;
    if (2 * std::llabs(r) >= std::llabs(c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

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
    // Whole points, as a printer font of that height would be made.
    int points = static_cast<int>(size * 0.01 * 72 / 25.4);
    em_ = MulDiv(points, kLogPixels, 72);
    font_.reset();
    if (initialized_ && em_ > 0) font_ = std::make_unique<PrnTextMetrics>(f, em_);
    cachedWidth_ = 0;
    return 1;
}

// Width of single-byte text from its characters' advances, less an overhang
// to the left of the first and right of the last character.
double CPCStringScale::HalfExtent(const std::string& half) {
    if (half.empty() || !font_) return 0;
    double width = font_->Advance(half);
    double a = font_->LeftBearing(static_cast<unsigned char>(half.front()));
    double c = font_->RightBearing(static_cast<unsigned char>(half.back()));
    if (a > 0) width -= a;
    if (c < 0) width -= c;
    return width;
}

int CPCStringScale::GetStringWidth(const char* text) {
    if (!initialized_ || !font_ || !text) return 0;
    std::string half, full;
    _GetDivideHalfCharString(text, half, full);
    return static_cast<int>(std::lround(HalfExtent(half) + font_->Advance(full)));
}

int CPCStringScale::GetStringWidth(const char* text, int width, std::string& out) {
    return _OutPutString(text, width, out);
}

int CPCStringScale::_OutPutString(const char* text, int width, std::string& out) {
    out.clear();
    if (!text || width <= 0) return 0;
    std::string t = text;
    int n = static_cast<int>(sjis::Chars(t).size());
    // Per-character estimate that a candidate must also stay within.
    auto estimate = [&](const std::string& candidate) {
        if (_CheckCharHiraKanji(candidate.c_str()) == 1) return std::max(GetStringWidth("\u3000"), size_);
        int e = GetStringWidth(" ");
        if (e < size_ && size_ < 360) e = size_ / 2;
        return e;
    };
    for (; n >= 0; --n) {
        std::string candidate = _CutString(t, n);
        int e = estimate(candidate);
        if (static_cast<long long>(n) * e >= width) continue;
        int w = GetStringWidth(candidate.c_str());
        if (w < width) {
            out = candidate;
            return w;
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
// text from it has no full-width form that maps to half width.
int CPCStringScale::_CheckCharHiraKanji(const char* text) {
    if (!text) return 0;
    std::string t = text;
    int r = 0;
    std::size_t off = 0;
    for (const auto& c : sjis::Chars(t)) {
        char32_t cp = CodeOf(c);
        if (IsHalfKana(cp) || IsKatakana(cp)) return r;
        if (IsHiragana(cp)) return 1;
        std::string rest = t.substr(off);
        r = HultBpLCMapString(LCMAP_HALFWIDTH, rest) == rest ? 1 : 0;
        off += c.text.size();
    }
    return r;
}
