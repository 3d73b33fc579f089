// Number, code, flag and bitmap fields: their values as texts, marks and images.
#include "formprint/PCFieldKinds.h"

#include <algorithm>

#include "formprint/JString.h"
#include "formprint/PCKeywords.h"
#include "platform/text/BCD.h"
#include "platform/text/Sjis.h"

namespace {

// Lengths are byte counts, the unit in which columns_ is given, so a two-byte character takes two
// columns.
int Len(const std::string& s) { return sjis::ByteLength(s); }

// Leading filler characters: "0" not followed by ".", and ",".
int LeadingFiller(const std::string& s, int limit) {
    // "00,123" gives 3, while "0.50" gives 0 because the zero before the point must stay. A text
    // of zeros alone counts in full, up to the limit.
    int n = 0;
    for (std::size_t i = 0; i < s.size() && n < limit; ++i) {
        bool zero = s[i] == '0' && !(i + 1 < s.size() && s[i + 1] == '.');
        if (!zero && s[i] != ',') break;
        ++n;
    }
    return n;
}

std::string LastBytes(const std::string& s, int n) { return sjis::RightBytes(s, n); }

}  // namespace

CPCNumberField::CPCNumberField() {
    kind_ = PC_FIELD_NUMBER;
    // Plus has no default text, so positive numbers carry no sign until one is set.
    minus_ = PCTriple<std::string>("-");
}

void CPCNumberField::_setcomparetable(int set) {
    for (auto* t : {&decimals_, &zeros_, &commas_, &signMark_, &signPosition_, &trailing_}) t->Select(set);
    // The base leaves the sign texts out of its selection, so they are selected here.
    overflow_.Select(set), error_.Select(set), plus_.Select(set), minus_.Select(set);
    CPCFieldChar::_setcomparetable(set);
}

int CPCNumberField::_makestring(PrnElementArray& elements, int index) {
    if (index < 0 || index >= static_cast<int>(values_.size())) return 1;
    replaced_ = 0;
    halfSign_ = 0;
    // A copy is needed because values_[index] is overwritten below with the edited text; the base
    // call at the end gets only the index. A second pass would therefore start from the edited
    // text, not from the number.
    const std::string stored = values_[index];
    const bool negative = !stored.empty() && stored[0] == '-';
    const int digitLen = Len(stored) - (negative ? 1 : 0);
    const int columns = columns_.cur;
    const int cram = arrangement_.cur.cram;
    const int markLen = Len(format_.cur.top) + Len(format_.cur.bottom);

    // Sign: a two-byte sign with its half-width setting on becomes a
    // one-byte marker that the half-width output replaces.
    std::string sign = negative ? minus_.cur : plus_.cur;
    if (Len(sign) == 2 && (negative ? minusHalf_.cur : plusHalf_.cur) == 1) {
        sign = negative ? "~" : "|";
        halfSign_ = 1;
    }
    // Measured after the swap, so a half-width sign costs one column instead of two.
    const int signLen = Len(sign);

    BCD number;
    number = stored;
    int flags = 0x11 | (decimals_.cur ? 0x04 : 0) | (zeros_.cur == 1 ? 0x02 : 0) | (commas_.cur == 1 ? 0x40 : 0);
    // Four stored digits in 7 columns with decimals give max(4, 7) - 1 = 6. With cram on, the
    // column count does not limit the conversion.
    int width = cram ? 16 : std::max(digitLen, columns) - (decimals_.cur ? 1 : 0);
    std::string text = number.GetString(flags, -1, width, decimals_.cur, 0);

    // Scans back to the first digit that is not zero, or to the point, which goes as well.
    // "12.500" becomes "12.5" with two blanks in mode 1 and plain "12.5" in the other modes;
    // "100.00" keeps its "100". Without a point nothing is touched, or whole numbers would lose
    // their zeros.
    if (trailing_.cur != 0 && text.find('.') != std::string::npos) {
        for (std::size_t i = text.size(); i-- > 0;) {
            char ch = text[i];
            if (ch != '0' && ch != '.') break;
            if (trailing_.cur == 1)
                text[i] = ' ';
            else
                text.erase(i, 1);
            if (ch == '.') break;
        }
    }

    // Once replaced_ is set, the sign step below is skipped and the overflow text stands alone.
    auto replace = [&] {
        values_[index] = overflow_.cur;
        replaced_ = 1;
    };
    if (Len(text) > columns) {
        if (zeros_.cur == 1) {
            int o = LeadingFiller(text, Len(text));
            if (cram == 0) {
                if (Len(text) - o - signLen > columns)
                    replace();
                else
                    text = LastBytes(text, columns);
            } else {
                // With 4 columns, "00012345" still has 5 bytes after its filler and goes on as
                // "12345", over the width; "00000123" is cut to "0123".
                if (Len(text) - o > columns)
                    text = text.substr(static_cast<std::size_t>(o));
                else
                    text = LastBytes(text, columns);
            }
        } else if (cram == 0) {
            // With leading zeros off, a text that is too long survives only when cram is on, and
            // then in full.
            replace();
        }
    }

    const int mark = signMark_.cur;
    auto join = [&](const std::string& t) { return signPosition_.cur == 1 ? t + sign : sign + t; };
    if (!replaced_) {
        // Sign mark 0 prints no sign. Cutting to the columns can leave a comma in front, as when
        // "0,123" becomes ",123" in 4 columns, so it is removed.
        if (mark == 0) {
            if (!text.empty() && text[0] == ',') text.erase(0, 1);
            values_[index] = text;
        } else if (zeros_.cur == 1) {
            // The sign takes the place of leading filler so the width stays the same: "00123"
            // becomes "-0123". "12345" has no filler to give up, so it overflows, or with cram on
            // becomes "-12345".
            int found = LeadingFiller(text, signLen);
            if (found < signLen) {
                if (cram == 0)
                    replace();
                else
                    values_[index] = join(text);
            } else {
                values_[index] = join(text.substr(static_cast<std::size_t>(found)));
            }
        } else if (Len(text) + signLen > columns || Len(text) + markLen + signLen > columns) {
            // The top and bottom texts count against the columns as well: "12345" with a one-byte
            // sign just fits 6 columns, but one more byte of either text makes it overflow.
            if (cram == 0)
                replace();
            else
                values_[index] = join(text);
        } else if (mark == 1) {
            // The text is aligned before the sign is joined: 8 columns less 2 mark bytes and 1
            // sign byte leave 5 for it. Mark 2 joins the sign without any alignment.
            values_[index] = join(CJString(text).Align(1, columns - markLen - signLen));
        } else if (mark == 2) {
            values_[index] = join(text);
        } else {
            // An empty fill falls back to a blank, without which the loop below would never end. 8
            // columns, a one-byte sign and "1234" leave a gap of 3, so "*" gives "***-1234".
            std::string fill = format_.cur.fill.empty() ? std::string(" ") : format_.cur.fill;
            int gap = columns - signLen - Len(text) - markLen;
            std::string run;
            while (Len(run) < gap) run += fill;
            // A fill of several bytes can run past the gap, so the run is cut back to it.
            values_[index] = sjis::LeftBytes(run, gap) + join(text);
        }
    }
    // An overflow text holds no sign marker, so the half-width output must not look for one.
    if (replaced_) halfSign_ = 0;
    return CPCFieldChar::_makestring(elements, index);
}

void CPCCodeField::AddCode(const std::string& code, const std::string& text, int set) {
    codes_.Set(set).emplace_back(code, text);
}

void CPCCodeField::_setcomparetable(int set) {
    codes_.Select(set);
    default_.Select(set);
    CPCFieldChar::_setcomparetable(set);
}

// Repeats are recognised by the codes, not by the texts they were translated to.
int CPCCodeField::_makestring(PrnElementArray& elements, int index) {
    if (index < 0 || index >= static_cast<int>(values_.size())) return 1;
    // Copied first, since the translation below overwrites the stored value.
    const std::string code = values_[index];
    if (static_cast<int>(shownCodes_.size()) <= index) shownCodes_.resize(static_cast<std::size_t>(index) + 1);
    const std::string& same = format_.cur.same;
    // Later elements compare with the neighbour before them, the first one with the first code of
    // the previous output. Codes 7, 7, 8 thus mark the second as a repeat and not the third, even
    // if 7 and 8 share one text.
    if (same == "PRN_OFF" || same.empty())
        same_ = 0;
    else if (index > 0)
        same_ = shownCodes_[index - 1] == code ? 1 : 0;
    else
        same_ = (valueMarker_ == 1 && !previousCode_.empty() && code == previousCode_) ? 1 : 0;
    // Recorded even when repeat checking is off, so a later value whose set turns it on has a code
    // to compare with.
    shownCodes_[index] = code;
    if (index == 0) previousCode_ = code;
    // Without a table the code itself is printed. An unlisted code gets the default text, and of
    // two entries with the same code the first one wins.
    if (!codes_.cur.empty()) {
        std::string text = default_.cur;
        for (const auto& [c, t] : codes_.cur)
            if (c == code) {
                text = t;
                break;
            }
        values_[index] = text;
    }
    return CPCFieldChar::_makestring(elements, index);
}

void CPCFlgField::SetMarkRect(bool holds, const CPrnPos& pos, const CPrnSize& size, int set) {
    // The kind is left alone, so SetMarkKind and SetMarkRect can be called in either order.
    PCFlagMark& m = (holds ? on_ : off_).Set(set);
    m.top = pos.GetY(), m.left = pos.GetX(), m.height = size.GetY(), m.width = size.GetX();
}

void CPCFlgField::_setcomparetable(int set) {
    condition_.Select(set), on_.Select(set), off_.Select(set);
    CPCFieldChar::_setcomparetable(set);
}

int CPCFlgField::_makestring(PrnElementArray& elements, int index) {
    const PCFlagMark& m = condition_.cur.IsOutput(name_.c_str(), index + 1) == 1 ? on_.cur : off_.cur;
    // _getfieldpos starts from cur, so the mark's rectangle is put there to make array steps count
    // from the mark's corner. The two sets keep their own values.
    top_.cur = m.top, left_.cur = m.left, height_.cur = m.height, width_.cur = m.width;
    if (m.kind == 0) return 1;
    int px = 0, py = 0;
    _getfieldpos(px, py, index + 1, false);
    // Widened so that sums such as x + w cannot overflow before PCSat.
    const long long x = px, y = py, w = m.width, h = m.height;
    auto pen = [](int style) {
        CPrnPen p;
        p.PutStyle(style);
        p.PutWidth(40);
        return p;
    };
    auto line = [&](long long x1, long long y1, long long x2, long long y2, int style) {
        auto l = std::make_unique<CPrnLineElement>();
        l->PutStartEnd(CPrnRect(CPrnPos(PCSat(x1), PCSat(y1), PRN_POS_HIMETRIC),
                                CPrnPos(PCSat(x2), PCSat(y2), PRN_POS_HIMETRIC)));
        l->PutPen(pen(style));
        elements.push_back(std::move(l));
    };
    switch (m.kind) {
    case 1:
    case 10: {
        auto c = std::make_unique<CPrnCircleElement>();
        c->PutCircleType(1);
        c->PutPos(CPrnPos(PCSat(x + w / 2), PCSat(y + h / 2), PRN_POS_HIMETRIC));
        // Kind 1 takes half the height both ways, which makes it round. A rectangle of 800 by 400
        // gives 200 by 200 for kind 1 and 400 by 200 for kind 10, both about the same centre.
        c->PutSize(CPrnSize(PCSat(m.kind == 1 ? h / 2 : w / 2), PCSat(h / 2), PRN_POS_HIMETRIC));
        c->PutPenArray(m.kind, pen(2), pen(2), pen(2));
        elements.push_back(std::move(c));
        break;
    }
    case 4:
    // Both kinds run along the middle of the height and differ only in pen style.
    case 11: line(x, y + h / 2, x + w, y + h / 2, m.kind == 4 ? 4 : 2); break;
    case 12:
        // In a rectangle of 600 by 400 the strokes go from (0, 100) to (200, 400) and on to (600,
        // 0).
        line(x, y + h / 4, x + w / 3, y + h, 2);
        line(x + w / 3, y + h, x + w, y, 2);
        break;
    case 13:
        line(x, y, x + w, y + h, 2);
        line(x, y + h, x + w, y, 2);
        break;
    default: break;
    }
    return 1;
}

void CPCBitmapField::_setcomparetable(int set) {
    bitmap_.Select(set);
    CPCFieldChar::_setcomparetable(set);
}

int CPCBitmapField::_makestring(PrnElementArray& elements, int index) {
    // The image comes from the name; the stored value matters only in that the base loops skip
    // empty values and so never get here for them.
    if (bitmap_.cur.empty()) return 1;
    int x = 0, y = 0;
    _getfieldpos(x, y, index + 1, false);
    auto b = std::make_unique<CPrnBMPImageElement>();
    b->PutPos(CPrnPos(x, y, PRN_POS_HIMETRIC));
    b->PutSize(CPrnSize(width_.cur, height_.cur, PRN_POS_HIMETRIC));
    b->PutDataName(bitmap_.cur);
    elements.push_back(std::move(b));
    return 1;
}
