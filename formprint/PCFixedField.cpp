// Elements of the fixed items, made with the attribute set their condition chooses.
#include "formprint/PCFixedField.h"

namespace {

// The first answer other than 1 of a run of element calls.
class Calls {
public:
    // Keeps the first answer that isn't 1 and ignores later ones: answers 1, 0, 5 leave 0. A
    // failed call does not stop the chain, so the setters after it still run on the element.
    Calls& operator<<(int r) {
        if (result_ == 1 && r != 1) result_ = r;
        return *this;
    }
    // Stays 1 when every call answered 1, or when none was made.
    int Result() const { return result_; }

private:
    int result_ = 1;
};

// Takes ownership of the element. If a setter failed, the element is destroyed on return, the
// array stays as it was and the caller gets that setter's answer.
template <typename E>
int Append(PrnElementArray& elements, std::unique_ptr<E> element, const Calls& calls) {
    if (calls.Result() != 1) return calls.Result();
    elements.push_back(std::move(element));
    return 1;
}

}  // namespace

// The selection has to come first: Fill reads only the `cur` values, which would otherwise still
// be those of an earlier choice.
int CPCFixedField::MakeElem(PrnElementArray& elements) {
    _setcomparetable(branch_.IsOutput());
    return Fill(elements);
}

// Every attribute that Fill reads is switched here. One added to Fill but left out here would not
// follow the condition.
void CPCStringFixedField::_setcomparetable(int set) {
    text_.Select(set), face_.Select(set), size_.Select(set), hSize_.Select(set), wSize_.Select(set);
    escapement_.Select(set), pitch_.Select(set), attribute_.Select(set), brush_.Select(set);
    start_.Select(set), color_.Select(set), charset_.Select(set), proportional_.Select(set);
}

int CPCStringFixedField::Fill(PrnElementArray& elements) {
    auto e = std::make_unique<CPrnStringElement>();
    Calls c;
    c << e->PutString(text_.cur) << e->PutPoint(size_.cur, 0) << e->PutHSize(hSize_.cur) << e->PutWSize(wSize_.cur)
      << e->PutEscapement(escapement_.cur) << e->PutAttribute(attribute_.cur, brush_.cur) << e->PutPos(start_.cur)
      << e->PutFontKind(proportional_.cur == 1 ? 2 : 1);
    // Only the value 1 counts as proportional: 0 or 2 gives font kind 1 and an explicit pitch,
    // while 1 gives kind 2 and leaves the element's pitch alone.
    if (proportional_.cur != 1) c << e->PutPitch(pitch_.cur);
    c << e->PutFontFaceName(face_.cur) << e->PutFontColor(color_.cur) << e->PutCharSet(charset_.cur);
    return Append(elements, std::move(e), c);
}

// Writes the pens of one set; Fill takes them from `cur`, after that set has been selected.
void CPCBoxFixedField::SetPens(const CPrnPen& up, const CPrnPen& right, const CPrnPen& down, const CPrnPen& left,
                               int set) {
    up_.Set(set) = up, right_.Set(set) = right, down_.Set(set) = down, left_.Set(set) = left;
}

void CPCBoxFixedField::_setcomparetable(int set) {
    rect_.Select(set), up_.Select(set), right_.Select(set), down_.Select(set), left_.Select(set);
    corner_.Select(set), brush_.Select(set);
}

// The condition can change which corner setting is used, but the radius is the same constant for
// both sets.
int CPCBoxFixedField::Fill(PrnElementArray& elements) {
    auto e = std::make_unique<CPrnBoxElement>();
    Calls c;
    c << e->PutPos(rect_.cur) << e->PutPen(up_.cur, right_.cur, down_.cur, left_.cur)
      << e->PutCorner(corner_.cur, CPrnLength(kCornerRadius, PRN_POS_HIMETRIC)) << e->PutBrush(brush_.cur);
    return Append(elements, std::move(e), c);
}

void CPCCircleFixedField::SetPens(const CPrnPen& curve, const CPrnPen& second, const CPrnPen& third, int set) {
    curve_.Set(set) = curve, second_.Set(set) = second, third_.Set(set) = third;
}

void CPCCircleFixedField::_setcomparetable(int set) {
    start_.Select(set), end_.Select(set), size_.Select(set), type_.Select(set), curve_.Select(set);
    second_.Select(set), third_.Select(set), centre_.Select(set), brush_.Select(set);
}

// The selected type goes to the element twice, as its shape and with the pens, so both calls must
// get the same value.
int CPCCircleFixedField::Fill(PrnElementArray& elements) {
    auto e = std::make_unique<CPrnCircleElement>();
    Calls c;
    c << e->PutCircleType(type_.cur) << e->PutAngleStart(start_.cur) << e->PutAngleEnd(end_.cur)
      << e->PutSize(size_.cur) << e->PutPenArray(type_.cur, curve_.cur, second_.cur, third_.cur)
      << e->PutPos(centre_.cur) << e->PutBrush(brush_.cur);
    return Append(elements, std::move(e), c);
}

// End points and pen switch together, so a line never mixes two sets.
void CPCLineFixedField::_setcomparetable(int set) { points_.Select(set), pen_.Select(set); }

int CPCLineFixedField::Fill(PrnElementArray& elements) {
    auto e = std::make_unique<CPrnLineElement>();
    Calls c;
    c << e->PutStartEnd(points_.cur) << e->PutPen(pen_.cur);
    return Append(elements, std::move(e), c);
}

void CPCBitmapFixedField::_setcomparetable(int set) { pos_.Select(set), size_.Select(set), file_.Select(set); }

// Passes on just the name in `file_`; no image is opened here.
int CPCBitmapFixedField::Fill(PrnElementArray& elements) {
    auto e = std::make_unique<CPrnBMPImageElement>();
    Calls c;
    c << e->PutPos(pos_.cur) << e->PutSize(size_.cur) << e->PutDataName(file_.cur);
    return Append(elements, std::move(e), c);
}
