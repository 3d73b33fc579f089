// The print job: calling order, definition read, value puts, page counters
// and the end of the job.
#include "formprint/PCCust.h"

#include <QCursor>
#include <QGuiApplication>

#include <charconv>

#include "formprint/PCCustFile.h"
#include "formprint/PCCustForm.h"
#include "formprint/PCKeywords.h"
#include "formprint/PCNest.h"
#include "formprint/PCOutData.h"
#include "formprint/PCStringScale.h"
#include "formprint/PCValControl.h"
#include "formprint/PCWindow.h"
#include "platform/print/PrnText.h"
#include "platform/text/NumberText.h"
#include "platform/text/Sjis.h"

namespace {

// Text forms of values for the out-data file: "%s", "%d" and "%f".
std::string TextOf(const char* v) { return v ? v : ""; }
std::string TextOf(short v) { return std::to_string(v); }
std::string TextOf(int v) { return std::to_string(v); }
std::string TextOf(long v) { return std::to_string(v); }
std::string TextOf(float v) { return FormatFixed(static_cast<double>(v), 6); }
std::string TextOf(double v) { return FormatFixed(v, 6); }

// The application's wait cursor while the definition is read.
class WaitCursor {
public:
    // Qt can show an override cursor only with a GUI application object; a console process, or one
    // without an application, goes without. Qt stacks override cursors, so shown_ makes sure that
    // the destructor takes back no cursor but its own.
    WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            shown_ = true;
        }
    }
    ~WaitCursor() {
        if (shown_) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool shown_ = false;
};

}  // namespace

CPCCust::CPCCust() { _init(); }

// The order matters: current_ points into forms_, and the forms were handed doc_ by SetPrnDoc, so
// they go before the document does.
CPCCust::~CPCCust() {
    current_ = nullptr;
    forms_.clear();
    reader_.reset();
    store_.reset();
    doc_.reset();
    CPCStringScale::GetInstance().Uninitialize();
}

// Runs at construction and at the end of a job that closes normally. It leaves the set-up tables,
// duplex_, the colour settings and the sample flag alone, so they carry over to the next job on
// this object.
void CPCCust::_init() {
    printType_ = 2;
    startPage_ = 1;
    endPage_ = -1;
    pageNumber_ = 1;
    formPage_ = 1;
    pageGiven_ = 1;
    outPages_ = 0;
    defRead_ = 0;
    break_ = 0;
    jobOpen_ = blockOpen_ = recordOpen_ = 0;
    lastError_ = 1;
}

int CPCCust::_parameterset(const char* path, const char* docName, int printType, int startPage, int endPage,
                           int pageNumber, const char* paperName, int paperSource) {
    // The check comes before the first assignment, so refused parameters leave the earlier ones in
    // place. An end page of -1 means no upper limit: pages 3 to -1 pass, 3 to 2 are refused.
    if (printType < 1 || printType > 6 || startPage <= 0 || (endPage != -1 && endPage < startPage)) return 11;
    path_ = path ? path : "";
    docName_ = (docName && *docName) ? docName : path_;
    endPage_ = endPage;
    printType_ = printType;
    startPage_ = startPage;
    pageNumber_ = pageNumber;
    // The paper name comes after a four-character prefix.
    if (paperName && *paperName) paperName_ = sjis::MidBytes(paperName, 4);
    paperSource_ = paperSource;
    return 1;
}

int CPCCust::StartPcust(const char* path, const char* docName, int printType, int startPage, int endPage,
                        int pageNumber, const char* paperName, int paperSource, int option, const PrnRectArea* rect) {
    data_ = 0;
    if (jobOpen_ || blockOpen_ || recordOpen_) return Sticky(13);
    reader_.reset();
    store_.reset();
    errorText_.clear();
    if (_parameterset(path, docName, printType, startPage, endPage, pageNumber, paperName, paperSource) != 1)
        return Sticky(11);
    // As in the destructor, the old forms are dropped before the document they may still point to.
    current_ = nullptr;
    forms_.clear();
    doc_.reset();
    doc_ = std::make_unique<CPrnDoc>(printType_, docName_, option, rect);
    store_ = std::make_unique<CPCValControl>();
    jobOpen_ = 1;
    doc_->EnableColorMode(colorMode_);
    doc_->SetBMPImageFileDir(bitmapDir_);
    doc_->PutPageStartEndNum(startPage_, endPage_);
    // PAGE goes in by the ordinary put, which is refused unless jobOpen_ is set and store_ exists,
    // so both must come first. From here each step runs only while r is still 1, and the first
    // failing code is the one kept.
    int r = PutFileMember("PAGE", pageNumber_, 1);
    pageGiven_ = 1;  // the first page prints even when nothing is put on it
    if (r == 1) r = doc_->PutDuplex(duplex_);
    if (r == 1) r = doc_->PutPaperServer(paperSource_);
    // Pages laid out without measured text would place every character at
    // width 0; only the out-data file needs no measuring.
    if (r == 1 && printType_ != 3 && !PrnTextMetrics::Available()) {
        errorText_ = "text cannot be measured: the process has no GUI application object (QGuiApplication); "
                     "create one before the job, or write the out-data file (print type 3)";
        r = PRN_ERR_NO_DISPLAY;
    }
    if (r != 1) return Sticky(r);
    return 1;
}

// Reads the definition in a fixed order: macros, user information, file information, then the
// forms, which must be in forms_ by that time. The first failure stops the rest, and its text is
// put together from the path and the reader's own message.
int CPCCust::_read() {
    reader_ = std::make_unique<CPCCustFile>(path_.c_str(), this, sample_);
    int r = reader_->_openFile();
    if (r == 1) r = reader_->_readMacroInf();
    if (r == 1) r = reader_->_readUserInf();
    if (r == 1) r = reader_->_readFileInf(colorChosen_);
    if (r == 1) {
        std::string printer, port;
        doc_->GetPrinterInfo(printer, port);
        // The string scale needs the printer and port of the document, and is set up before the
        // first form is read.
        CPCStringScale::GetInstance().Initialize(printer.c_str(), port.c_str());
        for (auto& form : forms_) {
            r = reader_->_readForm(form.get());
            if (r != 1) break;
        }
    }
    if (r != 1) errorText_ = "definition file " + path_ + ", " + reader_->GetErrorText();
    return r;
}

// Runs at the first call that needs the definition, not in StartPcust. The set-up tables find
// forms by name, so they can be applied only once the read has filled forms_, and they go in
// before the document starts.
int CPCCust::_custRead() {
    WaitCursor wait;
    int r = _read();
    if (r != 1) return r;
    _setPaperSize();
    _setAdjustPos();
    _setSizeRate();
    for (auto& form : forms_) form->SetPrnDoc(doc_.get());
    // Print type 3 writes a data file and does not start the document; _endPrndoc has the matching
    // exception. The result is kept aside so that a current form is chosen even when the start
    // fails.
    int result = printType_ == 3 ? 1 : doc_->Start();
    _formset();
    if (current_) {
        CSize size = current_->GetResourceSize(current_->GetPaperName().c_str());
        int p = doc_->PutPaperResourceInfo(current_->GetPaperName(), size.cx, size.cy, current_->GetPaperSizeFit());
        // A refused paper is kept in lastError_ but not returned: the call that brought on the
        // read carries on, and a later call that checks lastError_ answers with it.
        if (p != 1) lastError_ = p;
    }
    return result;
}

// After a failed read the next call here answers 1, so callers must keep the failure in lastError_
// themselves, as those in this file do.
int CPCCust::_readIfNeeded() {
    if (defRead_) return 1;
    defRead_ = 1;  // a failed read is not tried again in the same job
    return _custRead();
}

// Picks the form for page formPage_ and relies on forms_ being in ascending order of format id.
// With ids 1 and 3, page 2 meets 3 first and falls back to the first form. Past the last id, a
// current FIX form gives way to the first form, while a NEST or SPREAD form stays and goes on
// taking pages.
void CPCCust::_formset() {
    if (forms_.empty()) return;
    for (auto& form : forms_) {
        if (form->GetFormatId() == formPage_) {
            current_ = form.get();
            return;
        }
        if (form->GetFormatId() > formPage_) {
            current_ = forms_.front().get();
            return;
        }
    }
    if (!current_ || current_->GetFormatKind() == PC_FORM_FIX) current_ = forms_.front().get();
}

// Prints the run of FIX forms that starts at the current page and stops at the first form of
// another kind. For FIX, FIX, NEST at page 1, the first two are printed with more set to 1 and
// formPage_ ends at 3. The last form of the list is printed with more 0 and does not advance the
// counter.
int CPCCust::_fixOut() {
    int n = static_cast<int>(forms_.size());
    for (int i = std::max(0, formPage_ - 1); i < n && forms_[i]->GetFormatKind() == PC_FORM_FIX; ++i) {
        int r = forms_[i]->PrintOutWindow(store_.get(), i < n - 1 ? 1 : 0);
        if (r != 1) return r;
        if (i < n - 1) AddExpendPage();
    }
    return 1;
}

// The current FIX form's last output at the end of the job; a failure ends
// the print document.
int CPCCust::_finalOut(int more) {
    // EndPcust has cleared jobOpen_ by now. This flag still lets the int form of PutFileMember
    // through, which AddPageNum uses to store the page number.
    finalOutput_ = 1;
    int r = current_->PrintOutWindow(store_.get(), more);
    finalOutput_ = 0;
    if (r != 1) _endPrndoc();
    return r;
}

int CPCCust::_endPrndoc() { return (printType_ == 3 || !doc_) ? 1 : doc_->End(); }

int CPCCust::_makeOutDataFile() { return PCWriteOutDataFile(outPath_, store_.get()); }

int CPCCust::StartBlock(const char* name) {
    data_ = 1;
    if (!jobOpen_ || blockOpen_ || recordOpen_) return Sticky(13);
    if (lastError_ != 1) return lastError_;
    // Cleared because content follows the last break, so EndPcust must take the ordinary ending
    // again. StartLevel and StartRecord do the same.
    break_ = 0;
    int r = _readIfNeeded();
    if (r != 1) return Sticky(r);
    store_->ClearRecordValues();
    r = current_ ? current_->StartBlock(name) : 13;
    // On 20 the form is chosen again from formPage_ and the block is started once more on it.
    // There is one retry; its answer stands.
    if (r == 20) {
        _formset();
        r = current_->StartBlock(name);
    }
    blockOpen_ = 1;
    if (printType_ == 3) store_->StartBlock(name);
    if (r != 1) lastError_ = r;
    return r;
}

int CPCCust::EndBlock() {
    if (!jobOpen_ || !blockOpen_ || recordOpen_) return Sticky(13);
    if (lastError_ != 1) return lastError_;
    blockOpen_ = 0;
    int r = current_ ? current_->EndBlock() : 13;
    if (r != 1) lastError_ = r;
    return r;
}

int CPCCust::StartLevel(int level) {
    if (!jobOpen_ || recordOpen_) return Sticky(13);
    if (lastError_ != 1) return lastError_;
    break_ = 0;
    int r = _readIfNeeded();
    // The FIX forms ahead are printed here, before the level starts, so their values must have
    // been put by this time.
    if (r == 1) r = _fixOut();
    if (r == 1) r = current_ ? current_->StartLevel(level) : 13;
    if (r != 1) lastError_ = r;
    return r;
}

int CPCCust::EndLevel() {
    if (!jobOpen_ || recordOpen_) return Sticky(13);
    if (lastError_ != 1) return lastError_;
    int r = current_ ? current_->EndLevel() : 13;
    if (r != 1) {
        // Unlike EndBlock, a failure here also ends the print document at once.
        _endPrndoc();
        lastError_ = r;
    }
    return r;
}

int CPCCust::StartRecord() {
    // A record is data as much as a block is: a NEST job with records is
    // never thrown away by the no-data rule.
    data_ = 1;
    if (!jobOpen_ || recordOpen_) return Sticky(13);
    break_ = 0;
    // The definition is not read here, so without an earlier call that reads it there is no
    // current form and the answer is 13. A kept error does not stop the call either, unlike
    // StartBlock.
    int r = current_ ? current_->StartRecord() : 13;
    recordOpen_ = 1;
    if (r != 1) lastError_ = r;
    return r;
}

int CPCCust::EndRecord() {
    if (!jobOpen_ || !recordOpen_) return Sticky(13);
    recordOpen_ = 0;
    int r = current_ ? current_->EndRecord() : 13;
    if (r != 1) lastError_ = r;
    return r;
}

// Prints nothing itself: it moves the page counter on, picks the form for the new page and resets
// a NEST or SPREAD form. Clearing pageGiven_ marks the new page as having no values of its own
// yet.
int CPCCust::NextForm() {
    if (!store_) return 13;
    if (lastError_ != 1) return lastError_;
    int r = _readIfNeeded();
    if (r != 1) return Sticky(r);
    AddExpendPage();
    pageGiven_ = 0;
    _formset();
    if (current_ && current_->GetFormatKind() == PC_FORM_NEST) current_->NestInit();
    if (current_ && current_->GetFormatKind() == PC_FORM_SPREAD) current_->SpreadInit();
    return 1;
}

int CPCCust::BreakPage(int more) {
    if (!store_) return 13;
    if (lastError_ != 1) return lastError_;
    // Tells EndPcust that the page has already been put out, so that it ends a NEST or SPREAD form
    // by BreakEndPcust. The next block, level or record clears it.
    break_ = 1;
    int r = _readIfNeeded();
    if (r != 1) return Sticky(r);
    if (!current_) return 1;
    // For the out-data file a break still moves the form state on but prints nothing.
    bool output = printType_ != 3;
    r = 1;
    switch (current_->GetFormatKind()) {
    case PC_FORM_NEST:
        if (output) {
            r = current_->NodataNextPage(more);
            if (r == 1 && more) r = current_->NewPaper();
        }
        if (r == 1) {
            _formset();
            current_->NestInit();
        }
        break;
    case PC_FORM_SPREAD:
        if (output) r = current_->NodataNextPage(more);
        if (r == 1) {
            _formset();
            current_->SpreadInit();
        }
        break;
    case PC_FORM_FIX:
        if (output) r = current_->PrintOutWindow(store_.get(), more);
        if (r == 1) {
            // With two FIX forms and formPage_ 2, the break prints the second form, the counter
            // becomes 3, and _formset goes back to the first form for the next page.
            AddExpendPage();
            _formset();
        }
        break;
    default: break;
    }
    pageGiven_ = 0;
    if (r != 1) {
        _endPrndoc();
        lastError_ = r;
    }
    return r;
}

int CPCCust::EndPcust(int* pageCount) {
    if (!jobOpen_) return 13;
    // Taken back from the document so that the next StartPcust passes the same mode on.
    colorMode_ = doc_->IsEnableColorMode();
    if (lastError_ != 1) {
        _endPrndoc();
        return lastError_;
    }
    // A job without any block or level has not read its definition yet; it is read here so that
    // its forms can still be printed.
    int r = _readIfNeeded();
    if (r != 1) {
        lastError_ = r;
        _endPrndoc();
        return r;
    }
    // Closed before the last output, so from here puts are refused, except the int file member
    // during _finalOut.
    jobOpen_ = 0;
    int forms = static_cast<int>(forms_.size());
    // Taken once, before the loop below can change current_. The no-data test near the end uses
    // this value, so a job that is on a FIX form here is not dropped by it.
    unsigned kind = current_ ? current_->GetFormatKind() : 0;
    if (kind == PC_FORM_NEST || kind == PC_FORM_SPREAD) {
        if (printType_ == 3) {
            r = _makeOutDataFile();
            if (r != 1) return r;
        } else {
            r = break_ ? current_->BreakEndPcust() : current_->EndPcust();
            if (r != 1) {
                _endPrndoc();
                return r;
            }
        }
    } else if (kind == PC_FORM_FIX) {
        if (printType_ == 3) {
            r = _makeOutDataFile();
            if (r != 1) return r;
        } else if (formPage_ > forms) {
            // Breaks have taken the page counter past the form list; the form
            // they came back to holds the page filled since the last break,
            // unless nothing was put since: then it holds only values already
            // printed.
            if (pageGiven_ && (r = _finalOut(0)) != 1) return r;
        } else {
            // Prints the remaining FIX forms one page each and lets the first form of another kind
            // end itself. For FIX, FIX, NEST with ids 1 to 3 at page 1, two pages go out with more
            // set to 1, then the NEST form's EndPcust closes the list.
            for (int i = std::max(0, formPage_ - 1); i < forms; ++i) {
                if (current_->GetFormatKind() != PC_FORM_FIX) {
                    r = current_->EndPcust();
                    if (r != 1) {
                        _endPrndoc();
                        return r;
                    }
                    break;
                }
                r = _finalOut(i < forms - 1 ? 1 : 0);
                if (r != 1) return r;
                if (i != forms - 1) {
                    AddExpendPage();
                    _formset();
                }
            }
        }
    }
    int result = 1;
    if (printType_ != 3) {
        // The no-data rule: a NEST or SPREAD form that asks for it has the document aborted when
        // no StartBlock or StartRecord was called in the job. FIX forms are exempt.
        if (current_ && current_->GetNoData() == 1 && data_ == 0 &&
            (kind == PC_FORM_NEST || kind == PC_FORM_SPREAD)) {
            r = doc_->Abort();
            if (r != 1) return r;
        }
        result = _endPrndoc();
    }
    // Must come before _init, which sets outPages_ back to 0.
    if (pageCount) *pageCount = outPages_;
    _init();
    return result;
}

int CPCCust::Abort() { return doc_ ? doc_->Abort() : 13; }
int CPCCust::IsAbort() { return doc_ ? doc_->IsAbort() : 0; }

void CPCCust::SetAbortFlg(int flag) {
    // Switches only between success and 3, the abort code, so another kept error is neither hidden
    // nor cleared.
    if (lastError_ == 1 || lastError_ == 3) lastError_ = flag == 1 ? 3 : 1;
}

// Values.

bool CPCCust::OutDataRefused(const char* name, const char* value) {
    std::string why;
    if (PCOutDataAcceptable(name, value, why)) return false;
    errorText_ = why;
    return true;
}

// The text form serves print type 3 alone, where the value becomes a block member; otherwise the
// typed value goes to the store and then to the current form. A refused out-data value answers 11
// without touching lastError_, so the job can go on without it.
template <typename T>
int CPCCust::PutDataT(const char* name, T v, const std::string& text) {
    if (!jobOpen_) return Sticky(13);
    if (!store_ || !current_) return 13;
    if (printType_ == 3) {
        if (OutDataRefused(name, text.c_str())) return 11;
        store_->PutBlockMember(name, text.c_str());
        return 1;
    }
    store_->PutRecordValue(name, v);
    int r = current_->PutData(name, v);
    if (r != 1) lastError_ = r;
    // Checked after the put, so an abort replaces whatever the form answered.
    if (doc_->IsAbort()) return Sticky(3);
    return r;
}

// File members belong to the page, so they are refused while a block or record is open. A kept
// error is returned before anything is stored. The index counts for printed output only; the
// out-data file takes name and text.
template <typename T>
int CPCCust::PutFileMemberT(const char* name, T v, int index, const std::string& text, bool intOverload) {
    bool open = jobOpen_ || (intOverload && finalOutput_);
    if (!open || blockOpen_ || recordOpen_ || !store_) return Sticky(13);
    if (lastError_ != 1) return lastError_;
    if (printType_ == 3) {
        if (OutDataRefused(name, text.c_str())) return 11;
        store_->PutFileMember(name, text.c_str());
        return 1;
    }
    store_->PutFileValue(name, v, index);
    pageGiven_ = 1;
    if (doc_ && doc_->IsAbort()) return Sticky(3);
    return 1;
}

// Follows the file member put, but does not stop at a kept error and does not mark the page as
// given.
template <typename T>
int CPCCust::PutJuncMemberT(const char* name, T v, const std::string& text) {
    if (!jobOpen_ || blockOpen_ || recordOpen_ || !store_) return Sticky(13);
    if (printType_ == 3) {
        if (OutDataRefused(name, text.c_str())) return 11;
        store_->PutJuncMember(name, text.c_str());
        return 1;
    }
    store_->PutJuncValue(name, v);
    if (doc_ && doc_->IsAbort()) return Sticky(3);
    return 1;
}

int CPCCust::PutData(const char* n, const char* v) { return PutDataT(n, v, TextOf(v)); }
int CPCCust::PutData(const char* n, short v) { return PutDataT(n, v, TextOf(v)); }
int CPCCust::PutData(const char* n, int v) { return PutDataT(n, v, TextOf(v)); }
int CPCCust::PutData(const char* n, long v) { return PutDataT(n, v, TextOf(v)); }
int CPCCust::PutData(const char* n, float v) { return PutDataT(n, v, TextOf(v)); }
int CPCCust::PutData(const char* n, double v) { return PutDataT(n, v, TextOf(v)); }
int CPCCust::PutFileMember(const char* n, const char* v, int i) { return PutFileMemberT(n, v, i, TextOf(v), false); }
int CPCCust::PutFileMember(const char* n, short v, int i) { return PutFileMemberT(n, v, i, TextOf(v), false); }
// The int overload alone passes true, since the page number is put as an int while the last FIX
// form is printed after the job has closed.
int CPCCust::PutFileMember(const char* n, int v, int i) { return PutFileMemberT(n, v, i, TextOf(v), true); }
int CPCCust::PutFileMember(const char* n, long v, int i) { return PutFileMemberT(n, v, i, TextOf(v), false); }
int CPCCust::PutFileMember(const char* n, float v, int i) { return PutFileMemberT(n, v, i, TextOf(v), false); }
int CPCCust::PutFileMember(const char* n, double v, int i) { return PutFileMemberT(n, v, i, TextOf(v), false); }
int CPCCust::PutJuncMember(const char* n, const char* v) { return PutJuncMemberT(n, v, TextOf(v)); }
int CPCCust::PutJuncMember(const char* n, short v) { return PutJuncMemberT(n, v, TextOf(v)); }
int CPCCust::PutJuncMember(const char* n, int v) { return PutJuncMemberT(n, v, TextOf(v)); }
int CPCCust::PutJuncMember(const char* n, long v) { return PutJuncMemberT(n, v, TextOf(v)); }
int CPCCust::PutJuncMember(const char* n, float v) { return PutJuncMemberT(n, v, TextOf(v)); }
int CPCCust::PutJuncMember(const char* n, double v) { return PutJuncMemberT(n, v, TextOf(v)); }

void CPCCust::ClearFileMember(const char* name, int index) {
    if (store_) store_->ClearFileMember(name, index);
}

void CPCCust::DeleteFileMember(const char* name) {
    if (store_) store_->DeleteFileMember(name);
}

// Counters and accessors.

int CPCCust::AddPageNum() {
    ++pageNumber_;
    // The page number is the job's own value, not one given for the page.
    int given = pageGiven_;
    int r = PutFileMember("PAGE", pageNumber_, 1);
    pageGiven_ = given;
    return r;
}

// Answers -1 outside the page range, 1 on its last page and 0 otherwise. For pages 2 to 4, page 1
// gives -1, page 3 gives 0 and page 4 gives 1. Without an end page the answer 1 cannot occur. The
// count is formPage_, not the page number printed.
int CPCCust::CheckPageOut() const {
    int c = formPage_;
    if (c < startPage_ || (endPage_ != -1 && c > endPage_)) return -1;
    return c == endPage_ ? 1 : 0;
}

// Matters for duplex values 2 and 3; any other answers 1. Before the first page is out, an even
// start page gives 3 and an odd one 2, so a job from page 4 answers 3. Afterwards it is 0.
int CPCCust::FirstPageCheck() const {
    if (duplex_ != 2 && duplex_ != 3) return 1;
    if (outPages_ > 0) return 0;
    return startPage_ % 2 == 0 ? 3 : 2;
}

CPrnPage* CPCCust::GetPrnPage() const { return current_ ? current_->GetPrnPage() : nullptr; }
int CPCCust::GetCustFileLine() const { return reader_ ? reader_->GetLineNumber() : 0; }

void CPCCust::GetUseInf(std::vector<std::string>* lines) {
    // Before the definition read, a temporary reader goes just as far as the user information and
    // is then dropped, so the real read later starts afresh. If it fails, the caller's list is
    // left as it was.
    if (!reader_) {
        auto reader = std::make_unique<CPCCustFile>(path_.c_str(), this, sample_);
        if (reader->_openFile() != 1 || reader->_readMacroInf() != 1 || reader->_readUserInf() != 1) return;
    }
    if (lines) *lines = userInf_;
}

// Process-wide PDF and bulk files.

void CPCCust::InitializePdfFile(HultPrntPdfPageMode p, HultPrntPdfOutlineMode o, const char* t) {
    CPrnDoc::InitializePdfFile(p, o, t);
}
void CPCCust::UninitializePdfFile() { CPrnDoc::UninitializePdfFile(); }
int CPCCust::WritePdfFile(const char* path, const std::string& title) { return CPrnDoc::WritePdfFile(path, title); }
int CPCCust::WritePdfFile(std::ostream& out, const std::string& title) { return CPrnDoc::WritePdfFile(out, title); }
void CPCCust::InitializeBulkFile() { CPrnDoc::InitializeBulkFile(); }
void CPCCust::UninitializeBulkFile() { CPrnDoc::UninitializeBulkFile(); }
int CPCCust::WriteBulkFile(const char* path) { return CPrnDoc::WriteBulkFile(path); }
int CPCCust::WriteBulkFile(std::ostream& out) { return CPrnDoc::WriteBulkFile(out); }
int CPCCust::GetXdwLastErrorInfo(std::string& code, std::string& text) { return CPrnDoc::GetXdwLastErrorInfo(code, text); }

// Set-up tables applied to the forms of their names after a definition read.

void CPCCust::_setPaperSize() {
    // Rows are applied in the order they were added, so a later row for the same form comes after
    // an earlier one. A name that no form has is passed over without an error.
    for (const auto& p : papers_)
        for (auto& form : forms_)
            if (form->GetFormatName() == p.form) {
                form->PutPaper(p.paperCode, p.sizeFit);
                form->PutPaperServer(PCAtoi(p.paperSource));
            }
}

void CPCCust::_setAdjustPos() {
    // Names and positions are two lists paired by index; the loop stops at the shorter one, so a
    // name still without a position has no effect.
    for (std::size_t i = 0; i < adjustNames_.size() && i < adjustPos_.size(); ++i)
        for (auto& form : forms_)
            if (form->GetFormatName() == adjustNames_[i]) form->SetAdjustPos(adjustPos_[i]);
}

void CPCCust::_setSizeRate() {
    for (const auto& s : scales_)
        for (auto& form : forms_) {
            if (form->GetFormatName() != s.form) continue;
            // The two kinds share one size type but are read in different units, so the unit must
            // stay matched to the call: SetScale takes PRN_POS_HIMETRIC numbers, SetScaleLength
            // PRN_POS_LOMETRIC ones.
            if (s.kind == 1)
                form->SetScale(s.size.GetX(PRN_POS_HIMETRIC), s.size.GetY(PRN_POS_HIMETRIC), s.flag);
            else
                form->SetScaleLength(s.size.GetX(PRN_POS_LOMETRIC), s.size.GetY(PRN_POS_LOMETRIC), s.flag);
        }
}
