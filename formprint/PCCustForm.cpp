// Forms: paper and scale of each new page, page hand-over, and the routing of
// blocks, levels, records and data to the windows.
#include "formprint/PCCustForm.h"

#include "formprint/PCCust.h"
#include "formprint/PCKeywords.h"
#include "formprint/PCNest.h"
#include "formprint/PCValControl.h"
#include "formprint/PCWindow.h"

namespace {

// Paper names of the set-up paper codes; "X" or "Y" is added for the orientation.
std::string PaperOfCode(int code, bool wide) {
    const char* letter = wide ? "X" : "Y";
    switch (code) {
    case 8: return std::string("A3") + letter;
    case 9: return std::string("A4") + letter;
    case 11: return std::string("A5") + letter;
    case 12: return std::string("B4") + letter;
    case 13: return std::string("B5") + letter;
    case 45: return "10INCH";
    case 46: return "15INCH";
    case 256: return "FREE";
    case -1: return "PROPERTY";
    // NewPaper takes the empty name as no override and keeps the paper and scale it has already
    // chosen.
    default: return "";
    }
}

}  // namespace

// Defined here, where the window headers are included: destroying the unique_ptr members needs the
// complete window types, which the class header only declares.
CPCCustForm::CPCCustForm() = default;
CPCCustForm::~CPCCustForm() = default;

void CPCCustForm::SetBaseWindow(std::unique_ptr<CPCBaseWindow> window) { fix_ = std::move(window); }
void CPCCustForm::SetNest(std::unique_ptr<CPCNest> nest) { nest_ = std::move(nest); }
void CPCCustForm::AddSpread(std::unique_ptr<CPCSpread> spread) { spreads_.push_back(std::move(spread)); }

void CPCCustForm::SetOffSet(int x1, int y1, int x2, int y2, int unit) {
    oddOffset_ = CPrnPos(x1, y1, unit);
    evenOffset_ = CPrnPos(x2, y2, unit);
}

// Factors are in ten-thousandths and multiply what is already set: 5000 applied to a scale of 5000
// leaves 2500. With same set, y is ignored and the height takes the new width scale.
void CPCCustForm::SetScale(int x, int y, int same) {
    scaleX_ = PCMulDiv(scaleX_, x, 10000);
    scaleY_ = same ? scaleX_ : PCMulDiv(scaleY_, y, 10000);
}

// Shifts add up rather than replace each other. The sum is formed in 64 bits so that it cannot
// overflow before PCSat.
void CPCCustForm::SetAdjustPos(const CPrnPos& pos) {
    adjust_ = CPrnPos(PCSat(1LL * adjust_.GetX() + pos.GetX()), PCSat(1LL * adjust_.GetY() + pos.GetY()),
                      PRN_POS_HIMETRIC);
}

CPrnPos CPCCustForm::GetOffSet(int) const {
    int page = job_ ? job_->GetExtendPageNum() : 1;
    return (page % 2 != 0) ? oddOffset_ : evenOffset_;
}

CSize CPCCustForm::_getPaperSize(const std::string& name, bool askPrinter) const {
    int w = 0, l = 0;
    // Names known to PrnPaperSize are settled first. FREE, and PROPERTY when the printer is not
    // asked, use the form's own size; whatever cannot be resolved gives 0 by 0, which callers must
    // test before dividing.
    if (PrnPaperSize(name, w, l)) return {w, l};
    if (name == "FREE" || (name == "PROPERTY" && !askPrinter)) return {width_, length_};
    if (name == "PROPERTY") {
        int code = 0, orientation = 0, a = 0, b = 0;
        if (!doc_ || doc_->GetPropertyInfo(code, orientation, a, b) != 1) return {0, 0};
        // Orientation 1 takes the two printer values as width and length; other orientations swap
        // them.
        return orientation == 1 ? CSize{a, b} : CSize{b, a};
    }
    return {0, 0};
}

CSize CPCCustForm::GetResourceSize(const char* paperName) const { return _getPaperSize(paperName ? paperName : "", false); }

void CPCCustForm::_getReduction(const std::string& target, int& rx, int& ry) {
    rx = ry = 100;
    CSize t = _getPaperSize(target, true);
    CSize own = _getPaperSize(paper_, false);
    // Besides the percentages, this replaces the form's stored size with that of its own paper,
    // and a later PutPaperFree in NewPaper uses the new values. A form 2000 wide on a target 1000
    // wide gives rx = 50.
    width_ = own.cx;
    length_ = own.cy;
    if (own.cx != 0 && own.cy != 0) {
        rx = PCMulDiv(t.cx, 100, own.cx);
        ry = PCMulDiv(t.cy, 100, own.cy);
    }
}

// Chooses the paper in order: the job's, then the form's PROPERTY, free size or named paper. A
// set-up paper code may replace that choice afterwards, but the returned result is still that of
// the first choice. An open page is discarded, so callers test page_ first.
int CPCCustForm::NewPaper() {
    int sx = 10000, sy = 10000;
    page_ = std::make_unique<CPrnPage>(doc_);
    std::string jobPaper = job_ ? job_->GetPaperName() : "";
    std::string used;
    int result = 1;
    auto reduce = [&](const std::string& target) {
        int rx = 100, ry = 100;
        _getReduction(target, rx, ry);
        // Percent becomes ten-thousandths here: 50 turns into 5000.
        if (rx != 100 || ry != 100) sx = PCSat(100LL * rx), sy = PCSat(100LL * ry);
    };
    if (!jobPaper.empty()) {
        result = page_->PutPaperName(jobPaper);
        used = jobPaper;
        reduce(jobPaper);
    } else if (paper_ == "PROPERTY") {
        result = page_->PutPaperName("PROPERTY");
        used = "PROPERTY";
        reduce("PROPERTY");
    } else if (paper_ == "FREE" || paper_.empty()) {
        // PutPaperFree is given the length first, the reverse of SetPaperSize.
        result = page_->PutPaperFree(length_, width_);
        used = "FREE";
    } else {
        result = page_->PutPaperName(paper_);
        used = paper_;
    }
    if (paperCode_ != 0) {
        CSize own = _getPaperSize(paper_, true);
        // A paper wider than long gets the X name: code 9 with a wide form paper gives A4X,
        // otherwise A4Y.
        std::string codeName = PaperOfCode(paperCode_, own.cx > own.cy);
        if (!codeName.empty()) {
            if (codeName != paper_) {
                if (paperCode_ == 256)
                    page_->PutPaperFree(length_, width_);
                else
                    page_->PutPaperName(codeName);
                used = codeName;
            }
            if (sizeFit_ != 0)
                reduce(codeName);
            else
                sx = sy = 10000;
        }
    }
    CSize size = _getPaperSize(used, true);
    // A width of 0 would be a divisor below, so the scale becomes 0 and no scale is put on the
    // page.
    if (size.cx == 0) {
        scaleX_ = scaleY_ = 0;
    } else {
        // The extra length stretches the paper in proportion: 2000 wide plus 100 gives 10500,
        // which is then multiplied with the reduction in sx.
        int fx = PCMulDiv(1LL * size.cx + scaleLengthX_, 10000, size.cx);
        scaleX_ = PCMulDiv(sx, fx, 10000);
        // A paper without a length is not stretched down.
        int fy = sameScale_ ? fx : (size.cy != 0 ? PCMulDiv(1LL * size.cy + scaleLengthY_, 10000, size.cy) : 10000);
        scaleY_ = PCMulDiv(sy, fy, 10000);
        if (scaleX_ != 10000 || scaleY_ != 10000) page_->PutScaleXY(scaleX_, scaleY_);
    }
    if (source_ != -99) page_->PutPaperServer(source_);
    return result;
}

int CPCCustForm::_outWhitePage() {
    auto blank = std::make_unique<CPrnPage>(nullptr);
    if (!job_ || std::string(job_->GetPaperName()).empty()) {
        if (!paper_.empty())
            blank->PutPaperName(paper_);
        else
            blank->PutPaperFree(length_, width_);
    }
    // The blank page is passed with more = 1 because the form's real page follows. Releasing it
    // gives up ownership to the print document; without a document it is freed here.
    return HandedOver(doc_ ? doc_->PrintOutPage(blank.release(), 1) : 1);
}

// After a page went to the print document: counters, spread windows, abort.
int CPCCustForm::HandedOver(int result) {
    // The counters move whatever the result was. Result 3 also raises the job's abort flag and is
    // still returned to the caller.
    if (job_) {
        job_->AddOutPage();
        job_->AddPageNum();
    }
    SpreadInit();
    if (result == 3 && job_) job_->SetAbortFlg(1);
    return result;
}

// Puts out a blank page first if the job's check answers 3, then draws the fixed window on the
// open page and hands it over. With a print document, page_ is empty afterwards, so the next block
// or record opens a new page.
int CPCCustForm::NextPage(int more) {
    if (job_ && job_->FirstPageCheck() == 3) {
        int r = _outWhitePage();
        if (r != 1) return r;
    }
    if (!fix_) return 15;
    if (!page_) {
        int r = NewPaper();
        if (r != 1) return r;
    }
    int r = fix_->PrintOutPage(page_.get());
    if (r != 1) return r;
    r = doc_ ? doc_->PrintOutPage(page_.release(), more) : 1;
    return HandedOver(r);
}

void CPCCustForm::AddExpendPage() {
    if (job_) job_->AddExpendPage();
}

void CPCCustForm::NestInit() {
    if (nest_) nest_->Init();
}

void CPCCustForm::SpreadInit() {
    for (auto& s : spreads_) s->Init();
}

int CPCCustForm::StartBlock(const char* name) {
    if (spreadOpen_) return 13;
    currentSpread_ = nullptr;
    std::string n = name ? name : "";
    for (auto& s : spreads_) {
        if (s->GetName() != n) continue;
        currentSpread_ = s.get();
        int r = s->StartBlock();
        if (r != 1) {
            // Result 20 keeps the spread current although the block does not count as open: Put
            // refuses data with 13, but EndBlock can still print the spread.
            if (r != 20) currentSpread_ = nullptr;
            return r;
        }
        spreadOpen_ = 1;
        break;
    }
    if (!currentSpread_) return 13;
    if (!page_) return NewPaper();
    return 1;
}

int CPCCustForm::EndBlock() {
    spreadOpen_ = 0;
    if (!currentSpread_) return 13;
    // This only draws the spread on the open page; the page itself goes out later through
    // NextPage.
    int r = currentSpread_->PrintOutPage(page_.get());
    currentSpread_ = nullptr;
    return r;
}

int CPCCustForm::StartLevel(int level) { return nest_ ? nest_->StartLevel(level) : 13; }
int CPCCustForm::EndLevel() { return nest_ ? nest_->EndLevel() : 13; }

int CPCCustForm::StartRecord() {
    if (!nest_) return 13;
    // The page is opened by the first record that needs it, not when the form is set up.
    if (!page_) {
        int r = NewPaper();
        if (r != 1) return r;
    }
    return nest_->StartRecord();
}

int CPCCustForm::EndRecord() { return nest_ ? nest_->EndRecord() : 13; }

// The form kind decides the target: a spread form needs an open block, a nest form needs its nest,
// and the rest is refused with 13. A result of 1 says only that the value was passed on.
template <typename T>
int CPCCustForm::Put(const char* name, T v) {
    if (kind_ == PC_FORM_SPREAD) {
        if (!spreadOpen_ || !currentSpread_) return 13;
        currentSpread_->PutData(name, v);
        return 1;
    }
    if (kind_ == PC_FORM_NEST && nest_) {
        nest_->PutData(name, v);
        return 1;
    }
    return 13;
}

int CPCCustForm::PrintOutWindow(CPCValControl*, int more) {
    int r = NewPaper();
    return r == 1 ? NextPage(more) : r;
}

int CPCCustForm::NodataNextPage(int more) {
    return page_ ? NextPage(more) : PrintOutWindow(job_ ? job_->GetValControl() : nullptr, more);
}

// An open page goes out as the last one. With none open, a page carrying just the fixed window is
// made unless noData_ is 1, its default.
int CPCCustForm::EndPcust() {
    if (page_) return NextPage(0);
    if (noData_ != 1) return PrintOutWindow(job_ ? job_->GetValControl() : nullptr, 0);
    return 1;
}

int CPCCustForm::BreakEndPcust() { return page_ ? NextPage(0) : 1; }

// The PutData overloads in the header call Put, whose body is only in this file, so each value
// type needs an instantiation here or linking fails.
template int CPCCustForm::Put(const char*, const char*);
template int CPCCustForm::Put(const char*, short);
template int CPCCustForm::Put(const char*, int);
template int CPCCustForm::Put(const char*, long);
template int CPCCustForm::Put(const char*, float);
template int CPCCustForm::Put(const char*, double);
