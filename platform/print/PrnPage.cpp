// A page of the print document and the paper table.
#include "platform/print/PrnPage.h"

#include <string_view>

namespace {

// Keeps the state of one page: its paper, found by name in a fixed table or set freely, its scale,
// source and offset, and the elements laid on it. Sizes are in tenths of a millimetre. Add reads
// the offset as it stands, so PutOffset has to come before the elements it should shift.
struct Paper {
    std::string_view name;
    int width, length;
};

constexpr Paper kPapers[] = {
    {"A3Y", 2970, 4200}, {"A4Y", 2100, 2970}, {"A5Y", 1480, 2100}, {"B4Y", 2570, 3640},
    {"B5Y", 1820, 2570}, {"A3X", 4200, 2970}, {"A4X", 2970, 2100}, {"A5X", 2100, 1480},
    {"B4X", 3640, 2570}, {"B5X", 2570, 1820}, {"15INCH", 3556, 2794}, {"10INCH", 2286, 2794},
};

}  // namespace

bool PrnPaperSize(const std::string& name, int& width, int& length) {
    for (const auto& p : kPapers)
        if (p.name == name) return width = p.width, length = p.length, true;
    // Width and length keep what the caller had when the name is not found.
    return false;
}

CPrnPage::CPrnPage(CPrnDoc* doc) : doc_(doc) {}

CPrnPage::CPrnPage(const CPrnPage& other)
    : doc_(other.doc_), paperName_(other.paperName_), width_(other.width_), length_(other.length_),
      scaleX_(other.scaleX_), scaleY_(other.scaleY_), source_(other.source_), offset_(other.offset_),
      color_(other.color_), bitmapDir_(other.bitmapDir_) {
    // Elements are cloned, so the two pages own separate ones, while both point to the same
    // document.
    for (const auto& e : other.elements_) elements_.push_back(e->Clone());
}

int CPrnPage::PutPaperName(const std::string& name) {
    paperName_ = name;
    if (name == "PROPERTY") {
        width_ = kPrnPropertyWidth, length_ = kPrnPropertyLength;
        return 1;
    }
    // An unknown name stays in paperName_; only the size falls back to A4.
    if (!PrnPaperSize(name, width_, length_)) width_ = 2100, length_ = 2970;
    return 1;
}

int CPrnPage::PutPaperFree(int length, int width) {
    paperName_ = "FREE";
    length_ = length;
    width_ = width;
    return 1;
}

int CPrnPage::PutScaleXY(int x, int y) {
    scaleX_ = x;
    scaleY_ = y;
    return 1;
}

int CPrnPage::PutPaperServer(int source) { return source_ = source, 1; }

int CPrnPage::PutOffset(const CPrnPos& offset) {
    offset_ = CPrnSize(offset.GetX(), offset.GetY(), PRN_POS_HIMETRIC);
    return 1;
}

int CPrnPage::Add(const CPrnPrintElement& element) {
    auto copy = element.Clone();
    // Only the copy moves, so the caller's element can be added again at another offset.
    copy->Move(offset_);
    elements_.push_back(std::move(copy));
    return 1;
}
