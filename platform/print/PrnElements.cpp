// Print elements and their setters.
#include "platform/print/PrnElements.h"

#include <algorithm>
#include <climits>

namespace {
// Adds in long long and limits the result to the int range, since signed overflow is undefined:
// INT_MAX plus 5 stays INT_MAX, and INT_MIN plus -1 stays INT_MIN.
int AddClamped(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}
}  // namespace

void PrnPoint::Move(const CPrnSize& by) {
    x = AddClamped(x, by.GetX());
    y = AddClamped(y, by.GetY());
}

// The setters here store and answer 1 through the comma operator; they refuse no value, so ranges
// are up to the caller.
int CPrnStringElement::PutString(const std::string& text) { return text_ = text, 1; }
// Get() yields the length in hundredths of a millimetre, so the unit the caller used is gone from
// here on.
int CPrnStringElement::PutPoint(const CPrnLength& size, int mode) { return point_ = size.Get(), pointMode_ = mode, 1; }
int CPrnStringElement::PutHSize(int percent) { return hSize_ = percent, 1; }
int CPrnStringElement::PutWSize(int percent) { return wSize_ = percent, 1; }
int CPrnStringElement::PutEscapement(int degrees) { return escapement_ = degrees, 1; }
int CPrnStringElement::PutAttribute(int bits, const CPrnBrush& brush) { return attribute_ = bits, brush_ = brush, 1; }
int CPrnStringElement::PutPos(const CPrnPos& pos) { return pos_ = PrnPoint::Of(pos), 1; }
int CPrnStringElement::PutFontKind(int kind) { return fontKind_ = kind, 1; }
int CPrnStringElement::PutPitch(const CPrnLength& pitch) { return pitch_ = pitch.Get(), 1; }
int CPrnStringElement::PutFontFaceName(const std::string& face) { return face_ = face, 1; }
// Keeps the low 24 bits: 0xFF123456 is stored as 0x123456.
int CPrnStringElement::PutFontColor(PrnColor color) { return color_ = color & 0xFFFFFF, 1; }
int CPrnStringElement::PutCharSet(int charset) { return charset_ = charset, 1; }

int CPrnFigureElement::PutPen(const CPrnPen& pen) { return pen_ = pen, 1; }
int CPrnFigureElement::PutBrush(const CPrnBrush& brush) { return brush_ = brush, 1; }

// The two points are kept in the order given, without sorting, so a_ need not be the upper left
// one.
int CPrnBoxElement::PutPos(const CPrnRect& rect) {
    a_ = PrnPoint::Of(rect.First());
    b_ = PrnPoint::Of(rect.Second());
    return 1;
}

// Fills only the side pens; the pen_ inherited from CPrnFigureElement, which GetPen returns, stays
// as it was.
int CPrnBoxElement::PutPen(const CPrnPen& up, const CPrnPen& right, const CPrnPen& down, const CPrnPen& left) {
    pens_[0] = up, pens_[1] = right, pens_[2] = down, pens_[3] = left;
    return 1;
}

int CPrnBoxElement::PutCorner(int bits, const CPrnLength& radius) {
    // Only the four corner bits are kept: 0x13 becomes 0x3, the two top corners.
    corner_ = bits & 0xF;
    radius_ = radius.Get();
    return 1;
}

int CPrnLineElement::PutStartEnd(const CPrnRect& points) {
    a_ = PrnPoint::Of(points.First());
    b_ = PrnPoint::Of(points.Second());
    return 1;
}

int CPrnCircleElement::PutCircleType(int type) { return type_ = type, 1; }
int CPrnCircleElement::PutAngleStart(int degrees) { return start_ = degrees, 1; }
int CPrnCircleElement::PutAngleEnd(int degrees) { return end_ = degrees, 1; }
// These are radii, half the width and height of the ellipse, not its full size.
int CPrnCircleElement::PutSize(const CPrnSize& radii) { return rx_ = radii.GetX(), ry_ = radii.GetY(), 1; }
int CPrnCircleElement::PutPos(const CPrnPos& centre) { return centre_ = PrnPoint::Of(centre), 1; }

// All three pens are stored whatever the type; the type itself is set only by PutCircleType.
int CPrnCircleElement::PutPenArray(int, const CPrnPen& curve, const CPrnPen& second, const CPrnPen& third) {
    pens_[0] = curve, pens_[1] = second, pens_[2] = third;
    return 1;
}

int CPrnImageElement::PutPos(const CPrnPos& pos) { return pos_ = PrnPoint::Of(pos), 1; }
int CPrnImageElement::PutSize(const CPrnSize& size) { return w_ = size.GetX(), h_ = size.GetY(), 1; }
// Stores the name as given; no file is looked up or opened at this point.
int CPrnBMPImageElement::PutDataName(const std::string& name) { return name_ = name, 1; }
