/*
 * Holds the data of text, boxes, lines, circles and bitmaps for a print page, without drawing any
 * of it. Callers fill an element through its Put methods, which convert units on the way in, and
 * code that outputs a page reads it back through the Get methods. Elements are owned through base
 * class pointers, so Kind tells which concrete class to cast to and Clone copies without knowing
 * it. Move shifts an element in place; CPrnDoc uses it to apply its offset when a page is handed
 * over.
 */
#pragma once
// Print elements: what a page is made of. Positions and lengths are kept in
// hundredths of a millimetre whatever unit they were put in.
#include <memory>
#include <string>
#include <vector>

#include "platform/print/PrnUnits.h"

// Each concrete element class returns its own value, so a new class needs a new entry here and
// handling wherever Kind is switched on.
enum class PrnElementKind { String, Box, Line, Circle, Bitmap };

class CPrnPrintElement {
public:
    // Must be virtual: PrnElementArray deletes elements through pointers to this base.
    virtual ~CPrnPrintElement() = default;
    virtual PrnElementKind Kind() const = 0;
    // Each concrete class copies itself as its own type; copying through the base would lose the
    // derived fields. The copy belongs to the caller.
    virtual std::unique_ptr<CPrnPrintElement> Clone() const = 0;
    // Shifts the element by a size before it is added to a page.
    virtual void Move(const CPrnSize& by) = 0;
};

using PrnElementArray = std::vector<std::unique_ptr<CPrnPrintElement>>;

// Point in hundredths of a millimetre.
struct PrnPoint {
    // Plain ints in hundredths of a millimetre: x = 2540 is 25.4 mm, or one inch.
    int x = 0, y = 0;
    static PrnPoint Of(const CPrnPos& p) { return {p.GetX(), p.GetY()}; }
    void Move(const CPrnSize& by);
};

// Text attribute bits of a string element.
inline constexpr int PRN_ATTR_BACKGROUND = 0x1;
// The bits combine with |: over and struck together are 0x2 | 0x20 = 0x22. 0x10 has no name here.
inline constexpr int PRN_ATTR_OVER = 0x2;
inline constexpr int PRN_ATTR_UNDER = 0x4;
inline constexpr int PRN_ATTR_UNDER2 = 0x8;
inline constexpr int PRN_ATTR_STRUCK = 0x20;

// One run of text with its font, scaling and position. The fields have usable defaults except the
// text and the height, which start empty and 0.
class CPrnStringElement final : public CPrnPrintElement {
public:
    PrnElementKind Kind() const override { return PrnElementKind::String; }
    std::unique_ptr<CPrnPrintElement> Clone() const override { return std::make_unique<CPrnStringElement>(*this); }
    void Move(const CPrnSize& by) override { pos_.Move(by); }

    int PutString(const std::string& text);  // UTF-8
    // Character height; mode is kept for the caller and not interpreted.
    int PutPoint(const CPrnLength& size, int mode);
    int PutHSize(int percent);
    int PutWSize(int percent);
    int PutEscapement(int degrees);  // 0 horizontal, 90 vertical writing
    int PutAttribute(int bits, const CPrnBrush& brush);
    int PutPos(const CPrnPos& pos);
    int PutFontKind(int kind);  // 1 fixed pitch, 2 proportional
    int PutPitch(const CPrnLength& pitch);
    int PutFontFaceName(const std::string& face);
    int PutFontColor(PrnColor color);
    int PutCharSet(int charset);

    const std::string& GetString() const { return text_; }
    int GetPoint() const { return point_; }
    int GetPointMode() const { return pointMode_; }
    int GetHSize() const { return hSize_; }
    int GetWSize() const { return wSize_; }
    int GetEscapement() const { return escapement_; }
    int GetAttribute() const { return attribute_; }
    const CPrnBrush& GetBrush() const { return brush_; }
    // Returned by value: changing the result does not move the element, only PutPos and Move do.
    PrnPoint GetPos() const { return pos_; }
    int GetFontKind() const { return fontKind_; }
    int GetPitch() const { return pitch_; }  // -1: none given
    const std::string& GetFontFaceName() const { return face_; }
    PrnColor GetFontColor() const { return color_; }
    int GetCharSet() const { return charset_; }

private:
    std::string text_;
    int point_ = 0, pointMode_ = 0;
    // Percentages, so 100 leaves the character size as it is.
    int hSize_ = 100, wSize_ = 100;
    int escapement_ = 0;
    int attribute_ = 0;
    CPrnBrush brush_;
    PrnPoint pos_;
    int fontKind_ = 1;
    // -1 rather than 0 marks "none given", so a pitch put as 0 can be told from one never put.
    int pitch_ = -1;
    std::string face_;
    PrnColor color_ = 0;
    int charset_ = 128;
};

// Common pen and brush of the drawn shapes. It leaves Kind, Clone and Move open, so it cannot be
// created by itself.
class CPrnFigureElement : public CPrnPrintElement {
public:
    int PutPen(const CPrnPen& pen);
    int PutBrush(const CPrnBrush& brush);
    const CPrnPen& GetPen() const { return pen_; }
    const CPrnBrush& GetBrush() const { return brush_; }

protected:
    CPrnPen pen_;
    CPrnBrush brush_;
};

// The four-pen PutPen hides the single-pen one of the base: on a box that one is reached only as
// CPrnFigureElement::PutPen, and it sets pen_, not the sides.
class CPrnBoxElement final : public CPrnFigureElement {
public:
    PrnElementKind Kind() const override { return PrnElementKind::Box; }
    std::unique_ptr<CPrnPrintElement> Clone() const override { return std::make_unique<CPrnBoxElement>(*this); }
    // Both points move by the same amount, so the box keeps its size unless a coordinate is
    // stopped at the int limit.
    void Move(const CPrnSize& by) override { a_.Move(by), b_.Move(by); }

    int PutPos(const CPrnRect& rect);
    // Pens in the order upper, right, lower, left.
    int PutPen(const CPrnPen& up, const CPrnPen& right, const CPrnPen& down, const CPrnPen& left);
    // Rounded corners: 1 top left, 2 upper right, 4 bottom left, 8 bottom right.
    int PutCorner(int bits, const CPrnLength& radius);

    PrnPoint GetFirst() const { return a_; }
    PrnPoint GetSecond() const { return b_; }
    // The mask keeps the index inside pens_ by wrapping it: side 5 gives pen 1, the right one.
    const CPrnPen& GetSidePen(int side) const { return pens_[side & 3]; }  // 0 up, 1 right, 2 down, 3 left
    int GetCorner() const { return corner_; }
    int GetRadius() const { return radius_; }

private:
    PrnPoint a_, b_;
    CPrnPen pens_[4];
    int corner_ = 0, radius_ = 0;
};

class CPrnLineElement final : public CPrnFigureElement {
public:
    PrnElementKind Kind() const override { return PrnElementKind::Line; }
    std::unique_ptr<CPrnPrintElement> Clone() const override { return std::make_unique<CPrnLineElement>(*this); }
    void Move(const CPrnSize& by) override { a_.Move(by), b_.Move(by); }
    int PutStartEnd(const CPrnRect& points);
    PrnPoint GetStart() const { return a_; }
    PrnPoint GetEnd() const { return b_; }

private:
    PrnPoint a_, b_;
};

// Circle types: 1 circle or ellipse, 2 chord, 3 arc. Angles in degrees.
class CPrnCircleElement final : public CPrnFigureElement {
public:
    PrnElementKind Kind() const override { return PrnElementKind::Circle; }
    std::unique_ptr<CPrnPrintElement> Clone() const override { return std::make_unique<CPrnCircleElement>(*this); }
    // Only the centre moves; radii and angles do not depend on the position.
    void Move(const CPrnSize& by) override { centre_.Move(by); }
    int PutCircleType(int type);
    int PutAngleStart(int degrees);
    int PutAngleEnd(int degrees);
    int PutSize(const CPrnSize& radii);
    int PutPenArray(int type, const CPrnPen& curve, const CPrnPen& second, const CPrnPen& third);
    int PutPos(const CPrnPos& centre);

    int GetCircleType() const { return type_; }
    int GetAngleStart() const { return start_; }
    int GetAngleEnd() const { return end_; }
    int GetRadiusX() const { return rx_; }
    int GetRadiusY() const { return ry_; }
    // An index outside 0 to 2 gives the first pen, the curve's, instead of wrapping as GetSidePen
    // does: 3 gives pen 0.
    const CPrnPen& GetPenAt(int i) const { return pens_[i < 0 || i > 2 ? 0 : i]; }
    PrnPoint GetCentre() const { return centre_; }

private:
    // type_ starts at 0, which is none of the listed types, so PutCircleType has to be called to
    // choose one.
    int type_ = 0, start_ = 0, end_ = 0, rx_ = 0, ry_ = 0;
    CPrnPen pens_[3];
    PrnPoint centre_;
};

// Position and size shared by image elements; Kind and Clone are left to the class that knows
// where the picture comes from.
class CPrnImageElement : public CPrnPrintElement {
public:
    int PutPos(const CPrnPos& pos);
    int PutSize(const CPrnSize& size);
    PrnPoint GetPos() const { return pos_; }
    int GetWidth() const { return w_; }
    int GetHeight() const { return h_; }
    void Move(const CPrnSize& by) override { pos_.Move(by); }

protected:
    PrnPoint pos_;
    // Hundredths of a millimetre on paper, not pixels; both stay 0 until PutSize.
    int w_ = 0, h_ = 0;
};

// A bitmap file, named relative to the document's bitmap folder.
class CPrnBMPImageElement final : public CPrnImageElement {
public:
    PrnElementKind Kind() const override { return PrnElementKind::Bitmap; }
    std::unique_ptr<CPrnPrintElement> Clone() const override { return std::make_unique<CPrnBMPImageElement>(*this); }
    int PutDataName(const std::string& name);
    const std::string& GetDataName() const { return name_; }

private:
    // Only the name is held, so a clone copies the name and not the picture.
    std::string name_;
};
