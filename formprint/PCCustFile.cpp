// Definition reader: choosing and reading the file, line preparation, macros
// and the user-information section.
#include "formprint/PCCustFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <strings.h>

#include "formprint/PCCust.h"
#include "platform/text/HultStringDecode64.h"
#include "platform/text/Sjis.h"

namespace fs = std::filesystem;

namespace {

// Loads a definition file whole into memory, hands it out as prepared lines and reads the macro
// and user-information sections from them. A line passes from ReadPhysicalLine through PrepareLine
// and _getLine to _nextLine, which turns the end of the file into an error. _openFile has to
// succeed first, or reads answer -1, and _readMacroInf has to run before sections that call
// macros. The read position and the running macro are shared state, so a reader goes on where the
// last one stopped.
bool HasExtension(const std::string& path, const char* ext) {
    std::string e = fs::path(path).extension().string();
    return ::strcasecmp(e.c_str(), ext) == 0;
}

// Condition words are no macro calls (a prefix test).
bool IsConditionWord(const std::string& line) {
    // A macro whose name begins with one of these words is not expanded: "$ORDER" starts with
    // "$OR" and is passed on as it stands.
    for (const char* w : {"$IF", "$AND", "$OR", "$TRUE", "$FALSE", "$ENDIF", "$END"})
        if (line.starts_with(w)) return true;
    return false;
}

}  // namespace

CPCCustFile::CPCCustFile(const char* path, CPCCust* job, int sample)
    : path_(path ? path : ""), job_(job), sample_(sample) {
    // The lookup captures this, so it must not outlive or leave this object; the deleted copy
    // operations keep it from being copied elsewhere.
    colors_ = [this](const std::string& name) { return ColorOf(name); };
}

CPCCustFile::~CPCCustFile() = default;

int CPCCustFile::Fail(int code, const std::string& why) {
    // Lines taken from a macro do not raise line_, so an error in one of them reports the line of
    // the macro call.
    error_ = "line " + std::to_string(line_) + ": " + why;
    return code;
}

void CPCCustFile::_selectFile() {
    selected_ = path_;
    encoded_ = false;
    std::error_code ec;
    if (HasExtension(path_, ".TPT") && !fs::exists(path_, ec) && fs::exists(path_ + "X", ec)) {
        selected_ = path_ + "X";
        encoded_ = true;
    } else if (HasExtension(path_, ".TPTX")) {
        encoded_ = true;
    }
}

int CPCCustFile::_openFile() {
    _selectFile();
    std::ifstream in(selected_, std::ios::binary);
    std::error_code ec;
    if (!in || fs::is_directory(selected_, ec)) {
        error_ = "cannot open the definition file " + selected_;
        return PC_ERR_FORMAT;
    }
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error_ = "cannot read the definition file " + selected_;
        return PC_ERR_FORMAT;
    }
    pos_ = 0;
    line_ = 0;
    open_ = true;
    return PC_OK;
}

// One line of the file without its line end, decoded and as UTF-8.
int CPCCustFile::ReadPhysicalLine(std::string& line) {
    if (!open_ || pos_ >= data_.size()) return -1;
    // The last line may lack a line end: for "a\nb" the calls give "a", "b" and then -1.
    std::size_t nl = data_.find('\n', pos_);
    std::size_t end = nl == std::string::npos ? data_.size() : nl;
    std::string raw = data_.substr(pos_, end - pos_);
    pos_ = nl == std::string::npos ? data_.size() : nl + 1;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ++line_;
    if (encoded_) {
        auto plain = HultBpStringDecode64(raw);
        if (!plain) return Fail(PC_ERR_FORMAT, "not an encoded definition line");
        raw = std::move(*plain);
    }
    try {
        line = sjis::FromCp932(raw);
    } catch (const sjis::ConversionError& e) {
        return Fail(PC_ERR_FORMAT, std::string("not Shift_JIS text (") + e.what() + ")");
    }
    return 1;
}

int CPCCustFile::PrepareLine(std::string& line, bool expandMacros) {
    bool remark = false;
    for (;;) {
        int r = ReadPhysicalLine(line);
        if (r != 1) return r;
        // Remark marks and ";" are tested before leading blanks are removed, so they count in the
        // first column only. A line of blanks passes these tests and is returned empty, which
        // callers must allow for.
        if (line == "$REM") remark = true;
        if (line == "$ENDREM") {
            remark = false;
            continue;
        }
        if (remark || line.empty() || line[0] == ';') continue;
        break;
    }
    std::size_t first = line.find_first_not_of(" \t");
    line.erase(0, first == std::string::npos ? line.size() : first);
    if (expandMacros && !line.empty() && line[0] == '$' && !IsConditionWord(line)) {
        auto words = PCSplitWords(line, " ");
        std::string name = words.empty() ? std::string() : words[0].substr(1);
        for (std::size_t i = 0; i < macros_.size(); ++i) {
            if (macros_[i]->GetName() != name) continue;
            macro_ = static_cast<int>(i);
            macroLine_ = 0;
            // The first macro line is returned in place of the call. Macro lines do not come back
            // through PrepareLine, so a macro call inside a macro stays unexpanded.
            return _getLine(line);
        }
    }
    return 1;
}

int CPCCustFile::_getLine(std::string& line) {
    if (macro_ >= 0 && macro_ < static_cast<int>(macros_.size())) {
        const auto& lines = macros_[macro_]->GetLines();
        line = lines[macroLine_++];
        // Resetting with the last line makes the next call read from the file again.
        if (macroLine_ >= static_cast<int>(lines.size())) ResetMacro();
        return 1;
    }
    return PrepareLine(line, true);
}

int CPCCustFile::_getMacroLine(std::string& line) { return PrepareLine(line, false); }

int CPCCustFile::_nextLine(std::string& line) {
    int r = _getLine(line);
    if (r == -1) return Fail(PC_ERR_FORMAT, "the file ends before the section is complete");
    return r;
}

int CPCCustFile::_readMacroInf() {
    ResetMacro();
    std::string line;
    auto next = [&]() {
        int r = _getMacroLine(line);
        return r == -1 ? Fail(PC_ERR_FORMAT, "the file ends inside the macro section") : r;
    };
    do {
        if (int r = next(); r != 1) return r == -1 ? PC_ERR_FORMAT : r;
    } while (line != "/MACROINF");
    for (;;) {
        if (int r = next(); r != 1) return r;
        if (line == "/END") return PC_OK;
        if (!line.starts_with("$MACRO")) continue;
        if (sjis::ByteLength(line) <= 8) return Fail(PC_ERR_FORMAT, "macro line without a name");
        auto macro = std::make_unique<CPCMacro>(sjis::MidBytes(line, 8), std::vector<std::string>{});
        for (;;) {
            if (int r = next(); r != 1) return r;
            if (line == "$ENDMACRO") break;
            macro->AddLine(line.c_str());
        }
        // Empty macros are dropped because _getLine takes the first line of a macro without a size
        // check.
        if (!macro->GetLines().empty()) macros_.push_back(std::move(macro));
    }
}

int CPCCustFile::_readUserInf() {
    ResetMacro();
    std::string line;
    do {
        if (int r = _nextLine(line); r != 1) return r;
    } while (line != "/USERINF");
    std::vector<std::string> lines;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        if (line == "/END") break;
        lines.push_back(line);
    }
    userInf_ = lines;
    if (job_) job_->SetUserInfArray(lines);
    return PC_OK;
}
