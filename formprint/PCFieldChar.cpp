// Data fields: attribute sets, stored values and the choice of set per value.
#include "formprint/PCFieldChar.h"

#include <algorithm>

#include "formprint/PCKeywords.h"
#include "platform/settings/HultMaskMode.h"
#include "platform/text/BCD.h"
#include "platform/text/Sjis.h"

namespace {

// Numbers of each type become text here, so the value vector needs to hold strings only and the
// type name beside it tells where they came from.
template <typename T>
std::string NumberText(T v) {
    BCD b;
    b = v;
    return b.GetString(BCD_ASIS, -1, -1, -1, 0);
}

}  // namespace

CPCFieldChar::CPCFieldChar() = default;

// Members are copied one by one, so a new member has to be added here by hand. Members of derived
// fields are not carried over; Clone does that.
void CPCFieldChar::SetFieldChar(const CPCFieldChar& other) {
    auto plusHalf = plusHalf_, minusHalf = minusHalf_;
    name_ = other.name_;
    kind_ = other.kind_;
    top_ = other.top_, left_ = other.left_, height_ = other.height_, width_ = other.width_;
    array_ = other.array_, xInc_ = other.xInc_, yInc_ = other.yInc_;
    xIncType_ = other.xIncType_, yIncType_ = other.yIncType_, priority_ = other.priority_;
    lines_ = other.lines_, columns_ = other.columns_;
    branch_ = other.branch_;
    rule_ = other.rule_, arrangement_ = other.arrangement_, format_ = other.format_, font_ = other.font_;
    brush_ = other.brush_;
    valueMarker_ = other.valueMarker_;
    values_ = other.values_, types_ = other.types_, prevValues_ = other.prevValues_;
    replaced_ = other.replaced_, same_ = other.same_;
    wysiwyg_ = other.wysiwyg_;
    plus_ = other.plus_, minus_ = other.minus_;
    plusHalf_ = plusHalf, minusHalf_ = minusHalf;
}

void CPCFieldChar::SetFieldPos(const CPrnPos& pos, const CPrnSize& size, int set) {
    // The numbers are stored without their unit, and GetFieldPos later labels them HIMETRIC.
    top_.Set(set) = pos.GetY();
    left_.Set(set) = pos.GetX();
    height_.Set(set) = size.GetY();
    width_.Set(set) = size.GetX();
}

int CPCFieldChar::GetFieldPos(CPrnPos* pos, CPrnSize* size, int set) const {
    if (pos) *pos = CPrnPos(left_.Of(set), top_.Of(set), PRN_POS_HIMETRIC);
    if (size) *size = CPrnSize(width_.Of(set), height_.Of(set), PRN_POS_HIMETRIC);
    return 1;
}

void CPCFieldChar::SetFieldSize(CSize size, int set) {
    columns_.Set(set) = size.cx;
    lines_.Set(set) = size.cy;
}

const CSize* CPCFieldChar::GetFieldSize(int set) {
    // The result lives in a member, so the next call for another set overwrites what the returned
    // pointer shows. Copy it before comparing two sets.
    sizeResult_ = {columns_.Of(set), lines_.Of(set)};
    return &sizeResult_;
}

void CPCFieldChar::SetArray(int v, int set) {
    array_.Set(set) = v;
    // Growing uses assign, which drops values already stored: two values and a new count of 5
    // leave five empty ones. Set the count before putting values. A smaller count shortens
    // nothing.
    if (v > 0 && static_cast<int>(values_.size()) < v) {
        values_.assign(static_cast<std::size_t>(v), std::string());
        types_.assign(static_cast<std::size_t>(v), std::string());
    }
}

void CPCFieldChar::StoreRecord(const std::string& text, const char* type) {
    values_ = {text};
    types_ = {type};
    valueMarker_ = 1;
}

int CPCFieldChar::PutRecordMemberData(const char* v) { return StoreRecord(v ? v : "", "CHARDATA"), 1; }
int CPCFieldChar::PutRecordMemberData(short v) { return StoreRecord(NumberText(v), "SHORTDATA"), 1; }
int CPCFieldChar::PutRecordMemberData(int v) { return StoreRecord(NumberText(v), "INTDATA"), 1; }
int CPCFieldChar::PutRecordMemberData(long v) { return StoreRecord(NumberText(v), "LONGDATA"), 1; }
int CPCFieldChar::PutRecordMemberData(float v) { return StoreRecord(NumberText(v), "FLOATDATA"), 1; }
int CPCFieldChar::PutRecordMemberData(double v) { return StoreRecord(NumberText(v), "DOUBLEDATA"), 1; }

int CPCFieldChar::StoreFile(const std::string& text, const char* type, int index) {
    // Both sets are changed before the index is checked, so even a put that is then dropped has
    // this effect.
    format_.s1.same = "PRN_OFF";
    format_.s2.same = "PRN_OFF";
    if (index <= 0) return 1;
    // An index past every array count would never print; keeping it would
    // let one put allocate without bound.
    int limit = std::max({array_.s1, array_.s2, static_cast<int>(values_.size())});
    // With array counts 3 and 5 and no values yet, index 5 is kept and index 6 is dropped, though
    // both return 1.
    if (index > limit) return 1;
    // Unlike SetArray, this growth keeps the earlier values. Slots skipped over stay empty, and
    // the output loops pass over empty values.
    if (static_cast<int>(values_.size()) < index) {
        values_.resize(static_cast<std::size_t>(index));
        types_.resize(static_cast<std::size_t>(index));
        prevValues_.resize(static_cast<std::size_t>(index));
        prevValues_[index - 1].clear();
    }
    values_[index - 1] = text;
    types_[index - 1] = type;
    valueMarker_ = index;
    return 1;
}

int CPCFieldChar::PutFileMemberData(const char* v, int i) { return StoreFile(v ? v : "", "CHARDATA", i); }
int CPCFieldChar::PutFileMemberData(short v, int i) { return StoreFile(NumberText(v), "SHORTDATA", i); }
int CPCFieldChar::PutFileMemberData(int v, int i) { return StoreFile(NumberText(v), "INTDATA", i); }
int CPCFieldChar::PutFileMemberData(long v, int i) { return StoreFile(NumberText(v), "LONGDATA", i); }
int CPCFieldChar::PutFileMemberData(float v, int i) { return StoreFile(NumberText(v), "FLOATDATA", i); }
int CPCFieldChar::PutFileMemberData(double v, int i) { return StoreFile(NumberText(v), "DOUBLEDATA", i); }

void CPCFieldChar::ClearMemberData(int index) {
    // The index counts from 0 here but from 1 in PutFileMemberData, so 0 clears the value put with
    // index 1. Indexing types_ below relies on it having the length of values_, which the storing
    // methods keep.
    if (index < 0 || index >= static_cast<int>(values_.size())) return;
    if (static_cast<int>(prevValues_.size()) <= index) prevValues_.resize(static_cast<std::size_t>(index) + 1);
    prevValues_[index] = values_[index];
    values_[index].clear();
    types_[index] = "CHARDATA";
}

void CPCFieldChar::DeleteMemberData() {
    if (!values_.empty() && !prevValues_.empty())
        prevValues_[0] = values_[0];
    else
        prevValues_ = {std::string()};
    // The slots made by SetArray go too. StoreFile can still make them again, because its limit
    // also looks at the array counts.
    values_.clear();
    types_.clear();
}

void CPCFieldChar::_setcomparetable(int set) {
    // Output code such as _getfieldpos reads only cur, so this must run before an element is made.
    // The sign texts are not in the list; the number field selects them itself.
    for (auto* t : {&top_, &left_, &height_, &width_, &lines_, &columns_, &array_, &xInc_, &yInc_, &xIncType_,
                    &yIncType_, &priority_, &plusHalf_, &minusHalf_})
        t->Select(set);
    rule_.Select(set), arrangement_.Select(set), format_.Select(set), font_.Select(set), brush_.Select(set);
}

int CPCFieldChar::MakeElem(PrnElementArray& elements) {
    int result = 0;
    std::size_t n = values_.size();
    // The size is checked twice because _makestring may change values_: a shorter vector is not
    // overrun, and values added meanwhile are not visited.
    for (std::size_t i = 0; i < n && i < values_.size(); ++i) {
        if (values_[i].empty()) continue;
        halfSign_ = 0;
        _setcomparetable(branch_.IsOutput());
        result = _makestring(elements, static_cast<int>(i));
    }
    return result;
}

int CPCFieldChar::MakeElemFileMember(PrnElementArray& elements) {
    int result = 0;
    std::size_t n = values_.size();
    for (std::size_t i = 0; i < n && i < values_.size(); ++i) {
        halfSign_ = 0;
        if (values_[i].empty()) continue;
        // The condition gets the field name and the 1-based index, so elements of one array can
        // use different sets.
        _setcomparetable(branch_.IsOutput(name_.c_str(), static_cast<int>(i) + 1));
        // The count belongs to the set just selected. With counts 3 and 5, the fifth value is made
        // only when set 2 was chosen.
        if (static_cast<int>(i) < array_.cur) result = _makestring(elements, static_cast<int>(i));
    }
    return result;
}

void CPCFieldChar::_getfieldpos(int& x, int& y, int n, bool convert) const {
    int count = array_.cur;
    x = left_.cur;
    y = top_.cur;
    // A count of 0 or 1 means the field's own corner, and leaving here also keeps the division
    // below from dividing by zero.
    if (count <= 1) return;
    int xs = convert ? PrnConvertUnit(xInc_.cur, xIncType_.cur, PRN_POS_HIMETRIC) : xInc_.cur;
    int ys = convert ? PrnConvertUnit(yInc_.cur, yIncType_.cur, PRN_POS_HIMETRIC) : yInc_.cur;
    // g is the group and e the place within it. With count 3, element 5 gives g = 1 and e = 1,
    // element 4 gives g = 1 and e = 0. Priority 1 runs a group downwards and starts the next one
    // xs further along; otherwise the group runs across and the next starts ys further down. The
    // long long type keeps the products from overflowing.
    long long g = (n - 1) / count, e = (n - 1) % count;
    if (priority_.cur == 1) {
        x = PCSat(left_.cur + g * xs);
        y = PCSat(top_.cur + e * ys);
    } else {
        x = PCSat(left_.cur + e * xs);
        y = PCSat(top_.cur + g * ys);
    }
}

std::string CPCFieldChar::_getPrintData(int index) const {
    if (index < 0 || index >= static_cast<int>(values_.size())) return "";
    const std::string& v = values_[index];
    // Masking needs both the field's own switch and the global mode 1.
    if (!format_.cur.mask || HultBWGetPrintMaskMode() != 1) return v;
    std::string out;
    // Each character gives as many stars as its width, so the text keeps its length, and a minus
    // stays readable: "-120" becomes "-***".
    for (const auto& c : sjis::Chars(v)) out += (c.text == "-") ? std::string("-") : std::string(c.width, '*');
    return out;
}
