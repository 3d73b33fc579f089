#pragma once
// Windows of a form: the base, the FIX window that every form prints on each
// of its pages (fixed items and page-level fields), and the SPREAD window
// that repeats a block of fields across and down the page.
#include <memory>
#include <string>
#include <vector>

#include "formprint/PCAttributes.h"
#include "formprint/PCFieldChar.h"
#include "formprint/PCFixedField.h"
#include "formprint/PCModeBranch.h"
#include "platform/base/Object.h"
#include "platform/print/PrnDoc.h"

class CPCCustForm;
class CPCValControl;

class CPCCustWindow : public CObject {
    QV_DECLARE_CLASS(CPCCustWindow, CObject)
public:
    CPCCustWindow() = default;
    CPCCustWindow(const CPCCustWindow&) = delete;
    CPCCustWindow& operator=(const CPCCustWindow&) = delete;

    void SetModeBranch(const CPCModeBranch& branch) { branch_ = branch; }
    CPCModeBranch& GetModeBranch() { return branch_; }
    void SetForm(CPCCustForm* form) { form_ = form; }
    CPCCustForm* GetForm() const { return form_; }
    void SetBlockStart(const CPrnSize& start, int set) { (set == 1 ? start1_ : start2_) = start; }
    CPrnSize& GetBlockStart(int set) { return set == 1 ? start1_ : start2_; }
    // The window owns the grid.
    void SetGrid(std::unique_ptr<CPrnPos> grid, int set) { (set == 1 ? grid1_ : grid2_) = std::move(grid); }
    CPrnPos* GetGrid(int set) const { return (set == 1 ? grid1_ : grid2_).get(); }
    // The top-left corner of grid cell (row, column) of set 1; (0, 0) without a grid.
    CPrnPos GridPos(int row, int column) const;

    virtual int Init() { return 1; }
    virtual int PutFileMember(const char*, double, int) { return 1; }
    virtual int PutFileMember(const char*, float, int) { return 1; }
    virtual int PutFileMember(const char*, long, int) { return 1; }
    virtual int PutFileMember(const char*, short, int) { return 1; }
    virtual int PutFileMember(const char*, int, int) { return 1; }
    virtual int PutFileMember(const char*, const char*, int) { return 1; }
    virtual int AddFixedField(std::unique_ptr<CPCFixedField>) { return 1; }
    virtual int AddFieldChar(std::unique_ptr<CPCFieldChar>) { return 1; }

protected:
    // Form offset plus the form's position adjustment, as 0.01 mm lengths.
    CPrnSize PageOrigin() const;
    // Sets the page's offset to the page origin.
    void SetPageOffset(CPrnPage* page) const;
    // Moves every element by the shift and adds it to the page; the first
    // refusal of the page, or 1.
    static int AddShifted(CPrnPage* page, PrnElementArray& elements, const CPrnSize& shift);

    CPCModeBranch branch_;
    CPCCustForm* form_ = nullptr;
    CPrnSize start1_, start2_;
    std::unique_ptr<CPrnPos> grid1_, grid2_;
};

class CPCBaseWindow : public CPCCustWindow {
    QV_DECLARE_CLASS(CPCBaseWindow, CPCCustWindow)
public:
    void SetValControl(CPCValControl* store) { store_ = store; }
    int PutFileMember(const char* name, double v, int index) override { return Put(name, v, index); }
    int PutFileMember(const char* name, float v, int index) override { return Put(name, v, index); }
    int PutFileMember(const char* name, long v, int index) override { return Put(name, v, index); }
    int PutFileMember(const char* name, short v, int index) override { return Put(name, v, index); }
    int PutFileMember(const char* name, int v, int index) override { return Put(name, v, index); }
    int PutFileMember(const char* name, const char* v, int index) override { return Put(name, v, index); }
    int AddFixedField(std::unique_ptr<CPCFixedField> item) override;
    int AddFieldChar(std::unique_ptr<CPCFieldChar> field) override;
    // Lays the fixed items and page-level fields onto the page; 1.
    int PrintOutPage(CPrnPage* page);
    void _setFileMember();
    const std::vector<std::unique_ptr<CPCFixedField>>& GetFixedFields() const { return items_; }
    const std::vector<std::unique_ptr<CPCFieldChar>>& GetFields() const { return fields_; }

private:
    template <typename T>
    int Put(const char* name, T v, int index);
    CPCValControl* store_ = nullptr;
    std::vector<std::unique_ptr<CPCFixedField>> items_;
    std::vector<std::unique_ptr<CPCFieldChar>> fields_;
};

class CPCSpread : public CPCCustWindow {
    QV_DECLARE_CLASS(CPCSpread, CPCCustWindow)
public:
    int Init() override;
    int AddFieldChar(std::unique_ptr<CPCFieldChar> field) override;
    void SetName(const char* name, int set) { name_.Set(set) = name ? name : ""; }
    void SetXInc(int count, int set) { repX_.Set(set) = count; }
    void SetXIncType(int step, int set) { stepX_.Set(set) = step; }
    void SetYInc(int count, int set) { repY_.Set(set) = count; }
    void SetYIncType(int step, int set) { stepY_.Set(set) = step; }
    void SetPriority(int order, int set) { order_.Set(set) = order; }
    const char* GetName() const { return name_.cur.c_str(); }
    // Chooses the set once, from the condition evaluated without a value.
    void CheckModeBranch();
    void _setcomparetable(int set);
    // 1; 20 when the page was full (it was output and the window reset);
    // or a refusal of the page output.
    int StartBlock();
    int PutData(const char* name, const char* v) { return Put(name, v); }
    int PutData(const char* name, short v) { return Put(name, v); }
    int PutData(const char* name, int v) { return Put(name, v); }
    int PutData(const char* name, long v) { return Put(name, v); }
    int PutData(const char* name, float v) { return Put(name, v); }
    int PutData(const char* name, double v) { return Put(name, v); }
    // Lays one repetition onto the page; 1.
    int PrintOutPage(CPrnPage* page);
    void DeleteMemberData();
    void _getRepeatPos(int n, CPrnSize& offset) const;
    int GetUsed() const { return used_; }
    // Repetitions per page; counts below 1 count as 1.
    int Capacity() const;
    const std::vector<std::unique_ptr<CPCFieldChar>>& GetFields() const { return fields_; }

private:
    template <typename T>
    int Put(const char* name, T v);
    std::vector<std::unique_ptr<CPCFieldChar>> fields_;
    PCTriple<std::string> name_;
    int used_ = 0;
    PCTriple<int> repX_{1}, repY_{1}, stepX_{1}, stepY_{1}, order_{1};
};
