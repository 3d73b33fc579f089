/*
 * Carries the settings of a form's fixed items from the code that reads them to the print
 * document. A caller picks a kind, fills its attributes through setters that take the value and
 * the number of the set it belongs to, and attaches the condition with SetModeBranch. MakeElem is
 * the public way to an element, while Fill is the protected part that each kind supplies for its
 * own attributes. The attributes and the condition belong to the item itself, so a clone can be
 * changed without touching its source. Setters should run before MakeElem, because an element can
 * only show what has been stored by then.
 */
#pragma once
// Fixed items of a form: texts, boxes, circles, lines and bitmaps. Each keeps
// its attributes for two sets and makes one print element per output, with
// set 1 when its condition holds (or it has none) and set 2 otherwise.
#include <memory>
#include <string>

#include "formprint/PCAttributes.h"
#include "formprint/PCModeBranch.h"
#include "platform/base/Object.h"
#include "platform/print/PrnElements.h"

class CPCFixedField : public CObject {
    QV_DECLARE_CLASS(CPCFixedField, CObject)
public:
    CPCFixedField() = default;
    CPCFixedField(const CPCFixedField&) = default;
    // Copying exists for Clone. Assignment is deleted because, through base references, it would
    // replace branch_ alone and leave the attributes of the derived kind as they were. The
    // deletion carries over to the derived kinds.
    CPCFixedField& operator=(const CPCFixedField&) = delete;
    void SetModeBranch(const CPCModeBranch& branch) { branch_ = branch; }
    // Hands out the stored condition itself, not a copy, so changes made through the reference act
    // on this item. The reference must not outlive the item.
    CPCModeBranch& GetModeBranch() { return branch_; }
    // Appends the item's element; 1, or the first refusal of the print document.
    int MakeElem(PrnElementArray& elements);
    // The caller owns the result. Each kind copies itself with its own copy constructor, so a
    // class derived from one of these kinds needs its own Clone, or its copies would come out as
    // the parent kind.
    virtual std::unique_ptr<CPCFixedField> Clone() const = 0;
    virtual void _setcomparetable(int set) = 0;

protected:
    // Pure virtual, so a new kind cannot be instantiated until it supplies its own version.
    virtual int Fill(PrnElementArray& elements) = 0;
    CPCModeBranch branch_;
};

class CPCStringFixedField : public CPCFixedField {
    QV_DECLARE_CLASS(CPCStringFixedField, CPCFixedField)
public:
    std::unique_ptr<CPCFixedField> Clone() const override { return std::make_unique<CPCStringFixedField>(*this); }
    void _setcomparetable(int set) override;
    void SetText(const std::string& v, int set) { text_.Set(set) = v; }
    void SetFace(const std::string& v, int set) { face_.Set(set) = v; }
    void SetFontSize(const CPrnLength& v, int set) { size_.Set(set) = v; }
    void SetHSize(int v, int set) { hSize_.Set(set) = v; }
    void SetWSize(int v, int set) { wSize_.Set(set) = v; }
    void SetEscapement(int v, int set) { escapement_.Set(set) = v; }
    void SetPitch(const CPrnLength& v, int set) { pitch_.Set(set) = v; }
    void SetAttribute(int bits, int set) { attribute_.Set(set) = bits; }
    void SetBrush(const CPrnBrush& v, int set) { brush_.Set(set) = v; }
    void SetStartPos(const CPrnPos& v, int set) { start_.Set(set) = v; }
    CPrnPos GetStartPos(int set) const { return start_.Of(set); }
    void SetFontColor(PrnColor v, int set) { color_.Set(set) = v; }
    void SetCharSet(int v, int set) { charset_.Set(set) = v; }
    void SetProportional(int v, int set) { proportional_.Set(set) = v; }

protected:
    int Fill(PrnElementArray& elements) override;

private:
    PCTriple<std::string> text_, face_;
    PCTriple<CPrnLength> size_;
    // Height and width of 100 are the pair the keyword table gives for PRN_NORMAL, so a text
    // without a size setting is drawn at its normal proportions.
    PCTriple<int> hSize_{100}, wSize_{100}, escapement_{0};
    // Starts at -1 and not 0, which keeps a pitch that was left alone distinct from one set to 0.
    PCTriple<CPrnLength> pitch_{CPrnLength(-1, PRN_POS_HIMETRIC)};
    PCTriple<int> attribute_{0};
    PCTriple<CPrnBrush> brush_;
    PCTriple<CPrnPos> start_;
    PCTriple<PrnColor> color_{0};
    // 128 is the value listed for PRN_SHIFTJIS_CHARSET, and also what PCCharSetOf falls back to.
    PCTriple<int> charset_{128}, proportional_{0};
};

class CPCBoxFixedField : public CPCFixedField {
    QV_DECLARE_CLASS(CPCBoxFixedField, CPCFixedField)
public:
    static constexpr int kCornerRadius = 200;  // 2 mm
    std::unique_ptr<CPCFixedField> Clone() const override { return std::make_unique<CPCBoxFixedField>(*this); }
    void _setcomparetable(int set) override;
    void SetRect(const CPrnRect& v, int set) { rect_.Set(set) = v; }
    // Pens in the order upper, right, lower, left.
    void SetPens(const CPrnPen& up, const CPrnPen& right, const CPrnPen& down, const CPrnPen& left, int set);
    void SetCorner(int bits, int set) { corner_.Set(set) = bits; }
    void SetBrush(const CPrnBrush& v, int set) { brush_.Set(set) = v; }

protected:
    int Fill(PrnElementArray& elements) override;

private:
    PCTriple<CPrnRect> rect_;
    // All four pens share one type, so the compiler cannot catch a swapped pair in a SetPens call.
    // The order runs clockwise from the top edge.
    PCTriple<CPrnPen> up_, right_, down_, left_;
    PCTriple<int> corner_{0};
    PCTriple<CPrnBrush> brush_;
};

class CPCCircleFixedField : public CPCFixedField {
    QV_DECLARE_CLASS(CPCCircleFixedField, CPCFixedField)
public:
    std::unique_ptr<CPCFixedField> Clone() const override { return std::make_unique<CPCCircleFixedField>(*this); }
    void _setcomparetable(int set) override;
    void SetAngles(int start, int end, int set) { start_.Set(set) = start, end_.Set(set) = end; }
    void SetSize(const CPrnSize& v, int set) { size_.Set(set) = v; }
    void SetCircleType(int v, int set) { type_.Set(set) = v; }
    void SetPens(const CPrnPen& curve, const CPrnPen& second, const CPrnPen& third, int set);
    void SetCentre(const CPrnPos& v, int set) { centre_.Set(set) = v; }
    void SetBrush(const CPrnBrush& v, int set) { brush_.Set(set) = v; }

protected:
    int Fill(PrnElementArray& elements) override;

private:
    PCTriple<int> start_{0}, end_{0};
    PCTriple<CPrnSize> size_;
    PCTriple<int> type_{0};
    PCTriple<CPrnPen> curve_, second_, third_;
    PCTriple<CPrnPos> centre_;
    PCTriple<CPrnBrush> brush_;
};

class CPCLineFixedField : public CPCFixedField {
    QV_DECLARE_CLASS(CPCLineFixedField, CPCFixedField)
public:
    std::unique_ptr<CPCFixedField> Clone() const override { return std::make_unique<CPCLineFixedField>(*this); }
    void _setcomparetable(int set) override;
    void SetStartEnd(const CPrnRect& v, int set) { points_.Set(set) = v; }
    void SetPen(const CPrnPen& v, int set) { pen_.Set(set) = v; }

protected:
    int Fill(PrnElementArray& elements) override;

private:
    // The rectangle serves as a pair of points here: its corners are the two ends of the line.
    PCTriple<CPrnRect> points_;
    PCTriple<CPrnPen> pen_;
};

class CPCBitmapFixedField : public CPCFixedField {
    QV_DECLARE_CLASS(CPCBitmapFixedField, CPCFixedField)
public:
    std::unique_ptr<CPCFixedField> Clone() const override { return std::make_unique<CPCBitmapFixedField>(*this); }
    void _setcomparetable(int set) override;
    void SetPos(const CPrnPos& v, int set) { pos_.Set(set) = v; }
    void SetSize(const CPrnSize& v, int set) { size_.Set(set) = v; }
    void SetFileName(const std::string& v, int set) { file_.Set(set) = v; }

protected:
    int Fill(PrnElementArray& elements) override;

private:
    PCTriple<CPrnPos> pos_;
    PCTriple<CPrnSize> size_;
    PCTriple<std::string> file_;
};
