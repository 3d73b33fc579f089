// Text fitting: one stored value of a data field becomes string elements, one
// per text line, with field rule lines and a shaded background; the text is
// cut or shrunk to the field and aligned in it, horizontally or vertically.
#include "formprint/PCFieldChar.h"

#include <algorithm>
#include <climits>

#include "formprint/JString.h"
#include "formprint/PCKeywords.h"
#include "formprint/PCShrink.h"
#include "formprint/PCStringScale.h"
#include "platform/settings/HultMaskMode.h"
#include "platform/print/PrnText.h"
#include "platform/text/Sjis.h"

namespace {

// Font heights beyond this (20 cm) are taken as this.
constexpr int kMaxFontHeight = 20000;

int Len(std::string_view s) { return sjis::ByteLength(s); }

bool All(int bits, int mask) { return (bits & mask) == mask; }

// Hatch and shade of the text's background, from the field's brush bits.
bool StringBrush(int bits, int& style, int& shade) {
    style = -2, shade = 0;
    const int hatchBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20}, hatchStyles[] = {3, 4, 5, 2, 0, 1};
    for (int i = 0; i < 6; ++i)
        if (bits & hatchBits[i]) {
            style = hatchStyles[i];
            break;
        }
    if (All(bits, 0x2000200)) shade = 100;
    else if (All(bits, 0x2000040)) shade = 15;
    else if (All(bits, 0x2000080)) shade = 10;
    else if (All(bits, 0x2000100)) shade = 5;
    else if (bits & 0x2000000) shade = 20;
    else if (bits & 0x40) shade = 75;
    else if (bits & 0x80) shade = 50;
    else if (bits & 0x100) shade = 25;
    return style != -2 || shade != 0;
}

// Hatch and shade of the field's box.
bool BoxBrush(int bits, int& style, int& shade) {
    style = -2, shade = 0;
    const int hatchBits[] = {0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000}, hatchStyles[] = {3, 4, 5, 2, 0, 1};
    for (int i = 0; i < 6; ++i)
        if (bits & hatchBits[i]) {
            style = hatchStyles[i];
            break;
        }
    if (All(bits, 0x1080000)) shade = 5;
    else if (All(bits, 0x1040000)) shade = 10;
    else if (All(bits, 0x1020000)) shade = 15;
    else if (All(bits, 0x1010000)) shade = 20;
    else if (bits & 0x8000) shade = 75;
    else if (bits & 0x10000) shade = 50;
    else if (bits & 0x20000) shade = 25;
    else if (All(bits, 0x1100000)) shade = 100;
    return style != -2 || shade != 0;
}

CPrnBrush MakeBrush(int style, int shade, PrnColor color) {
    CPrnBrush b;
    b.PutStyle(style);
    b.PutShade(shade);
    b.PutColor(color);
    return b;
}

// `text` repeated until it holds at least `n` bytes.
std::string Repeat(const std::string& text, int n) {
    std::string out;
    if (text.empty()) return out;
    while (Len(out) < n) out += text;
    return out;
}

// The first `n` bytes of the text, never splitting a character.
std::string Cut(const std::string& text, int n) {
    int count = n;
    return CJString(text).MidBytes(0, count);
}

// Pieces of `piece` bytes; a piece shorter than that goes through `lastPiece`.
template <typename F>
std::string Pieces(const std::string& text, int piece, F lastPiece) {
    CJString j(text);
    std::string out;
    int pos = 0;
    while (pos < j.GetLength()) {
        int c = piece;
        std::string part = j.MidBytes(pos, c);
        if (c <= 0) {  // a character wider than a piece: it can never be placed
            pos += 2;
            continue;
        }
        out += Len(part) < piece ? lastPiece(part) : part;
        pos += c;
    }
    return out;
}

bool OneCharacter(std::string_view text) {
    if (text.empty()) return false;
    std::size_t at = 0;
    sjis::NextChar(text, at);
    return at == text.size();
}

int Clamp(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A marked value of a proportional field that shrinks, cut into lines as the
// field's lines take it: the top mark at the start of the first line, the
// bottom mark at the end of the last, and the value between them in pieces
// cut by measured width, as a proportional line is cut, never narrower than
// one character.
struct MarkedLines {
    struct Line {
        std::size_t start = 0, length = 0;  // the piece of the value
        int width = 0;                      // its measured width
        long long at = 0;                   // where it starts along the line
    };
    std::vector<Line> lines;
    int topWidth = 0, bottomWidth = 0;
    bool complete = false;  // the last line holds the end of the value and the bottom mark
    bool inside = true;     // no piece or mark passes the field's end
    bool Fits() const { return complete && inside; }
};

// At most `limit` lines, in the font selected in the scale; the last line's
// piece is aligned between the marks by the alignment mode.
MarkedLines CutMarked(CPCStringScale& scale, const std::string& top, std::string_view value,
                      const std::string& bottom, int along, int mode, int limit) {
    MarkedLines m;
    m.topWidth = scale.GetStringWidth(top.c_str());
    m.bottomWidth = scale.GetStringWidth(bottom.c_str());
    std::string_view rest = value;
    std::string cut;
    for (int i = 0; i < limit; ++i) {
        MarkedLines::Line line;
        line.start = value.size() - rest.size();
        line.at = i == 0 ? m.topWidth : 0;
        const int room = Clamp(along - line.at);
        int w = scale.GetStringWidth(rest, room, cut);
        bool last = rest.empty();
        if (!last && cut.size() == rest.size()) {
            // The rest fits the line: with the bottom mark after it, or all
            // but what goes on to the next line with the mark.
            last = 1LL * w + m.bottomWidth <= room;
            if (!last) w = scale.GetStringWidth(rest, Clamp(1LL * room - m.bottomWidth), cut);
        }
        if (!last && cut.empty()) {
            std::size_t end = 0;
            sjis::NextChar(rest, end);
            cut = std::string(rest.substr(0, end));
            w = scale.GetStringWidth(cut.c_str());
            if (w > room) m.inside = false;
        }
        line.length = last ? rest.size() : cut.size();
        line.width = line.length > 0 ? w : 0;
        if (last) {
            const long long gap = along - m.bottomWidth - line.at - line.width;
            if (gap < 0)
                m.inside = false;
            else if (mode == 1)
                line.at += gap;
            else if (mode == 4)
                line.at += gap / 2;
            m.lines.push_back(line);
            m.complete = true;
            return m;
        }
        m.lines.push_back(line);
        rest.remove_prefix(line.length);
    }
    return m;
}

}  // namespace

int CPCFieldChar::_getarrangemode() const {
    switch (arrangement_.cur.arrangement) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    case 3: return 8;
    default: return kind_ == PC_FIELD_NUMBER ? 1 : 2;
    }
}

int CPCFieldChar::_getfieldline() const {
    const auto& r = rule_.cur;
    int under = (r.under & PRN_FIELD_UNDER_LINE) ? PRN_FIELD_UNDER_LINE : (r.under & PRN_FIELD_UNDER_LINE2);
    return under | (r.over & PRN_FIELD_OVER_LINE) | (r.struck & PRN_FIELD_STRUCK_OUT);
}

int CPCFieldChar::_getstringline() const {
    const auto& r = rule_.cur;
    int under = (r.under & PRN_UNDER_LINE) ? PRN_UNDER_LINE : (r.under & PRN_UNDER_LINE2);
    return under | ((r.over & PRN_OVER_LINE) ? PRN_OVER_LINE : 0) | (r.struck & PRN_STRUCK_OUT);
}

int CPCFieldChar::_setstrline() const { return _getstringline(); }

int CPCFieldChar::_getFontPitch(int proportional, const std::string& face, int height, int charset,
                                const std::string& text) const {
    if (proportional) {
        auto& scale = CPCStringScale::GetInstance();
        scale.SetFont(face.c_str(), height, charset);
        return scale.GetStringWidth(text.empty() ? " " : text.c_str());
    }
    // Average character width of the fixed-pitch font; the last answer is kept.
    static std::string lastFace;
    static int lastHeight = -1, lastWidth = 0;
    if (face != lastFace || height != lastHeight) {
        PrnTextMetrics metrics(face, height);
        lastFace = face, lastHeight = height;
        lastWidth = static_cast<int>(metrics.AverageCharWidth() + 0.5);
    }
    return lastWidth;
}

void CPCFieldChar::_fugouHalfOut(PrnElementArray& elements, const CPrnStringElement& element) const {
    const std::string& text = element.GetString();
    std::size_t at = text.find_first_of("|~");
    if (at == std::string::npos) {
        elements.push_back(element.Clone());
        return;
    }
    int i = Len(text.substr(0, at));
    int p = element.GetPitch(), x0 = element.GetPos().x, y = element.GetPos().y;
    auto part = [&](const std::string& t, int x) {
        auto e = std::make_unique<CPrnStringElement>(element);
        e->PutString(t);
        e->PutPos(CPrnPos(x, y, PRN_POS_HIMETRIC));
        return e;
    };
    if (i > 0) elements.push_back(part(text.substr(0, at), x0));
    auto sign = part(text[at] == '|' ? plus_.cur : minus_.cur, PCSat(x0 + 1LL * i * p));
    sign->PutPitch(CPrnLength(p / 2, PRN_POS_HIMETRIC));
    sign->PutWSize(50);
    elements.push_back(std::move(sign));
    if (at + 1 < text.size()) elements.push_back(part(text.substr(at + 1), PCSat(x0 + (i + 1LL) * p)));
}

int CPCFieldChar::SameFlag(int index) const {
    const auto& f = format_.cur;
    if ((f.mask && HultBWGetPrintMaskMode() == 1) || f.same == "PRN_OFF" || f.same.empty()) return 0;
    if (kind_ == PC_FIELD_NUMBER || kind_ == PC_FIELD_BITMAP || kind_ == PC_FIELD_FLAG) return 0;
    if (index > 0) return values_[index - 1] == values_[index] ? 1 : 0;
    return (valueMarker_ == 1 && !prevValues_.empty() && values_[0] == prevValues_[0]) ? 1 : 0;
}

int CPCFieldChar::_makestring(PrnElementArray& elements, int index) {
    bool vertical = arrangement_.cur.direction != 0 && kind_ != PC_FIELD_NUMBER;
    return Layout(elements, index, vertical);
}

int CPCFieldChar::_makestring_tate(PrnElementArray& elements, int index) { return Layout(elements, index, true); }

int CPCFieldChar::Layout(PrnElementArray& elements, int index, bool vertical) {
    if (index < 0 || index >= static_cast<int>(values_.size())) return 1;
    auto& scale = CPCStringScale::GetInstance();
    const CPCFont& font = font_.cur;
    const CPCFormat& fmt = format_.cur;
    const CPCArrangement& arr = arrangement_.cur;
    const int charset = font.charset;
    const bool prop = font.proportional != 0;
    const std::string face = vertical ? "@" + font.face : font.face;

    int F = std::clamp(PrnConvertUnit(font.size, font.sizeUnit, PRN_POS_HIMETRIC), 0, kMaxFontHeight);
    const int startF = F;
    if (kind_ != PC_FIELD_CODE) same_ = SameFlag(index);

    int fieldLeft = 0, fieldTop = 0;
    _getfieldpos(fieldLeft, fieldTop, index + 1);
    // Positions are worked out in 64 bits: definitions may give any 32-bit value.
    const long long left = fieldLeft, top = fieldTop, W = width_.cur, H = height_.cur;
    const long long along = vertical ? H : W;   // extent in the writing direction
    const long long across = vertical ? W : H;  // extent over the lines
    const long long start = vertical ? top : left;
    const std::string& topText = fmt.top;
    const std::string& bottomText = fmt.bottom;
    const int markLen = Len(topText) + Len(bottomText);
    const std::string value = same_ ? fmt.same : _getPrintData(index);
    std::string work = topText + value + bottomText;
    if (work.empty()) return 1;

    if (prop) scale.SetFont(face.c_str(), F, charset);
    // A column or line count of 0 (an "ELSE" set without "WIDTHFIELD") counts as 1.
    const int columns = std::max(1, columns_.cur);
    int n = std::max(1, lines_.cur);
    int K = PCSat(along / columns);
    int L = columns;
    // The lines a shrunk proportional text was cut into at the height it
    // fits at, from `measured`: the layout below takes them as they are.
    struct CutLine {
        std::size_t start, length;
        int width;
    };
    std::vector<CutLine> cutLines;
    std::string measured;
    const int mode = _getarrangemode();
    // A marked proportional value that shrinks keeps its marks at the
    // field's edges and the whole value between them on the field's lines.
    const bool markedShrink = prop && arr.cram != 0 && fmt.markMode == 1;
    MarkedLines marked;  // as the shrink cut it at the height it fits at
    bool shrinkFit = false;

    if (arr.cram != 0) {
        const int T = Len(work) - ((fmt.markMode == 0 || fmt.markMode == 3) ? markLen : 0);
        PCShrink shrunk;
        if (prop) {
            // Characters the cut's estimate counts: a marked value's marks are measured.
            const std::string& counted = markedShrink ? value : work;
            long long chars = 0;
            for (std::size_t at = 0; at < counted.size(); ++chars) sjis::NextChar(counted, at);
            const bool hiraKanji = !markedShrink && scale._CheckCharHiraKanji(work.c_str()) == 1;
            auto room = [&](int lines) { return Clamp(static_cast<long long>(along) * lines); };
            // The whole text fits when it is no wider than the room and its
            // lines, each cut to the field's width as the layout below cuts
            // them, take it all.
            auto fitsAt = [&](int height, int lines, int& width) {
                cutLines.clear();
                _getFontPitch(1, face, height, charset, " ");
                width = scale.GetStringWidthUpTo(work, room(lines));
                if (width > room(lines)) return false;
                if (markedShrink) {
                    marked = CutMarked(scale, topText, value, bottomText, PCSat(along), mode, lines);
                    return marked.Fits();
                }
                std::string_view rest = work;
                std::string cut;
                for (int i = 0; i < lines && !rest.empty(); ++i) {
                    const int w = scale.GetStringWidth(rest, PCSat(along), cut);
                    if (cut.empty()) return false;
                    cutLines.push_back({work.size() - rest.size(), cut.size(), w});
                    rest.remove_prefix(cut.size());
                }
                return rest.empty();
            };
            // The cut's estimate of a character is at least the height for
            // hiragana or kanji text, else the smaller of half the height and a
            // space; widths may come out a unit apart from the font's growth.
            auto mayFitAt = [&](int height, int lines) {
                const long long r = room(lines);
                _getFontPitch(1, face, height, charset, " ");
                const long long least = hiraKanji ? height : std::min(height / 2, scale.GetStringWidth(" "));
                // The estimate first: it rules out a long text without measuring it.
                if (r <= 0 || chars * least > r) return false;
                return scale.GetStringWidthUpTo(work, Clamp(r + 2)) <= r + 2;
            };
            shrunk = PCShrinkProportional(F, K, across, arr.cram, n, fitsAt, mayFitAt);
            if (shrunk.fit)
                measured = work;
            else
                cutLines.clear();
        } else {
            std::vector<unsigned char> widths;
            for (const auto& ch : sjis::Chars((fmt.markMode == 0 || fmt.markMode == 3) ? value : work))
                widths.push_back(static_cast<unsigned char>(ch.width));
            shrunk = PCShrinkFixed(
                F, K, along, across, arr.cram, n, [&](int lines) { return PCBytesOnLines(widths, T, lines); },
                [&](int height) { return _getFontPitch(0, face, height, charset, ""); });
        }
        F = shrunk.height;
        K = shrunk.pitch;
        n = shrunk.lines;
        shrinkFit = shrunk.fit;
        if (K <= 0) {
            K = _getFontPitch(prop ? 1 : 0, face, F, charset, "");
            F = 1;
        }
        if (K <= 0) K = 1;  // nothing could be measured
        // Bytes per line; a line longer than any field could hold is not needed.
        L = static_cast<int>(std::clamp<long long>(along / K, 1, kPCMaxCount));
    }
    n = std::min(n, kPCMaxCount);
    const long long linePitch = across / n;
    int brushStyle = -2, brushShade = 0;
    bool hasBrush = StringBrush(brush_.cur.netKind, brushStyle, brushShade);
    CPrnBrush textBrush = MakeBrush(brushStyle, brushShade, brush_.cur.paintColor);

    // A string element of the value, at the height laid out.
    auto newElement = [&]() {
        CPrnStringElement e;
        e.PutFontColor(font.color);
        e.PutFontFaceName(face);
        e.PutPoint(CPrnLength(F, PRN_POS_HIMETRIC), 0);
        if (vertical) e.PutEscapement(90);
        e.PutFontKind(prop ? 2 : 1);
        if (font.height == -1 && F > 0)
            e.PutHSize(Clamp(across * 100 / F));
        else if (font.height != -999 && F > 0)
            e.PutHSize(Clamp(static_cast<long long>(font.height) * 100 / F));
        return e;
    };
    // Places the element on line `i`, `pos` along it, and appends it.
    auto place = [&](CPrnStringElement& e, long long i, long long pos) {
        long long lineAt = vertical ? left + W - i * linePitch : top + i * linePitch;
        e.PutPos(vertical ? CPrnPos(PCSat(lineAt), PCSat(pos), PRN_POS_HIMETRIC)
                          : CPrnPos(PCSat(pos), PCSat(lineAt), PRN_POS_HIMETRIC));
        if (halfSign_ && !vertical)
            _fugouHalfOut(elements, e);
        else
            elements.push_back(e.Clone());
    };

    if (markedShrink) {
        scale.SetFont(face.c_str(), F, charset);
        // A value that fits at no height takes the field's lines and one more.
        if (!shrinkFit) marked = CutMarked(scale, topText, value, bottomText, PCSat(along), mode, n + 1);
        auto put = [&](std::string_view text, int width, std::size_t i, long long pos) {
            CPrnStringElement e = newElement();
            // Cells of a pitch, where the element takes one, hold it as measured.
            if (font.proportional != 1) e.PutPitch(CPrnLength(width / std::max(1, Len(text)), PRN_POS_HIMETRIC));
            if (arr.arrangement != 3) e.PutAttribute((hasBrush ? 1 : 0) | _setstrline(), textBrush);
            e.PutString(std::string(text));
            place(e, static_cast<long long>(i), pos);
        };
        for (std::size_t i = 0; i < marked.lines.size(); ++i) {
            const auto& l = marked.lines[i];
            if (i == 0 && !topText.empty()) put(topText, marked.topWidth, i, start);
            if (l.length > 0) put(std::string_view(value).substr(l.start, l.length), l.width, i, start + l.at);
            if (i + 1 == marked.lines.size() && marked.complete && !bottomText.empty())
                put(bottomText, marked.bottomWidth, i, start + along - marked.bottomWidth);
        }
    }

    // Top and bottom texts, fill characters and pieces of whole lines.
    switch (fmt.markMode) {
    case 0: work = value; break;
    case 1:
        if (markedShrink) {
            work.clear();  // laid out above
        } else if (Len(value) + markLen > L) {
            int shortTo = L - Len(bottomText);
            work = Pieces(topText + value, L, [&](const std::string& p) { return CJString(p).Align(mode, shortTo); }) +
                   bottomText;
        } else {
            work = topText + CJString(value).Align(mode, L - markLen) + bottomText;
        }
        break;
    case 2:
        work = topText + value + bottomText;
        if (!prop && Len(value) + markLen > L)
            work = Pieces(work, L, [&](const std::string& p) { return CJString(p).Align(mode, L); });
        break;
    case 3:
        if (!prop) {
            std::string fill = fmt.fill.empty() ? std::string(" ") : fmt.fill;
            auto filled = [&](const std::string& v) {
                int gap = L - Len(v);
                if (gap <= 0) return v;
                std::string run = Repeat(fill, gap);
                switch (arr.arrangement) {
                case 0: return Cut(run, gap) + v;
                case 1: return v + Cut(run, gap);
                case 2: {
                    std::string before = Cut(run, gap / 2);
                    return Cut(before + v + CJString(run).MidFrom(Len(before)), L);
                }
                default: return v;
                }
            };
            work = Len(value) > L ? Pieces(value, L, filled) : filled(value);
        }
        break;
    default: break;
    }
    if (arr.cram == 0) work = Cut(work, Clamp(static_cast<long long>(L) * n));
    if (work != measured) cutLines.clear();
    std::size_t nextCut = 0;

    CJString wj(work);
    const int total = wj.GetLength();
    int reserved = 0, lone = 0;  // equal spacing: bytes of the character kept for the line end; 2: a lone character
    int line = 0, position = 0;
    // At most one line more than the field's, below it: what a text that
    // fits at no height leaves after that line is not laid out.
    while (line <= n && position < total) {
        int c = L;
        // A proportional line may be the whole rest of the text: its length
        // is counted once, and it is copied only where it is cut up.
        std::string lineText, raw;
        std::string_view rest;  // a proportional line's text when it is the rest, not copied
        int lineLen = 0, rawLen = 0;
        if (prop) {
            if (arr.cram == 0 && n > 1) {
                lineText = wj.MidBytes(position, c);
                lineLen = Len(lineText);
            } else {
                rest = wj.ViewFrom(position);
                lineLen = rest.empty() ? 0 : total - position;
                c = lineLen;
                if (arr.arrangement == 3 && lineLen < L) lineText = std::string(rest), rest = {};
            }
            rawLen = lineLen;
        } else {
            raw = wj.MidBytes(position, c);
            rawLen = Len(raw);
            lineText = CJString(raw).Align(mode, L);
            lineLen = Len(lineText);
        }
        CPrnStringElement e = newElement();
        long long p = 0, pos = start;
        bool advance = true;
        if (arr.arrangement == 3 && lineLen < L) {
            // Equal spacing of a short line: the text without its last character
            // spreads over the field, and the last character stands at the end.
            if (lineLen > reserved) {
                auto chars = sjis::Chars(lineText);
                reserved = chars.back().width;
                lineText.resize(lineText.size() - chars.back().text.size());
                c -= reserved;
                if (lineText.empty()) {
                    lone = 2;
                    continue;  // the same line again, the character alone
                }
                auto all = sjis::Chars(work);
                std::string last = all.back().width == 1 ? std::string(all.back().text) : std::string();
                int P0 = _getFontPitch(prop ? 1 : 0, face, F, charset, last);
                p = (along - 1LL * reserved * std::max(K, P0)) / std::max(1, Len(lineText));
                pos = start;
                lone = 0;
                advance = false;
            } else {
                if (lone == 2) {
                    int P0 = _getFontPitch(prop ? 1 : 0, face, F, charset, "");
                    pos = start + (along - 1LL * reserved * std::max(K, P0)) / 2;
                } else {
                    pos = start + along - 1LL * reserved * K;
                }
                p = K;
                lone = 0;
                reserved = 0;
            }
        } else {
            int P0 = _getFontPitch(prop ? 1 : 0, face, F, charset, "");
            if (prop && F != startF)
                p = lineLen > 0 ? along / lineLen : 0;
            else if (K >= P0)
                p = K;
            else
                p = (along + 2LL * (K - P0)) / L;
            bool plainMark = fmt.markMode == 0 || fmt.markMode == 2;
            if (arr.arrangement == 2 && rawLen < L && plainMark) {
                if (!prop) lineText = raw;
                pos = start + (along - 1LL * rawLen * K) / 2;
            } else if (plainMark && arr.arrangement != 3 && !prop) {
                int lead = 0;
                lineText = CJString(lineText).Trim(lead);
                pos = start + p * lead;
            }
            int attribute = hasBrush ? 1 : 0;
            if (arr.arrangement != 3) e.PutAttribute(attribute | _setstrline(), textBrush);
        }
        if (font.proportional != 1) e.PutPitch(CPrnLength(PCSat(p), PRN_POS_HIMETRIC));
        if (!prop) e.PutString(lineText);
        if (prop) {
            const std::string_view text = rest.empty() ? std::string_view(lineText) : rest;
            int type = arr.arrangement;
            if (type == 3) type = (position > 0 && OneCharacter(text)) ? 3 : 1;
            scale.SetFont(face.c_str(), F, charset);
            std::string cut;
            int textWidth = 0;
            const std::size_t at = rest.empty() ? work.size() : work.size() - rest.size();
            if (nextCut < cutLines.size() && cutLines[nextCut].start == at) {
                cut = std::string(rest.substr(0, cutLines[nextCut].length));
                textWidth = cutLines[nextCut++].width;
            } else {
                // A field that does not shrink keeps a character whose ink
                // alone passes its end: it is cut by the advance.
                textWidth = scale.GetStringWidth(
                    text, PCSat(along), cut,
                    arr.cram == 0 ? CPCStringScale::Within::Advance : CPCStringScale::Within::Drawn);
            }
            bool whole = cut == text && F == startF;
            e.PutString(cut);
            // A text that leaves less than the margin before the field's
            // end (one that fills it exactly, or whose ink passes it) starts
            // at the field's start, never before it.
            if ((type == 0 || type == 2) && whole && textWidth > along - 25)
                pos = start;
            else if (type == 0 && whole)
                pos = start + along - textWidth - 25;
            else if (type == 2 && whole)
                pos = start + along / 2 - textWidth / 2 - 25;
            else if (type == 3)
                pos = start + along - textWidth;
            else
                pos = start;
            // A shrunk text goes on where its line was cut, whatever the
            // cram mode: every character that fits is printed.
            if (arr.cram != 0) c = Len(cut);
        }
        place(e, line, pos);
        position += c;
        if (advance) line += 1;
    }

    // Rule lines the field draws itself, one per text line.
    int fieldLine = _getfieldline(), stringLine = _getstringline();
    if (fieldLine != 0 || (stringLine != 0 && (arr.arrangement == 3 || fmt.markMode == 1 || fmt.markMode == 3))) {
        auto rule = [&](long long offset, int style, int i) {
            CPrnPen pen;
            pen.PutStyle(style);
            pen.PutColor(brush_.cur.paintColor);
            CPrnLineElement l;
            if (vertical) {
                int x = PCSat(left + W - offset - i * linePitch);
                l.PutStartEnd(CPrnRect(CPrnPos(x, PCSat(top), PRN_POS_HIMETRIC), CPrnPos(x, PCSat(top + H), PRN_POS_HIMETRIC)));
            } else {
                int y = PCSat(top + offset + i * linePitch);
                l.PutStartEnd(
                    CPrnRect(CPrnPos(PCSat(left), y, PRN_POS_HIMETRIC), CPrnPos(PCSat(left + W), y, PRN_POS_HIMETRIC)));
            }
            l.PutPen(pen);
            elements.push_back(l.Clone());
        };
        for (int i = 0; i < n; ++i) {
            if ((fieldLine & 0x600000) || (stringLine & 0xC))
                rule(vertical ? 0 : F, ((fieldLine & 0x200000) || (stringLine & 4)) ? 2 : 4, i);
            if ((fieldLine & 0x100000) || (stringLine & 2)) rule(vertical ? F : 0, 2, i);
            if ((fieldLine & 0x800000) || (stringLine & 0x20)) rule(F / 2, 2, i);
        }
    }

    // Shaded or hatched background of the whole field.
    int boxStyle = -2, boxShade = 0;
    if (BoxBrush(brush_.cur.netKind, boxStyle, boxShade)) {
        CPrnPen none;
        none.PutStyle(1);
        CPrnBoxElement box;
        box.PutPos(CPrnRect(CPrnPos(PCSat(left), PCSat(top), PRN_POS_HIMETRIC),
                            CPrnPos(PCSat(left + W), PCSat(top + H), PRN_POS_HIMETRIC)));
        box.PutPen(none, none, none, none);
        box.PutBrush(MakeBrush(boxStyle, boxShade, brush_.cur.paintColor));
        elements.push_back(box.Clone());
    }
    return 1;
}
