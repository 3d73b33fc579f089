#pragma once
// A data field: a named place on a form into which the client puts values,
// laid out at output with attribute set 1 (condition holds, or none) or set 2.
// The character field is the base of the number, code, bitmap and flag fields.
#include <memory>
#include <string>
#include <vector>

#include "formprint/PCAttributes.h"
#include "formprint/PCModeBranch.h"
#include "platform/base/Object.h"
#include "platform/print/PrnElements.h"

struct CSize {
    int cx = 0, cy = 0;
};

class CPCFieldChar : public CObject {
    QV_DECLARE_CLASS(CPCFieldChar, CObject)
public:
    CPCFieldChar();
    CPCFieldChar(const CPCFieldChar&) = default;
    CPCFieldChar& operator=(const CPCFieldChar&) = delete;
    // A copy of the field with its kind.
    virtual std::unique_ptr<CPCFieldChar> Clone() const { return std::make_unique<CPCFieldChar>(*this); }
    // Copies another field into this one; the half-width sign settings stay.
    void SetFieldChar(const CPCFieldChar& other);

    void SetID(const char* name) { name_ = name ? name : ""; }
    const std::string& GetID() const { return name_; }
    int CheckID(const char* name) const { return name && name_ == name ? 1 : 0; }
    void SetAttribute(int kind) { kind_ = kind; }
    int GetAttribute() const { return kind_; }
    void SetModeBranch(const CPCModeBranch& branch) { branch_ = branch; }
    CPCModeBranch& GetModeBranch() { return branch_; }

    // Position (top-left) and size of a set, in 0.01 mm.
    void SetFieldPos(const CPrnPos& pos, const CPrnSize& size, int set);
    int GetFieldPos(CPrnPos* pos, CPrnSize* size, int set) const;
    // Columns (bytes per line) and lines of a set.
    void SetFieldSize(CSize size, int set);
    const CSize* GetFieldSize(int set);
    void SetArray(int v, int set);
    int GetArray(int set) const { return array_.Of(set); }
    void SetXInc(int v, int set) { xInc_.Set(set) = v; }
    int GetXInc(int set) const { return xInc_.Of(set); }
    void SetXIncType(int v, int set) { xIncType_.Set(set) = v; }
    int GetXIncType(int set) const { return xIncType_.Of(set); }
    void SetYInc(int v, int set) { yInc_.Set(set) = v; }
    int GetYInc(int set) const { return yInc_.Of(set); }
    void SetYIncType(int v, int set) { yIncType_.Set(set) = v; }
    int GetYIncType(int set) const { return yIncType_.Of(set); }
    void SetPriority(int v, int set) { priority_.Set(set) = v; }
    int GetPriority(int set) const { return priority_.Of(set); }
    void SetPlusHalf(int v, int set) { plusHalf_.Set(set) = v; }
    int GetPlusHalf(int set) const { return plusHalf_.Of(set); }
    void SetMinusHalf(int v, int set) { minusHalf_.Set(set) = v; }
    int GetMinusHalf(int set) const { return minusHalf_.Of(set); }
    void SetPlusText(const std::string& v, int set) { plus_.Set(set) = v; }
    const std::string& GetPlusText(int set) const { return plus_.Of(set); }
    void SetMinusText(const std::string& v, int set) { minus_.Set(set) = v; }
    const std::string& GetMinusText(int set) const { return minus_.Of(set); }

    void SetRuleLine(const CPCRuleline& v, int set) { rule_.Set(set) = v; }
    CPCRuleline GetRuleLine(int set) const { return rule_.Of(set); }
    void SetArrangement(const CPCArrangement& v, int set) { arrangement_.Set(set) = v; }
    CPCArrangement GetArrangement(int set) const { return arrangement_.Of(set); }
    void SetFont(const CPCFont& v, int set) { font_.Set(set) = v; }
    CPCFont GetFont(int set) const { return font_.Of(set); }
    void SetFormat(const CPCFormat& v, int set) { format_.Set(set) = v; }
    CPCFormat GetFormat(int set) const { return format_.Of(set); }
    void SetCustBrush(int bits, int set) { brush_.Set(set).netKind = bits; }
    int GetCustBrush(int set) const { return brush_.Of(set).netKind; }
    void SetCustBrushColor(PrnColor color, int set) { brush_.Set(set).paintColor = color; }
    PrnColor GetCustBrushColor(int set) const { return brush_.Of(set).paintColor; }

    void SetWysiwygInfo(const char* line) { wysiwyg_.emplace_back(line ? line : ""); }
    const std::vector<std::string>& GetWysiwygInfo() const { return wysiwyg_; }

    // Values: record values replace the stored ones; page-level values go to
    // their 1-based index (an index above every array count of the field is
    // never printed and is not kept).
    int PutRecordMemberData(const char* v);
    int PutRecordMemberData(short v);
    int PutRecordMemberData(int v);
    int PutRecordMemberData(long v);
    int PutRecordMemberData(float v);
    int PutRecordMemberData(double v);
    int PutFileMemberData(const char* v, int index);
    int PutFileMemberData(short v, int index);
    int PutFileMemberData(int v, int index);
    int PutFileMemberData(long v, int index);
    int PutFileMemberData(float v, int index);
    int PutFileMemberData(double v, int index);
    void ClearMemberData(int index);
    void DeleteMemberData();
    const std::vector<std::string>& GetValues() const { return values_; }
    const std::vector<std::string>& GetValueTypes() const { return types_; }

    // Elements of the record values, and of the page-level values.
    int MakeElem(PrnElementArray& elements);
    int MakeElemFileMember(PrnElementArray& elements);

    virtual void _setcomparetable(int set);
    virtual int _makestring(PrnElementArray& elements, int index);
    int _makestring_tate(PrnElementArray& elements, int index);
    std::string _getPrintData(int index) const;
    static void _codecopy(std::vector<std::string>& to, const std::vector<std::string>& from) { to = from; }
    int GetReplaced() const { return replaced_; }

protected:
    // Top-left corner of array element n (1-based), 0.01 mm; with `convert`
    // the increments are read in their units.
    void _getfieldpos(int& x, int& y, int n, bool convert = true) const;
    int _getarrangemode() const;
    int Layout(PrnElementArray& elements, int index, bool vertical);
    int _getFontPitch(int proportional, const std::string& face, int height, int charset, const std::string& text) const;
    void _fugouHalfOut(PrnElementArray& elements, const CPrnStringElement& element) const;
    int _getfieldline() const;
    int _getstringline() const;
    int _setstrline() const;

    std::string name_;
    int kind_ = 1;
    CSize sizeResult_;
    PCTriple<int> top_{0}, left_{0}, height_{0}, width_{0};
    PCTriple<int> array_{1}, xInc_{0}, yInc_{0};
    PCTriple<int> xIncType_{PRN_POS_HIMETRIC}, yIncType_{PRN_POS_HIMETRIC}, priority_{1};
    PCTriple<int> lines_{1, 0}, columns_{1, 0};
    CPCModeBranch branch_;
    PCTriple<CPCRuleline> rule_;
    PCTriple<CPCArrangement> arrangement_;
    PCTriple<CPCFormat> format_;
    PCTriple<CPCFont> font_;
    PCTriple<CPCCustBrush> brush_;
    int valueMarker_ = 1;
    std::vector<std::string> values_, types_, prevValues_;
    int replaced_ = 0;
    int same_ = 0;
    std::vector<std::string> wysiwyg_;
    PCTriple<std::string> plus_, minus_;
    PCTriple<int> plusHalf_{1}, minusHalf_{1};
    int halfSign_ = 0;

private:
    void StoreRecord(const std::string& text, const char* type);
    int StoreFile(const std::string& text, const char* type, int index);
    int SameFlag(int index) const;
};
