// Print document and pages: collects pages and hands them to their output.
#include "platform/print/PrnDoc.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <ostream>

#include "platform/print/PrnRender.h"

namespace {

// Pages pooled from ended documents until a write. The title is only the fallback for a write that
// is given none; the bulk collection's is never set and stays empty.
struct Collection {
    PrnPageList pages;
    std::string title;
};

// The static is built on the first call and lives for the process, so every document and every
// write sees the same collection.
Collection& PdfCollection() {
    static Collection c;
    return c;
}

Collection& BulkCollection() {
    static Collection c;
    return c;
}

// The path is checked before the pages, so a null or empty path gives PRN_ERR_OUTPUT even when
// nothing was collected. The collection is const: a write leaves its pages in place, and a second
// write renders them again.
int WriteCollection(const Collection& c, const char* path, const std::string& title) {
    if (!path || !*path) return PRN_ERR_OUTPUT;
    if (c.pages.empty()) return PRN_ERR_NO_PAGES;
    // Written beside the target and moved into place: no partial file is left.
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly)) return PRN_ERR_OUTPUT;
    int r = PrnWritePdf(file, c.pages, title.empty() ? c.title : title);
    if (r != 1) {
        // Gives up the temporary file, so an existing target keeps its old content; the renderer's
        // own code goes back to the caller.
        file.cancelWriting();
        return r;
    }
    // Flushing and renaming can still fail, so success is known only after the commit.
    return file.commit() ? 1 : PRN_ERR_OUTPUT;
}

// Renders into memory first, so a failed rendering puts no bytes into the caller's stream.
int WriteCollection(const Collection& c, std::ostream& out, const std::string& title) {
    if (c.pages.empty()) return PRN_ERR_NO_PAGES;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int r = PrnWritePdf(buffer, c.pages, title.empty() ? c.title : title);
    if (r != 1) return r;
    out.write(bytes.constData(), bytes.size());
    return out.good() ? 1 : PRN_ERR_OUTPUT;
}

// Result of the last bulk write. 1 means success and is also the start value, so no error is
// reported before the first write.
struct BulkError {
    int code = 1;
};

BulkError& LastBulkError() {
    static BulkError e;
    return e;
}

// Records the result and passes it through. Each bulk write overwrites the one before, so a
// success clears an earlier error.
int NoteBulkResult(int r) {
    LastBulkError().code = r;
    return r;
}

}  // namespace

// `rect` may be null, which leaves rect_ zeroed; otherwise it is copied and need not outlive the
// call.
CPrnDoc::CPrnDoc(int printType, const std::string& docName, int option, const PrnRectArea* rect)
    : printType_(printType), docName_(docName), option_(option) {
    if (rect) rect_ = *rect;
}

CPrnDoc::~CPrnDoc() = default;

// The printer is looked up before started_ is set, so a Start that found none can be tried again.
int CPrnDoc::Start() {
    if (started_) return PRN_ERR_STATE;
    if (printType_ == 1 || printType_ == 2) {
        std::string name;
        if (!PrnDefaultPrinter(name)) return PRN_ERR_NO_PRINTER;
    }
    started_ = true;
    return 1;
}

int CPrnDoc::End() {
    if (!started_ || ended_) return PRN_ERR_STATE;
    // Set before any output: a failed print cannot be repeated by a second End.
    ended_ = true;
    if (aborted_) {
        pages_.clear();
        return 1;
    }
    switch (printType_) {
    case 1:
    case 2: {
        // The name from PutPrinterDriver wins over the device mode's. The pages are dropped
        // whatever the print returned.
        int r = PrnPrintPages(pages_, docName_, driver_.empty() ? devMode_.DeviceName : driver_);
        pages_.clear();
        return r;
    }
    case 4:
    case 5: {
        Collection& c = printType_ == 4 ? PdfCollection() : BulkCollection();
        // Appended when the document ends, so the file holds documents in the order they ended,
        // not started. The moved-from entries left behind are then cleared.
        for (auto& p : pages_) c.pages.push_back(std::move(p));
        pages_.clear();
        return 1;
    }
    // Type 6 comes here with its pages kept, so GetPages still works after End.
    default: return 1;
    }
}

// Needs no Start and is final: nothing resets aborted_, and later pages are deleted on arrival.
int CPrnDoc::Abort() {
    aborted_ = true;
    pages_.clear();
    return 1;
}

int CPrnDoc::PrintOutPage(CPrnPage* page, int) {
    // Ownership is taken at once, so every early return below deletes the page; the caller must
    // not use the pointer afterwards.
    std::unique_ptr<CPrnPage> owned(page);
    if (aborted_) return PRN_ABORTED;
    if (!owned) return 1;
    // Counts pages that are then refused or skipped too, because the range below goes by the
    // number handed over.
    ++handedOver_;
    if (printType_ == 3) return 1;  // never started: pages go nowhere
    if (!started_ || ended_) return PRN_ERR_STATE;
    // With a range of 2 to 3, pages 1 and 4 are deleted and still answer 1. An end of -1 means no
    // upper limit.
    if (handedOver_ < startPage_ || (endPage_ != -1 && handedOver_ > endPage_)) return 1;
    // A collected page can outlive this document, so it must not keep a pointer to it.
    owned->doc_ = nullptr;
    if (adjust_.GetX() != 0 || adjust_.GetY() != 0)
        for (auto& e : owned->elements_) e->Move(adjust_);
    // Scales multiply: a page at 8000 with scaleX_ 5000 becomes 4000, fractions cut off. The
    // product is formed in long long because it can exceed int before the division.
    if (scaleX_ > 0) owned->scaleX_ = static_cast<int>(static_cast<long long>(owned->scaleX_) * scaleX_ / 10000);
    if (scaleY_ > 0) owned->scaleY_ = static_cast<int>(static_cast<long long>(owned->scaleY_) * scaleY_ / 10000);
    // Copied at hand-over, so a later change of colour mode or bitmap folder affects only the
    // pages that follow.
    owned->color_ = color_;
    owned->bitmapDir_ = bitmapDir_;
    pages_.push_back(std::move(owned));
    return 1;
}

int CPrnDoc::PutPageStartEndNum(int start, int end) {
    startPage_ = start;
    endPage_ = end;
    return 1;
}

int CPrnDoc::PutDuplex(int mode) { return duplex_ = mode, 1; }
int CPrnDoc::PutPaperServer(int source) { return source_ = source, 1; }

int CPrnDoc::PutPaperResourceInfo(const std::string& paperName, int, int, int) {
    resourcePaper_ = paperName;
    return 1;
}

// Answers 1 even without a default printer; the empty name is what tells the caller.
int CPrnDoc::GetPrinterInfo(std::string& printer, std::string& port) const {
    switch (printType_) {
    case 1:
    case 2:
        if (!PrnDefaultPrinter(printer)) printer.clear();
        port = "CUPS:";
        break;
    case 4: printer = "PDF", port = "FILE:"; break;
    case 5: printer = "BULK", port = "FILE:"; break;
    default: printer = "PREVIEW", port = "NUL:"; break;
    }
    return 1;
}

// A refused name leaves the earlier driver_ in force.
int CPrnDoc::PutPrinterDriver(const std::string& name) {
    if ((printType_ == 1 || printType_ == 2) && !name.empty() && !PrnPrinterExists(name)) return PRN_ERR_NO_PRINTER;
    driver_ = name;
    return 1;
}

int CPrnDoc::AdjustPos(int x, int y) {
    adjust_ = CPrnSize(CPrnLength(x, PRN_POS_LOMETRIC), CPrnLength(y, PRN_POS_LOMETRIC));
    return 1;
}

int CPrnDoc::SizeScale(int x, int y, int same) {
    scaleX_ = x;
    scaleY_ = same ? x : y;
    return 1;
}

int CPrnDoc::PutDevMode(const PRN_DEVMODE* devMode) {
    devMode_ = devMode ? *devMode : PRN_DEVMODE();
    return 1;
}

int CPrnDoc::GetPropertyInfo(int& paperCode, int& orientation, int& width, int& length) const {
    paperCode = kPrnPropertyPaperCode;
    orientation = 1;
    width = kPrnPropertyWidth;
    length = kPrnPropertyLength;
    return 1;
}

// Pages left from an earlier run are dropped. A null title is turned into an empty one, as a
// std::string cannot be built from null.
void CPrnDoc::InitializePdfFile(HultPrntPdfPageMode, HultPrntPdfOutlineMode, const char* title) {
    PdfCollection().pages.clear();
    PdfCollection().title = title ? title : "";
}

void CPrnDoc::UninitializePdfFile() {
    PdfCollection().pages.clear();
    PdfCollection().title.clear();
}

int CPrnDoc::WritePdfFile(const char* path, const std::string& title) {
    return WriteCollection(PdfCollection(), path, title);
}

int CPrnDoc::WritePdfFile(std::ostream& out, const std::string& title) {
    return WriteCollection(PdfCollection(), out, title);
}

void CPrnDoc::InitializeBulkFile() { BulkCollection().pages.clear(); }
void CPrnDoc::UninitializeBulkFile() { BulkCollection().pages.clear(); }
int CPrnDoc::WriteBulkFile(const char* path) { return NoteBulkResult(WriteCollection(BulkCollection(), path, "")); }
int CPrnDoc::WriteBulkFile(std::ostream& out) { return NoteBulkResult(WriteCollection(BulkCollection(), out, "")); }

// Returns 0 and leaves both strings untouched when the last bulk write succeeded.
int CPrnDoc::GetXdwLastErrorInfo(std::string& code, std::string& text) {
    const BulkError& e = LastBulkError();
    if (e.code == 1) return 0;
    code = std::to_string(e.code);
    text = e.code == PRN_ERR_NO_PAGES ? "no pages were collected" : "the bulk file cannot be written";
    return 1;
}
// Refers to the live collection, so its content changes with later documents and with
// InitializePdfFile.
const PrnPageList& CPrnDoc::GetPdfPages() { return PdfCollection().pages; }
