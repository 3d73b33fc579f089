// FIX and SPREAD windows: page offsets, the page-level refill and the
// repetitions of spread blocks.
#include "formprint/PCWindow.h"

#include <algorithm>

#include "formprint/PCCustForm.h"
#include "formprint/PCKeywords.h"
#include "formprint/PCValControl.h"

// Places the elements of fixed and repeating windows on a page. Both print methods set the page
// offset, let the fields make their elements, shift these by the window start and add them to the
// page. The fixed window first refills its fields from the value store; the repeating one adds the
// grid position of the current repetition and counts it, and StartBlock turns the page once the
// count reaches capacity.
CPrnPos CPCCustWindow::GridPos(int row, int column) const {
    if (!grid1_) return CPrnPos(0, 0, PRN_POS_HIMETRIC);
    return grid1_->GetGyouKeta(row, column, PRN_POS_HIMETRIC);
}

// Multiplying by 1LL makes the additions run in 64 bits, so two large coordinates cannot overflow
// before PCSat gets the sum.
CPrnSize CPCCustWindow::PageOrigin() const {
    if (!form_) return CPrnSize();
    CPrnPos offset = form_->GetOffSet(1);
    const CPrnPos& adjust = form_->GetAdjustPos();
    return CPrnSize(PCSat(1LL * offset.GetX() + adjust.GetX()), PCSat(1LL * offset.GetY() + adjust.GetY()),
                    PRN_POS_HIMETRIC);
}

void CPCCustWindow::SetPageOffset(CPrnPage* page) const {
    CPrnSize o = PageOrigin();
    page->PutOffset(CPrnPos(o.GetX(), o.GetY(), PRN_POS_HIMETRIC));
}

// Moves the elements themselves, so an array must pass through here once. The first result other
// than 1 stops the loop, leaving the rest unmoved and unadded.
int CPCCustWindow::AddShifted(CPrnPage* page, PrnElementArray& elements, const CPrnSize& shift) {
    for (auto& e : elements) {
        e->Move(shift);
        int r = page->Add(*e);
        if (r != 1) return r;
    }
    return 1;
}

int CPCBaseWindow::AddFixedField(std::unique_ptr<CPCFixedField> item) {
    items_.push_back(std::move(item));
    return 1;
}

int CPCBaseWindow::AddFieldChar(std::unique_ptr<CPCFieldChar> field) {
    fields_.push_back(std::move(field));
    return 1;
}

// The first field that accepts the name takes the value, and later ones are not asked; 10 means
// none did.
template <typename T>
int CPCBaseWindow::Put(const char* name, T v, int index) {
    for (auto& f : fields_)
        if (f->CheckID(name)) return f->PutFileMemberData(v, index);
    return 10;
}

void CPCBaseWindow::_setFileMember() {
    if (!store_) return;
    std::string name;
    int kind = 0, index = 0;
    for (int i = 0; i < store_->GetFileValueCount(); ++i) {
        store_->GetFileValue(i, name, kind, index);
        // Borrowed from the store, whose cursor GetFileValue has just moved. A caller's earlier
        // cursor position is therefore lost after a refill.
        const CPCFieldVal* v = store_->GetCursor();
        switch (kind) {
        case PC_KIND_TEXT: PutFileMember(name.c_str(), v->GetText().c_str(), index); break;
        case PC_KIND_INT: PutFileMember(name.c_str(), static_cast<int>(v->GetInt()), index); break;
        case PC_KIND_SHORT: PutFileMember(name.c_str(), static_cast<short>(v->GetShort()), index); break;
        case PC_KIND_LONG: PutFileMember(name.c_str(), static_cast<long>(v->GetInt()), index); break;
        case PC_KIND_FLOAT: PutFileMember(name.c_str(), v->GetFloat(), index); break;
        case PC_KIND_DOUBLE: PutFileMember(name.c_str(), v->GetDouble(), index); break;
        default: break;
        }
    }
}

int CPCBaseWindow::PrintOutPage(CPrnPage* page) {
    if (!page) return 13;
    CPrnSize shift = start1_;
    SetPageOffset(page);
    // Must run before the fields make their elements, or the page would miss values put since the
    // last refill.
    _setFileMember();
    for (auto& item : items_) {
        PrnElementArray elements;
        item->MakeElem(elements);
        AddShifted(page, elements, shift);
    }
    for (auto& field : fields_) {
        PrnElementArray elements;
        field->MakeElemFileMember(elements);
        AddShifted(page, elements, shift);
    }
    return 1;
}

int CPCSpread::Init() {
    used_ = 0;
    DeleteMemberData();
    return 1;
}

int CPCSpread::AddFieldChar(std::unique_ptr<CPCFieldChar> field) {
    fields_.push_back(std::move(field));
    return 1;
}

void CPCSpread::CheckModeBranch() { _setcomparetable(branch_.IsOutput()); }

void CPCSpread::_setcomparetable(int set) {
    name_.Select(set);
    // The list holds pointers because an initializer list of the objects themselves would select
    // on copies.
    for (auto* t : {&repX_, &repY_, &stepX_, &stepY_, &order_}) t->Select(set);
}

// Counts below 1 are taken as 1, so 0 across and 5 down give 5. The product is formed in 64 bits
// and capped at 1073741824.
int CPCSpread::Capacity() const {
    long long c = static_cast<long long>(std::max(1, repX_.cur)) * std::max(1, repY_.cur);
    return static_cast<int>(std::min<long long>(c, 1 << 30));
}

// With capacity 6, the calls made at used_ 0 to 5 answer 1, and at 6 the page is turned and 20
// returned. Only PrintOutPage advances used_, so a block started but not printed takes no place.
int CPCSpread::StartBlock() {
    if (used_ < Capacity()) {
        DeleteMemberData();
        return 1;
    }
    int r = form_ ? form_->NextPage(1) : 13;
    if (form_) form_->AddExpendPage();
    Init();
    return r == 1 ? 20 : r;
}

template <typename T>
int CPCSpread::Put(const char* name, T v) {
    for (auto& f : fields_)
        if (f->CheckID(name)) {
            f->PutRecordMemberData(v);
            break;
        }
    return 1;
}

int CPCSpread::PrintOutPage(CPrnPage* page) {
    if (!page) return 13;
    CPrnSize repeat;
    _getRepeatPos(used_, repeat);
    CPrnSize shift(PCSat(1LL * start1_.GetX() + repeat.GetX()), PCSat(1LL * start1_.GetY() + repeat.GetY()),
                   PRN_POS_HIMETRIC);
    SetPageOffset(page);
    for (auto& field : fields_) {
        PrnElementArray elements;
        field->MakeElem(elements);
        AddShifted(page, elements, shift);
    }
    ++used_;
    return 1;
}

void CPCSpread::DeleteMemberData() {
    for (auto& f : fields_) f->DeleteMemberData();
}

// n counts from 0. With 3 across, 2 down and steps of 10 columns and 4 rows, n = 4 gives column
// 10, row 4 when filling across first, and column 20, row 0 when order_ is 1 and columns fill
// downwards first.
void CPCSpread::_getRepeatPos(int n, CPrnSize& offset) const {
    int across = std::max(1, repX_.cur), down = std::max(1, repY_.cur);
    long long row, column;
    if (order_.cur == 1) {
        row = 1LL * stepY_.cur * (n % down);
        column = 1LL * stepX_.cur * (n / down);
    } else {
        column = 1LL * stepX_.cur * (n % across);
        row = 1LL * stepY_.cur * (n / across);
    }
    CPrnPos cell = GridPos(PCSat(row), PCSat(column));
    offset = CPrnSize(cell.GetX(), cell.GetY(), PRN_POS_HIMETRIC);
}

// The template bodies are in this source file, so other sources can link only against the value
// types instantiated here.
template int CPCBaseWindow::Put(const char*, const char*, int);
template int CPCBaseWindow::Put(const char*, short, int);
template int CPCBaseWindow::Put(const char*, int, int);
template int CPCBaseWindow::Put(const char*, long, int);
template int CPCBaseWindow::Put(const char*, float, int);
template int CPCBaseWindow::Put(const char*, double, int);
template int CPCSpread::Put(const char*, const char*);
template int CPCSpread::Put(const char*, short);
template int CPCSpread::Put(const char*, int);
template int CPCSpread::Put(const char*, long);
template int CPCSpread::Put(const char*, float);
template int CPCSpread::Put(const char*, double);
