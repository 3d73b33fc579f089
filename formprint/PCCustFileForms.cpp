// Definition reader: the forms section, where each form's section lies, and
// the reading of one form section.
#include "formprint/PCCustFile.h"

#include "formprint/PCCust.h"
#include "formprint/PCCustForm.h"
#include "platform/text/Sjis.h"

// Without a job the result is 0, because the colour is preset before the palette is asked.
PrnColor CPCCustFile::ColorOf(const std::string& name) const {
    unsigned long color = 0;
    if (job_) job_->GetColorPalette(name.c_str(), color);
    return static_cast<PrnColor>(color);
}

// The reading runs as a chain: _setFileInf takes over after /FILEINF and ends in _readPageInf, so
// one call both creates the forms and notes where their sections lie. Lines ahead of /FILEINF are
// skipped.
int CPCCustFile::_readFileInf(int colorChosen) {
    ResetMacro();
    std::string line;
    do {
        if (int r = _nextLine(line); r != 1) return r;
    } while (line != "/FILEINF");
    return _setFileInf(colorChosen);
}

// Needs at least two words, the id and then the name; _setFileInf passes exactly two. The job's
// array owns the form once it is inserted, and a refused form is freed on return.
int CPCCustFile::MakeForm(const std::vector<std::string>& words) {
    if (!job_) return Fail(PC_ERR_FORMAT, "forms need a print job");
    auto form = std::make_unique<CPCCustForm>();
    form->SetPCust(job_);
    form->SetFormatId(PCAtoi(words[0]));
    form->SetFormatName(words[1].c_str());
    auto& forms = job_->GetFormArray();
    // The array stays sorted by id, so an equal id is met before a larger one. With 1, 3 and 7
    // present, a new 5 stops at 7 and goes in before it.
    auto at = forms.begin();
    for (; at != forms.end(); ++at) {
        if ((*at)->GetFormatId() == form->GetFormatId())
            return Fail(PC_ERR_FORMAT, "a second form with the id " + words[0]);
        if ((*at)->GetFormatId() > form->GetFormatId()) break;
    }
    forms.insert(at, std::move(form));
    return PC_OK;
}

int CPCCustFile::_setFileInf(int colorChosen) {
    int made = 0;
    std::string line;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        // The count is compared only at the end of the section, so FILECNT may stand before or
        // after the form lines.
        if (line == "/END") {
            if (formCount_ > 0 && made == formCount_) return _readPageInf();
            return Fail(PC_ERR_FORMAT, "the forms listed (" + std::to_string(made) + ") differ from FILECNT");
        }
        auto w = PCSplitWords(line, "=,");
        if (w.empty()) return Fail(PC_ERR_FORMAT, "a line without words in the forms section");
        if (w.size() == 1 || w.size() > 3) return Fail(PC_ERR_VALUE, "a forms line of " + std::to_string(w.size()) + " words");
        if (w.size() == 3) {
            if (w[0] != "COLOR") continue;
            // Blanks are not delimiters in this split, so they are cut here: two blanks, FF00 and
            // one blank give b = 2, e = 5 and a length of 4. A value of blanks only becomes empty,
            // as substr would throw on npos.
            std::string value = w[2];
            std::size_t b = value.find_first_not_of(" \t"), e = value.find_last_not_of(" \t");
            value = b == std::string::npos ? std::string() : value.substr(b, e - b + 1);
            PrnColor color = 0;
            if (PCHexColor(value, color) && job_) job_->PutColorPalette(w[1].c_str(), color, 0, 1);
            continue;
        }
        if (w[0] == "FILECNT") {
            formCount_ = PCAtoi(w[1]);
            if (formCount_ <= 0) return Fail(PC_ERR_VALUE, "FILECNT must be above 0");
        } else if (w[0] == "DEFAULTCOLORMODE") {
            // A nonzero colorChosen takes precedence over the mode in the definition.
            if (colorChosen == 0 && job_) job_->EnableColorMode(PCAtoi(w[1]) != 0 ? 1 : 0);
        } else {
            // Two words that match no keyword above make a form: 12=INVOICE gives the id 12 and
            // the name INVOICE.
            if (int r = MakeForm(w); r != PC_OK) return r;
            ++made;
        }
    }
}

int CPCCustFile::_readPageInf() {
    std::string line;
    for (;;) {
        int r = _getLine(line);
        if (r == -1) return PC_OK;
        if (r != 1) return r;
        if (!line.starts_with("/PAGEINF")) continue;
        auto w = PCSplitWords(line, " ");
        if (w.size() != 2) return Fail(PC_ERR_FORMAT, "a /PAGEINF line must name one form");
        // When _setFileInf calls this, at least one form was made, and MakeForm refuses to work
        // without a job, so job_ is set.
        for (auto& form : job_->GetFormArray()) {
            if (form->GetFormatName() != w[1]) continue;
            form->SetFilePos(pos_);
            form->SetFileLine(line_);
            break;
        }
    }
}

int CPCCustFile::_readForm(CPCCustForm* form) {
    // Nothing of the form read before carries over: no macro lines, no windows.
    ResetMacro();
    form_ = form;
    fix_ = nullptr;
    nest_ = nullptr;
    // The line number starts at 0 and is set only when a /PAGEINF line names the form, so 0 means
    // that no section was found.
    if (form->GetFileLine() == 0) return Fail(PC_ERR_FORMAT, "no /PAGEINF section for the form " + form->GetFormatName());
    line_ = form->GetFileLine();
    pos_ = form->GetFilePos();
    PCPageValues page;
    int blockKind = 0;
    std::string line;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        if (line == "/END") break;
        char c = line.empty() ? '\0' : line[0];
        if (c == '!' || c == '%' || c == '/') return Fail(PC_ERR_FORMAT, "this line does not belong in a form section");
        // This test must precede the word count, which would refuse the single word &FIX as
        // lacking a value.
        if (line == "&FIX") {
            if (int r = _readFix(); r != 1) return r;
            continue;
        }
        if (PCOnlyDelimiters(line, " =,")) return Fail(PC_ERR_FORMAT, "a line without words in a form section");
        auto w = PCSplitWords(line, " =,");
        if (w.size() < 2) return Fail(PC_ERR_VALUE, "a value is missing");
        if (w[0] == "&BLOCK") {
            if (int r = _readBlock(blockKind, w[1]); r != 1) return r;
            continue;
        }
        int r = PCReadPageKeyword(w, page);
        if (r == PC_NOT_KEYWORD) {
            form->SetWysiwygInfo(line.c_str());
            continue;
        }
        if (r != PC_OK) return Fail(r, "bad value of " + w[0]);
        if (w[0] == "FORMATKIND") {
            // Later &BLOCK lines are read with this kind, so the order of lines matters; before
            // the first FORMATKIND it is 0.
            blockKind = page.kindSet ? page.kind : 0;
            if (page.kindSet) form->SetFormatKind(static_cast<unsigned>(page.kind));
            page.kindSet = false;
        }
        if (page.paperSet) form->SetPaperName(page.paper.c_str()), page.paperSet = false;
        if (page.noDataSet) form->SetNoData(static_cast<unsigned>(page.noData)), page.noDataSet = false;
    }
    // Size and offsets are collected over the whole section and set once, so a read that fails
    // earlier leaves the form's old ones in place.
    form->SetPaperSize(page.width, page.length);
    form->SetOffSet(page.offset[0], page.offset[1], page.offset[2], page.offset[3], page.offsetUnit);
    return sample_ ? _makeSampleString() : PC_OK;
}
