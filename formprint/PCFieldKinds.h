/*
 * Turns stored values into edited numbers, translated codes, drawn marks or images, each kind as a
 * subclass of the character field. Setters fill two attribute sets; the base's output loops then
 * choose one per value through _setcomparetable and call _makestring, which reads only the
 * selected copy. Each override of _setcomparetable selects its own members and then calls the
 * base, so a new PCTriple member has to be added there. Number and code fields rewrite the value
 * and leave the layout to the base, while flag and bitmap fields build their elements themselves.
 */
#pragma once
// The number, code, flag and bitmap data fields.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formprint/PCFieldChar.h"

class CPCNumberField : public CPCFieldChar {
    QV_DECLARE_CLASS(CPCNumberField, CPCFieldChar)
public:
    CPCNumberField();
    // Each kind overrides Clone, since a copy made through the base version would lose the derived
    // members.
    std::unique_ptr<CPCFieldChar> Clone() const override { return std::make_unique<CPCNumberField>(*this); }
    void _setcomparetable(int set) override;
    int _makestring(PrnElementArray& elements, int index) override;
    void SetDecimals(int v, int set) { decimals_.Set(set) = v; }
    void SetLeadingZeros(int v, int set) { zeros_.Set(set) = v; }
    void SetCommas(int v, int set) { commas_.Set(set) = v; }
    void SetSignMark(int v, int set) { signMark_.Set(set) = v; }
    void SetSignPosition(int v, int set) { signPosition_.Set(set) = v; }
    void SetOverflow(const std::string& v, int set) { overflow_.Set(set) = v; }
    void SetError(const std::string& v, int set) { error_.Set(set) = v; }
    void SetTrailingZeros(int v, int set) { trailing_.Set(set) = v; }

private:
    // In signMark_, 0 prints no sign, 1 aligns the text before joining it, 2 joins directly, and
    // other values fill the gap in front.
    PCTriple<int> decimals_{0}, zeros_{0}, commas_{0}, signMark_{0}, signPosition_{0};
    PCTriple<std::string> overflow_, error_;
    PCTriple<int> trailing_{0};
};

class CPCCodeField : public CPCFieldChar {
    QV_DECLARE_CLASS(CPCCodeField, CPCFieldChar)
public:
    CPCCodeField() { kind_ = 3; }
    std::unique_ptr<CPCFieldChar> Clone() const override { return std::make_unique<CPCCodeField>(*this); }
    void _setcomparetable(int set) override;
    int _makestring(PrnElementArray& elements, int index) override;
    void AddCode(const std::string& code, const std::string& text, int set);
    void SetDefaultText(const std::string& v, int set) { default_.Set(set) = v; }
    // Counts the table selected last, not both sets together.
    int GetCodeCount() const { return static_cast<int>(codes_.cur.size()); }

private:
    PCTriple<std::vector<std::pair<std::string, std::string>>> codes_;
    PCTriple<std::string> default_;
    std::vector<std::string> shownCodes_;  // the code each value had before it was translated
    // Outlives a single output run, so the first value of the next record can be recognised as a
    // repeat.
    std::string previousCode_;
};

// A mark drawn for a flag field: kind 0 none, 1 circle, 10 ellipse, 4 double
// line, 11 single line, 12 check mark, 13 cross; rectangle in 0.01 mm.
struct PCFlagMark {
    // Kind 0 means a new field draws nothing until SetMarkKind is called.
    int kind = 0;
    int top = 0, left = 0, height = 0, width = 0;
};

class CPCFlgField : public CPCFieldChar {
    QV_DECLARE_CLASS(CPCFlgField, CPCFieldChar)
public:
    CPCFlgField() { kind_ = 5; }
    std::unique_ptr<CPCFieldChar> Clone() const override { return std::make_unique<CPCFlgField>(*this); }
    void _setcomparetable(int set) override;
    int _makestring(PrnElementArray& elements, int index) override;
    void SetFlagCondition(const CPCModeBranch& v, int set) { condition_.Set(set) = v; }
    void SetMarkKind(bool holds, int kind, int set) { (holds ? on_ : off_).Set(set).kind = kind; }
    void SetMarkRect(bool holds, const CPrnPos& pos, const CPrnSize& size, int set);

private:
    // Separate from the inherited branch_: that one chooses the attribute set, and the condition
    // of the chosen set then decides between on_ and off_.
    PCTriple<CPCModeBranch> condition_;
    PCTriple<PCFlagMark> on_, off_;
};

class CPCBitmapField : public CPCFieldChar {
    QV_DECLARE_CLASS(CPCBitmapField, CPCFieldChar)
public:
    CPCBitmapField() { kind_ = 4; }
    std::unique_ptr<CPCFieldChar> Clone() const override { return std::make_unique<CPCBitmapField>(*this); }
    void _setcomparetable(int set) override;
    int _makestring(PrnElementArray& elements, int index) override;
    void SetBitmapName(const std::string& v, int set) { bitmap_.Set(set) = v; }

private:
    // While the selected name is empty, no element is made.
    PCTriple<std::string> bitmap_;
};
