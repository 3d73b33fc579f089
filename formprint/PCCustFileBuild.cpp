// Definition reader, building half: windows, levels, fixed items, data fields
// and their conditions from the lines of one form section.
#include "formprint/PCCustFile.h"

#include <cstdio>

#include "formprint/PCCust.h"
#include "formprint/PCCustForm.h"
#include "formprint/PCFieldKinds.h"
#include "formprint/PCNest.h"
#include "formprint/PCWindow.h"

namespace {

// Builds the windows, levels, items and fields of one form from its section lines. _readFix and
// _readBlock gather the header lines, apply them to a new window at its first item, level or
// field, and then hand over to the item readers. These split their lines into two sets through
// _readItemLines: set 1 for when the condition holds, set 0 for when it does not. The readers
// share form_, fix_ and nest_, which do not own their objects; form_ must be set before a section
// is read, and a window must have its grid before cell positions are worked out.
bool HasSides(const std::string& line) { return PCSplitWords(line, "=").size() >= 2; }

bool IsNest(const CPCCustWindow* w) { return dynamic_cast<const CPCNest*>(w) != nullptr; }

// The comparison of a "$IF", "$AND" or "$OR" line: left operand, operator, right operand.
void ParseComparison(const std::string& line, std::size_t wordLength, std::string& left, std::string& op,
                     std::string& right) {
    // The outputs are cleared first, so a line without an operator leaves all three empty. The
    // text starts at the first blank; wordLength matters only when there is none, as in "$IFA==B",
    // where 3 leaves "A==B".
    left.clear(), op.clear(), right.clear();
    std::size_t blank = line.find(' ');
    std::string text = blank != std::string::npos ? line.substr(blank) : line.substr(std::min(wordLength, line.size()));
    std::size_t at = std::string::npos;
    // The order of this list decides which operator is taken, not the place in the text.
    for (const char* o : {"==", "!=", ">", "<"}) {
        at = text.find(o);
        if (at != std::string::npos) {
            op = o;
            break;
        }
    }
    if (op.empty()) return;
    auto before = PCSplitWords(text.substr(0, at), " ");
    std::string after = text.substr(at + op.size());
    std::size_t q1 = after.find('"'), q2 = after.rfind('"');
    // A right operand in quotes may hold blanks and keeps its quotes: KBN == "1 2" gives "1 2"
    // with both marks. With a single quote mark q1 equals q2, and the first word is taken instead.
    if (q1 != std::string::npos && q2 != q1) {
        right = after.substr(q1, q2 - q1 + 1);
    } else {
        auto words = PCSplitWords(after, " ");
        if (!words.empty()) right = words[0];
    }
    // A comparison lacking an operand is cleared as a whole. AddComparison still passes the three
    // empty strings to the branch, so no error is raised here.
    if (before.empty() || right.empty()) {
        op.clear(), right.clear();
        return;
    }
    left = before[0];
}

void AddComparison(CPCModeBranch& branch, const std::string& line) {
    std::string left, op, right;
    if (line.starts_with("$IF")) {
        ParseComparison(line, 3, left, op, right);
        branch.SetIf(left.c_str(), op.c_str(), right.c_str());
    } else if (line.starts_with("$AND")) {
        ParseComparison(line, 4, left, op, right);
        branch.AddTerm(left.c_str(), op.c_str(), right.c_str(), "AND");
    } else {
        // Callers test IsTerm first, so what arrives here is an "$OR" line.
        ParseComparison(line, 3, left, op, right);
        branch.AddTerm(left.c_str(), op.c_str(), right.c_str(), "OR");
    }
}

bool IsTerm(const std::string& l) { return l.starts_with("$IF") || l.starts_with("$AND") || l.starts_with("$OR"); }

// Takes the row first, then the column, so callers pass y before x. Without a window the answer is
// the origin.
CPrnPos Grid(const CPCCustWindow* w, int row, int column) {
    return w ? w->GridPos(row, column) : CPrnPos(0, 0, PRN_POS_HIMETRIC);
}

}  // namespace

CPrnPos CPCCustFile::_getPos(int x, int y, int unit, CPCCustWindow* window, const std::string& anchor) {
    // Positions in other units pass through unchanged; the window and the anchor matter for cell
    // positions only.
    if (unit != PRN_LINE_CLM) return CPrnPos(x, y, unit);
    if (!window || !window->GetGrid(1)) return CPrnPos(0, 0, PRN_POS_HIMETRIC);  // no grid, no cell
    // The cell reaches from its own grid point to that of the next row and column. The sums are
    // made in long long and brought back by PCSat, so a huge index cannot overflow int.
    CPrnPos tl = window->GridPos(y, x), br = window->GridPos(PCSat(1LL * y + 1), PCSat(1LL * x + 1));
    int a = PCAnchorOf(anchor);
    long long top = tl.GetY(), bottom = br.GetY(), left = tl.GetX(), right = br.GetX();
    // The anchor picks one of nine points of the cell, and a code not listed means top or left.
    // With left 1000, right 3000, top 500 and bottom 900, anchor 8 gives (2000, 700), 128 gives
    // (3000, 900) and 1 gives (2000, 500).
    long long py = (a == 4 || a == 8 || a == 16) ? top + (bottom - top) / 2 : (a == 32 || a == 64 || a == 128) ? bottom : top;
    long long px = (a == 1 || a == 8 || a == 64) ? left + (right - left) / 2 : (a == 2 || a == 16 || a == 128) ? right : left;
    return CPrnPos(PCSat(px), PCSat(py), PRN_POS_HIMETRIC);
}

// Lines of an item or field up to its closing line, nested "$IF" blocks kept
// together; with "JUNC=PRN_ON" first, its condition and two sets.
int CPCCustFile::_readItemLines(const char* closing, CPCModeBranch& branch, std::vector<std::string>& set1,
                                std::vector<std::string>& set2) {
    std::string line;
    if (int r = _nextLine(line); r != 1) return r;
    auto w = PCSplitWords(line, "=");
    // This also refuses an item without lines, since its closing line has no "=".
    if (w.size() < 2) return Fail(PC_ERR_FORMAT, "the first line of an item needs \"=\" with text on both sides");
    if (w[0] == "JUNC") {
        if (w[1] == "PRN_ON") {
            branch.SetSwitch(1);
            return _readModeBranch(closing, branch, set1, set2);
        }
        // With another JUNC value the item has a single set: the JUNC line sets the switch and is
        // not kept, and what follows goes to set1.
        branch.SetSwitch(PCOnOffOf(w[1]));
    } else {
        branch.SetSwitch(0);
        // Without JUNC the line just read is already item data, so it must be kept.
        set1.push_back(line);
    }
    // The closing line counts only outside nested blocks. This hands the mark condition of a flag
    // field over whole, for _readFieldAttr to take apart. An "$IF" without its "$ENDIF" makes the
    // reading run past the closing line.
    int depth = 0;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        if (depth == 0 && line == closing) return PC_OK;
        if (line.starts_with("$IF")) ++depth;
        if (line.starts_with("$ENDIF") && depth > 0) --depth;
        set1.push_back(line);
    }
}

// Reads the comparisons, then the "$TRUE" lines into set1 and the "$FALSE" lines into set2. Nested
// "$IF" blocks are copied with their own "$TRUE" and "$END" lines, as depth keeps these from
// ending the outer block. The closing line ends the item, not "$ENDIF".
int CPCCustFile::_readModeBranch(const char* closing, CPCModeBranch& branch, std::vector<std::string>& set1,
                                 std::vector<std::string>& set2) {
    std::string line;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        if (line == closing) return PC_OK;
        if (IsTerm(line)) {
            AddComparison(branch, line);
        } else if (line.starts_with("$TRUE") || line.starts_with("$FALSE")) {
            auto& into = line.starts_with("$TRUE") ? set1 : set2;
            int depth = 0;
            for (;;) {
                if (int r = _nextLine(line); r != 1) return r;
                if (depth == 0 && line == closing) return PC_OK;  // the item ends with its block
                // "$ENDIF" also starts with "$END", so it has to be ruled out here; the outer
                // tests below check "$ENDIF" first for the same reason.
                if (depth == 0 && line.starts_with("$END") && !line.starts_with("$ENDIF")) break;
                if (line.starts_with("$IF")) ++depth;
                if (line.starts_with("$ENDIF") && depth > 0) --depth;
                into.push_back(line);
            }
        } else if (line.starts_with("$ENDIF")) {
            continue;
        } else if (line.starts_with("$END")) {
            return Fail(PC_ERR_FORMAT, "\"$END\" outside \"$TRUE\" and \"$FALSE\"");
        } else {
            // Lines outside both blocks join set 1 alone. A "$FALSE" block therefore has to give
            // its own copy of a value that both cases need.
            set1.push_back(line);
        }
    }
}

// Applies the header lines to a new window: first the condition and its two sets, then grid and
// start for each set, then the values both sets share. The callers in this file do not look at the
// result, so a header that fails leaves the window with what was set up to then, and reading goes
// on.
int CPCCustFile::ApplyWindowHeader(CPCCustWindow* window, int kind, const std::vector<std::string>& lines) {
    CPCModeBranch branch;
    std::vector<std::string> set1, set2;
    std::size_t i = 0;
    if (!lines.empty()) {
        if (!HasSides(lines[0])) return PC_ERR_FORMAT;  // the whole header is dropped
        auto w = PCSplitWords(lines[0], "=");
        if (w[0] == "JUNC") {
            i = 1;
            branch.SetSwitch(PCOnOffOf(w[1]));
            if (w[1] == "PRN_ON") {
                bool ended = false;
                while (i < lines.size() && !ended) {
                    const std::string& l = lines[i++];
                    if (IsTerm(l)) {
                        AddComparison(branch, l);
                    } else if (l.starts_with("$TRUE") || l.starts_with("$FALSE")) {
                        auto& into = l.starts_with("$TRUE") ? set1 : set2;
                        while (i < lines.size() && !lines[i].starts_with("$END")) into.push_back(lines[i++]);
                        if (i >= lines.size()) return PC_ERR_FORMAT;
                        if (lines[i].starts_with("$ENDIF")) return PC_ERR_FORMAT;
                        ++i;
                    } else if (l.starts_with("$ENDIF")) {
                        ended = true;
                    } else {
                        return PC_ERR_FORMAT;  // a broken condition drops the header
                    }
                }
                // Here the "$ENDIF" is required, because the lines behind it belong to the header
                // again and are added to set 1.
                if (!ended) return PC_ERR_FORMAT;
                if (i < lines.size() && !HasSides(lines[i])) return PC_ERR_FORMAT;
            }
        }
        for (; i < lines.size(); ++i) set1.push_back(lines[i]);
    }
    branch.SetValControl(job_ ? job_->GetValControl() : nullptr);
    window->SetModeBranch(branch);

    // One object serves both passes, so a repeat or level value read in the second set replaces
    // that of the first. Grid and start values sit in v, which starts afresh for each set.
    PCWindowShared shared;
    auto pass = [&](const std::vector<std::string>& setLines, int set) {
        PCWindowSetValues v;
        // A set's lines are all read before any grid or start is applied, so a bad line leaves
        // that set's grid and start untouched. Shared values read before the bad line do remain
        // and reach the window below.
        for (const auto& l : setLines)
            if (PCReadWindowKeyword(l, kind, v, shared) != PC_OK) return PC_ERR_FORMAT;
        // Either direction alone is enough to make a grid. Listed sizes take precedence over the
        // uniform size, which is used when the list is empty.
        if (v.columns.given || v.rows.given) {
            auto grid = std::make_unique<CPrnPos>(0, 0, PRN_POS_HIMETRIC);
            if (v.columns.given) {
                if (v.columns.sizes.empty())
                    grid->PutKeta(42000, v.columns.uniform, v.columns.unit);
                else
                    grid->PutKeta(v.columns.sizes, v.columns.unit);
            }
            if (v.rows.given) {
                if (v.rows.sizes.empty())
                    grid->PutGyou(42000, v.rows.uniform, v.rows.unit);
                else
                    grid->PutGyou(v.rows.sizes, v.rows.unit);
            }
            window->SetGrid(std::move(grid), set);
        }
        CPrnSize start;
        // A start in cells is looked up in the window's grid, so SetGrid has to come before this.
        // Both branches store the start in PRN_POS_HIMETRIC, with startY as the row and startX as
        // the column in the cell case.
        if (v.startUnit == PRN_LINE_CLM) {
            CPrnPos cell = Grid(window, v.startY, v.startX);
            start = CPrnSize(cell.GetX(), cell.GetY(), PRN_POS_HIMETRIC);
        } else {
            CPrnPos p(v.startX, v.startY, v.startUnit);
            start = CPrnSize(p.GetX(), p.GetY(), PRN_POS_HIMETRIC);
        }
        window->SetBlockStart(start, set);
        return PC_OK;
    };
    int r = pass(set1, 1);
    // The second set is applied only when it has lines and the first one succeeded.
    if (r == PC_OK && !set2.empty()) r = pass(set2, 0);
    // The window's class decides where the shared values go; a plain base window takes none of
    // them. This runs even if a pass failed, and r is returned afterwards.
    if (auto* nest = dynamic_cast<CPCNest*>(window)) {
        nest->SetLevelCount(shared.levelCount);
        nest->SetNextPage(shared.nextPage);
        nest->SetRep(shared.rep);
    } else if (auto* spread = dynamic_cast<CPCSpread*>(window)) {
        spread->SetXInc(shared.repX, 1);
        spread->SetXIncType(shared.stepX, 1);
        spread->SetYInc(shared.repY, 1);
        spread->SetYIncType(shared.stepY, 1);
        spread->SetPriority(shared.priority, 1);
    }
    return r;
}

// Reads a FIX section up to "&END". The form owns the window from the start, while fix_ stays
// behind for the item readers, which place and add their items through it. An error halfway
// therefore leaves the window in the form with the items read so far.
int CPCCustFile::_readFix() {
    auto window = std::make_unique<CPCBaseWindow>();
    window->SetForm(form_);
    window->SetValControl(job_ ? job_->GetValControl() : nullptr);
    fix_ = window.get();
    form_->SetBaseWindow(std::move(window));
    std::vector<std::string> header;
    bool items = false;
    std::string line;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        if (line == "&END") return PC_OK;
        char c = line.empty() ? '\0' : line[0];
        if (c == '!' || c == '&' || c == '/') return Fail(PC_ERR_FORMAT, "this line does not belong in a FIX section");
        if (c != '%') {
            // Header lines count up to the first "%" line; other lines between later items are
            // passed over. Lines inside an item do not come here, as the item readers consume them
            // up to their closing line.
            if (!items) header.push_back(line);
            continue;
        }
        // The header is applied before the first item is read, because items may give their
        // positions in cells of this window's grid.
        if (!items) {
            ApplyWindowHeader(fix_, PC_FORM_FIX, header);
            items = true;
        }
        int r;
        if (line == "%BOX") {
            r = _readBox();
        } else if (line == "%LINE") {
            r = _readLineItem();
        } else if (line == "%CIRCLE") {
            r = _readCircle();
        } else if (line == "%BITMAP") {
            r = _readBitmap();
        } else if (line == "%STRING") {
            auto item = std::make_unique<CPCStringFixedField>();
            r = _readString(fix_, nullptr, item.get());
            // The item is added only after it was read without error; until then it belongs to
            // this method and is freed on failure.
            if (r == PC_OK) fix_->AddFixedField(std::move(item));
        } else if (line == "%FILEMEMBER") {
            r = _readFileMember();
        } else {
            return Fail(PC_ERR_FORMAT, "unknown item " + line);
        }
        if (r != PC_OK) return r;
    }
}

// Reads a NEST or SPREAD block up to "&END". The window is made at the first "#RECORDMEMBER" or
// "!" line, when its header is complete, so a block without such a line adds no window. Lines of
// other kinds are gathered but not checked.
int CPCCustFile::_readBlock(int kind, const std::string& name) {
    std::vector<std::string> header;
    CPCSpread* spread = nullptr;
    bool nestMade = false;
    std::string line;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        if (line == "&END") return PC_OK;
        // The line is stored before it is tested, so the header passed on ends with the line that
        // starts the first level or field.
        header.push_back(line);
        if (line.starts_with("#RECORDMEMBER")) {
            if (kind != PC_FORM_NEST) return Fail(PC_ERR_FORMAT, "levels belong in NEST blocks only");
            if (!nestMade) {
                auto nest = std::make_unique<CPCNest>();
                nest->SetName(name.c_str());
                nest->SetForm(form_);
                ApplyWindowHeader(nest.get(), PC_FORM_NEST, header);
                // nest_ must be set before _readLevel, which places its texts and fields on this
                // grid and adds the level to it. Later "#RECORDMEMBER" lines add further levels to
                // the same nest.
                nest_ = nest.get();
                form_->SetNest(std::move(nest));
                nestMade = true;
            }
            if (int r = _readLevel(); r != PC_OK) return r;
        } else if (kind == PC_FORM_SPREAD && !line.empty() && line[0] == '!') {
            if (!spread) {
                auto s = std::make_unique<CPCSpread>();
                s->SetName(name.c_str(), 1);
                s->SetForm(form_);
                ApplyWindowHeader(s.get(), PC_FORM_SPREAD, header);
                // The branch comes from the header, so this check has to follow ApplyWindowHeader.
                s->CheckModeBranch();
                spread = s.get();
                form_->AddSpread(std::move(s));
            }
            CPCFieldChar* field = nullptr;
            if (int r = _readFieldList(spread, line.substr(1), &field, nullptr); r != PC_OK) return r;
            // _readFieldList gives the field up as a plain pointer, so it is wrapped at once to
            // have an owner again.
            spread->AddFieldChar(std::unique_ptr<CPCFieldChar>(field));
        }
    }
}

// Reads one level up to "#END": texts, data fields and the level's own keywords, in any order. The
// level is built locally and joins the nest at the end, so after an error the nest has no
// half-read level.
int CPCCustFile::_readLevel() {
    PCLevelValues values;
    CPCLevel level(1);
    std::string line;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        if (line == "#END") break;
        if (line == "%STRING") {
            auto item = std::make_unique<CPCStringFixedField>();
            int closing = 0;
            if (int r = _readString(nest_, &closing, item.get()); r != PC_OK) return r;
            // A text or field marked as closing goes into the level's separate end list. Its
            // reader reports the mark through closing.
            if (closing)
                level.AddEndString(std::move(item));
            else
                level.AddString(std::move(item));
            continue;
        }
        if (line == "%DATAMEMBER") {
            for (;;) {
                if (int r = _nextLine(line); r != 1) return r;
                if (line == "%END") break;
                if (line.empty() || line[0] != '!') continue;
                CPCFieldChar* field = nullptr;
                int closing = 0;
                if (int r = _readFieldList(nest_, line.substr(1), &field, &closing); r != PC_OK) return r;
                if (closing)
                    level.AddEndFieldChar(std::unique_ptr<CPCFieldChar>(field));
                else
                    level.AddFieldChar(std::unique_ptr<CPCFieldChar>(field));
            }
            continue;
        }
        if (int r = PCReadLevelKeyword(line, values, colors_); r != PC_OK) return Fail(r, "bad level line " + line);
    }
    // The keyword values are applied after the last line, so it does not matter whether they stand
    // before or after the texts and fields.
    level.SetBrush(values.brush);
    level.SetLevel(values.level);
    level.SetLines(values.recordLines, values.closingLines);
    level.SetRuleLine(values.rule);
    level.SetUnder(values.underStart, values.underEnd);
    level.SetOver(values.overStart, values.overEnd);
    level.SetStruck(values.struckStart, values.struckEnd);
    level.SetNet(values.netStart, values.netEnd);
    level.SetNextLine(values.nextLine);
    level.SetFontColor(values.fontColor);
    auto copy = std::make_unique<CPCLevel>(level);
    // The pointer is taken before the move empties copy. Prepare then works on the level that the
    // nest received, not on the local one.
    CPCLevel* added = copy.get();
    nest_->AddLevel(std::move(copy));
    added->Prepare();
    return PC_OK;
}

namespace {

// Applies each set's lines through `read`, then `finish` with the values.
template <typename V, typename Read, typename Finish>
int ItemSets(const std::vector<std::string>& set1, const std::vector<std::string>& set2, Read read, Finish finish) {
    // Set 1 is applied even without lines and then gets the default values. Set 0 is applied only
    // if it has lines.
    for (int set : {1, 0}) {
        const auto& lines = set == 1 ? set1 : set2;
        if (set == 0 && lines.empty()) break;
        // Each set starts from fresh values, so nothing carries over from the true case: a pen
        // named only under "$TRUE" has its default under "$FALSE". An error returns before finish,
        // leaving that set unapplied.
        V values;
        for (const auto& l : lines)
            if (int r = read(l, values); r != PC_OK) return r;
        finish(values, set);
    }
    return PC_OK;
}

}  // namespace

// Shows the pattern shared with the line, circle and bitmap readers: split the lines into sets,
// give the branch the job's value control, apply each set through ItemSets, and add a clone to
// fix_. Nothing is added if a line is bad. fix_ must be set, which _readFix does before it calls
// them.
int CPCCustFile::_readBox() {
    CPCModeBranch branch;
    std::vector<std::string> s1, s2;
    if (int r = _readItemLines("%END", branch, s1, s2); r != PC_OK) return r;
    branch.SetValControl(job_ ? job_->GetValControl() : nullptr);
    CPCBoxFixedField box;
    box.SetModeBranch(branch);
    int r = ItemSets<PCBoxValues>(
        s1, s2, [&](const std::string& l, PCBoxValues& v) { return PCReadBoxKeyword(l, v, colors_); },
        [&](const PCBoxValues& v, int set) {
            // Each corner has its own unit and anchor, so one may lie on a grid cell while the
            // other is given in plain units.
            box.SetRect(CPrnRect(_getPos(v.first.x, v.first.y, v.first.unit, fix_, v.first.anchor),
                                 _getPos(v.second.x, v.second.y, v.second.unit, fix_, v.second.anchor)),
                        set);
            box.SetBrush(v.brush, set);
            box.SetPens(v.up, v.right, v.down, v.left, set);
            box.SetCorner(v.corners, set);
        });
    if (r != PC_OK) return Fail(r, "bad box line");
    fix_->AddFixedField(box.Clone());
    return PC_OK;
}

int CPCCustFile::_readLineItem() {
    CPCModeBranch branch;
    std::vector<std::string> s1, s2;
    if (int r = _readItemLines("%END", branch, s1, s2); r != PC_OK) return r;
    branch.SetValControl(job_ ? job_->GetValControl() : nullptr);
    CPCLineFixedField item;
    item.SetModeBranch(branch);
    int r = ItemSets<PCLineValues>(
        s1, s2, [&](const std::string& l, PCLineValues& v) { return PCReadLineKeyword(l, v, colors_); },
        [&](const PCLineValues& v, int set) {
            // The rectangle serves as a pair of points here, the start and the end of the line.
            item.SetStartEnd(CPrnRect(_getPos(v.start.x, v.start.y, v.start.unit, fix_, v.start.anchor),
                                      _getPos(v.end.x, v.end.y, v.end.unit, fix_, v.end.anchor)),
                             set);
            item.SetPen(v.pen, set);
        });
    if (r != PC_OK) return Fail(r, "bad line item line");
    fix_->AddFixedField(item.Clone());
    return PC_OK;
}

int CPCCustFile::_readCircle() {
    CPCModeBranch branch;
    std::vector<std::string> s1, s2;
    if (int r = _readItemLines("%END", branch, s1, s2); r != PC_OK) return r;
    branch.SetValControl(job_ ? job_->GetValControl() : nullptr);
    CPCCircleFixedField item;
    item.SetModeBranch(branch);
    int r = ItemSets<PCCircleValues>(
        s1, s2, [&](const std::string& l, PCCircleValues& v) { return PCReadCircleKeyword(l, v, colors_); },
        [&](const PCCircleValues& v, int set) {
            item.SetCircleType(v.type, set);
            item.SetAngles(v.startAngle, v.endAngle, set);
            // Without a known type the set gets only its type and angles; brush, size, pens and
            // centre are left alone.
            if (!v.typeKnown) return;
            item.SetBrush(v.brush, set);
            item.SetSize(CPrnSize(v.radius.x, v.radius.y, v.radius.unit), set);
            // For type 2 the chord pen takes the place of the start pen.
            item.SetPens(v.outline, v.type == 2 ? v.chord : v.start, v.end, set);
            item.SetCentre(_getPos(v.centre.x, v.centre.y, v.centre.unit, fix_, v.centre.anchor), set);
        });
    if (r != PC_OK) return Fail(r, "bad circle line");
    fix_->AddFixedField(item.Clone());
    return PC_OK;
}

int CPCCustFile::_readBitmap() {
    CPCModeBranch branch;
    std::vector<std::string> s1, s2;
    if (int r = _readItemLines("%END", branch, s1, s2); r != PC_OK) return r;
    branch.SetValControl(job_ ? job_->GetValControl() : nullptr);
    CPCBitmapFixedField item;
    item.SetModeBranch(branch);
    int r = ItemSets<PCBitmapValues>(
        s1, s2, [&](const std::string& l, PCBitmapValues& v) { return PCReadBitmapKeyword(l, v); },
        [&](const PCBitmapValues& v, int set) {
            item.SetPos(_getPos(v.start.x, v.start.y, v.start.unit, fix_, v.start.anchor), set);
            // The size keeps its own unit and does not go through the grid, unlike the position,
            // which may name a cell.
            item.SetSize(CPrnSize(v.length.x, v.length.y, v.length.unit), set);
            item.SetFileName(v.file, set);
        });
    if (r != PC_OK) return Fail(r, "bad bitmap line");
    fix_->AddFixedField(item.Clone());
    return PC_OK;
}

// One attribute set of a text item.
static int ApplyStringSet(CPCStringFixedField* item, const std::vector<std::string>& lines, int set, bool nest,
                          const PCColorLookup& colors,
                          const std::function<CPrnPos(const PCRawPos&)>& position, bool* closing) {
    // Lines are read completely before the item is touched, so a bad one leaves this set of the
    // item as it was. The caller supplies the position function and thereby chooses the window
    // whose grid applies.
    PCStringValues v;
    for (const auto& l : lines)
        if (int r = PCReadStringKeyword(l, nest, v, colors); r != PC_OK) return r;
    item->SetText(v.text, set);
    item->SetEscapement(v.direction, set);
    item->SetHSize(v.hSize, set);
    item->SetWSize(v.wSize, set);
    item->SetFontColor(v.fontColor, set);
    item->SetCharSet(v.charset, set);
    item->SetProportional(v.proportional, set);
    item->SetAttribute(v.lineFlags, set);
    item->SetFace(v.Face(), set);
    item->SetFontSize(CPrnLength(v.fontSize, v.fontUnit), set);
    item->SetBrush(v.brush, set);
    item->SetPitch(CPrnLength(v.pitch, v.pitchUnit), set);
    item->SetStartPos(position(v.start), set);
    // Set 1 alone decides whether the text belongs to the closing part, since a text goes into one
    // list whatever its condition gives.
    if (closing && set == 1) *closing = v.start.closing;
    return PC_OK;
}

// Fills an item that the caller made and still owns. FIX passes its own window and no closing; a
// level passes the nest, whose grid then applies to cell positions.
int CPCCustFile::_readString(CPCCustWindow* window, int* closing, CPCStringFixedField* item) {
    CPCModeBranch branch;
    std::vector<std::string> s1, s2;
    if (int r = _readItemLines("%END", branch, s1, s2); r != PC_OK) return r;
    branch.SetValControl(job_ ? job_->GetValControl() : nullptr);
    item->SetModeBranch(branch);
    auto position = [&](const PCRawPos& p) { return _getPos(p.x, p.y, p.unit, window, p.anchor); };
    bool isClosing = false;
    for (int set : {1, 0}) {
        const auto& lines = set == 1 ? s1 : s2;
        // Same rule as in ItemSets: the second set is applied only when it has lines.
        if (set == 0 && lines.empty()) break;
        int r = ApplyStringSet(item, lines, set, IsNest(window), colors_, position, &isClosing);
        if (r != PC_OK) return Fail(r, "bad text item line");
    }
    if (closing) *closing = isClosing ? 1 : 0;
    return PC_OK;
}

int CPCCustFile::_readFileMember() {
    std::string line;
    for (;;) {
        if (int r = _nextLine(line); r != 1) return r;
        if (line == "%END") return PC_OK;
        // Lines between the fields are passed over. Each "!" line starts a field, and
        // _readFieldList consumes its lines up to "!END".
        if (line.empty() || line[0] != '!') continue;
        CPCFieldChar* field = nullptr;
        if (int r = _readFieldList(fix_, line.substr(1), &field, nullptr); r != PC_OK) return r;
        fix_->AddFieldChar(std::unique_ptr<CPCFieldChar>(field));
    }
}

int CPCCustFile::_readFieldList(CPCCustWindow* window, const std::string& name, CPCFieldChar** out, int* closing) {
    CPCModeBranch branch;
    std::vector<std::string> s1, s2;
    if (int r = _readItemLines("!END", branch, s1, s2); r != PC_OK) return r;
    // The field kind comes from set 1, or from set 2 if set 1 is empty, and holds for both sets.
    auto& lines = !s1.empty() ? s1 : s2;
    if (lines.empty()) return Fail(PC_ERR_FORMAT, "the field " + name + " has no lines");
    int kind = 0;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        auto w = PCSplitWords(*it, "=");
        if (w.empty() || w[0] != "ATR") continue;
        kind = w.size() >= 2 ? PCAtoi(w[1]) : 0;
        // The ATR line is taken out because it has done its work here and would otherwise reach
        // _readFieldAttr as a keyword. The loop must stop after the erase, which makes the
        // iterator invalid.
        lines.erase(it);
        break;
    }
    // The field stays owned here until all sets are applied, so an early return frees it and
    // leaves the caller's pointer unset. On success the caller takes ownership.
    std::unique_ptr<CPCFieldChar> field;
    switch (kind) {
    case PC_FIELD_CHAR: field = std::make_unique<CPCFieldChar>(); break;
    case PC_FIELD_NUMBER: field = std::make_unique<CPCNumberField>(); break;
    case PC_FIELD_CODE: field = std::make_unique<CPCCodeField>(); break;
    case PC_FIELD_BITMAP: field = std::make_unique<CPCBitmapField>(); break;
    case PC_FIELD_FLAG: field = std::make_unique<CPCFlgField>(); break;
    default: return Fail(PC_ERR_FORMAT, "the field " + name + " has no valid ATR");
    }
    // The kind has to be stored before _readFieldAttr runs, as that method reads it back from the
    // field.
    field->SetAttribute(kind);
    field->SetID(name.c_str());
    branch.SetValControl(job_ ? job_->GetValControl() : nullptr);
    field->SetModeBranch(branch);
    if (!s1.empty())
        if (int r = _readFieldAttr(window, field.get(), s1, 1); r != PC_OK) return r;
    if (!s2.empty())
        if (int r = _readFieldAttr(window, field.get(), s2, 0); r != PC_OK) return r;
    if (closing) {
        // The "A" row of set 1 puts the field into the closing part.
        PCFieldSetValues v;
        // The START lines are read a second time into fresh values, just for the closing mark,
        // because _readFieldAttr does not pass its values out.
        for (const auto& l : s1) {
            auto w = PCSplitFieldWords(l);
            if (!w.empty() && w[0] == "START") PCReadFieldKeyword(l, kind, IsNest(window), v, colors_);
        }
        *closing = v.start.closing ? 1 : 0;
    }
    *out = field.release();
    return PC_OK;
}

// Gathers a set's lines into v and then applies them to the field. The "$IF" blocks of flag fields
// are the exception: their condition and marks are applied as soon as the block is read.
int CPCCustFile::_readFieldAttr(CPCCustWindow* window, CPCFieldChar* field, const std::vector<std::string>& lines,
                                int set) {
    const int kind = field->GetAttribute();
    const bool nest = IsNest(window);
    auto* flag = dynamic_cast<CPCFlgField*>(field);
    PCFieldSetValues v;
    // Position and size of a set: grid cells in NEST and SPREAD windows (or
    // with a PRN_LINE_CLM width), else in their units.
    auto place = [&](const PCRawPos& start, const PCRawPos& size, bool gridByWindow, CPrnPos& pos, CPrnSize& extent) {
        if (gridByWindow || size.unit == PRN_LINE_CLM) {
            // Here the size counts cells: start x 2, y 3 with size x 4, y 1 reaches from row 3,
            // column 2 to row 4, column 6. The extent is the difference of the two grid points,
            // kept within int by PCSat.
            pos = Grid(window, start.y, start.x);
            CPrnPos end = Grid(window, PCSat(1LL * start.y + size.y), PCSat(1LL * start.x + size.x));
            extent = CPrnSize(PCSat(1LL * end.GetX() - pos.GetX()), PCSat(1LL * end.GetY() - pos.GetY()),
                              PRN_POS_HIMETRIC);
        } else {
            // Plain positions are handed on with fix_ and no anchor; a start given in PRN_LINE_CLM
            // would use the top left of its cell in the FIX grid.
            pos = _getPos(start.x, start.y, start.unit, fix_, "");
            extent = CPrnSize(size.x, size.y, size.unit);
        }
    };
    const bool gridWindow = nest || dynamic_cast<CPCSpread*>(window) != nullptr;
    bool ended = false;
    for (std::size_t i = 0; i < lines.size() && !ended; ++i) {
        const std::string& line = lines[i];
        if (line == "!END") break;
        if (line.starts_with("$IF")) {
            if (!flag) return Fail(PC_ERR_FORMAT, "a condition inside a field that is not a flag field");
            // The mark condition: its comparisons, and the marks for when it holds and when not.
            CPCModeBranch cond;
            std::vector<std::string> onLines, offLines;
            bool closed = false;
            std::size_t j = i;
            // Walks j over the block while i stays on its "$IF". With "$IF", "$TRUE", one mark
            // line, "$END" and "$ENDIF" from i on, j stops at i + 4 with closed set. An "$ENDIF"
            // inside "$TRUE" or "$FALSE", or a stray line, leaves closed false.
            for (; j < lines.size(); ++j) {
                const std::string& l = lines[j];
                if (IsTerm(l)) {
                    AddComparison(cond, l);
                } else if (l.starts_with("$TRUE") || l.starts_with("$FALSE")) {
                    auto& into = l.starts_with("$TRUE") ? onLines : offLines;
                    ++j;
                    while (j < lines.size() && !lines[j].starts_with("$END")) into.push_back(lines[j++]);
                    if (j >= lines.size() || lines[j].starts_with("$ENDIF")) break;
                } else if (l.starts_with("$ENDIF")) {
                    closed = true;
                    break;
                } else {
                    break;
                }
            }
            // A bad condition is an error in set 1 only. In set 0 the answer -1 means that the
            // lines end here quietly, and the values gathered before are still applied.
            auto markError = [&](int code) { return set == 1 ? Fail(code, "bad mark condition") : -1; };
            if (!closed) {
                if (int r = markError(PC_ERR_FORMAT); r != -1) return r;
                ended = true;
                break;
            }
            cond.SetSwitch(1);
            cond.SetValControl(job_ ? job_->GetValControl() : nullptr);
            flag->SetFlagCondition(cond, set);
            // The marks for a true condition come first, then those for a false one. Repeat values
            // go to the field itself, so one given in both blocks ends up with that of "$FALSE".
            for (bool holds : {true, false}) {
                PCFlagMarkValues m;
                int r = PC_OK;
                for (const auto& l : holds ? onLines : offLines)
                    if ((r = PCReadFlagMarkKeyword(l, m)) != PC_OK) break;
                if (r != PC_OK) {
                    if (int e = markError(r); e != -1) return e;
                    ended = true;
                    break;
                }
                if (m.arraySet) field->SetArray(m.array, set);
                if (m.xIncSet) field->SetXInc(m.xInc, set);
                if (m.xIncTypeSet) field->SetXIncType(m.xIncType, set);
                if (m.yIncSet) field->SetYInc(m.yInc, set);
                if (m.yIncTypeSet) field->SetYIncType(m.yIncType, set);
                if (m.prioritySet) field->SetPriority(m.priority, set);
                CPrnPos pos;
                CPrnSize extent;
                // The window kind is left out here: marks use grid cells only when their width is
                // in PRN_LINE_CLM, even inside a nest or spread.
                place(m.start, m.width, false, pos, extent);
                flag->SetMarkKind(holds, m.kind, set);
                flag->SetMarkRect(holds, pos, extent, set);
                // The marks of set 1 also give the field its position: the true mark as position
                // set 1, the false mark as set 0.
                if (set == 1) field->SetFieldPos(pos, extent, holds ? 1 : 0);
            }
            // Moves on to the "$ENDIF", and the loop's own step then passes it.
            i = j;
            continue;
        }
        int r = PCReadFieldKeyword(line, kind, nest, v, colors_);
        if (r == PC_ERR_FORMAT && flag && PCOnlyDelimiters(line, "=,")) break;  // ends the lines, no error
        if (r != PC_OK) return Fail(r, "bad line of the field " + field->GetID() + ": " + line);
    }
    // These lines carry no set number, so those of both sets go to the same field.
    for (const auto& l : v.wysiwyg) field->SetWysiwygInfo(l.c_str());
    // From here on a value is passed on only if its keyword was read, so the field keeps what it
    // had for the others.
    if (v.arraySet) field->SetArray(v.array, set);
    if (v.xIncSet) field->SetXInc(v.xInc, set);
    if (v.xIncTypeSet) field->SetXIncType(v.xIncType, set);
    if (v.yIncSet) field->SetYInc(v.yInc, set);
    if (v.yIncTypeSet) field->SetYIncType(v.yIncType, set);
    if (v.prioritySet) field->SetPriority(v.priority, set);
    if (v.fieldSizeSet) field->SetFieldSize({v.columns, v.lines}, set);
    if (v.netSet) field->SetCustBrush(v.netBits, set);
    if (v.paintSet) field->SetCustBrushColor(v.paintColor, set);
    if (auto* number = dynamic_cast<CPCNumberField*>(field)) {
        if (v.decimalsSet) number->SetDecimals(v.decimals, set);
        if (v.leadingZerosSet) number->SetLeadingZeros(v.leadingZeros, set);
        if (v.commasSet) number->SetCommas(v.commas, set);
        if (v.signMarkSet) number->SetSignMark(v.signMark, set);
        if (v.signPositionSet) number->SetSignPosition(v.signPosition, set);
        if (v.overflowSet) number->SetOverflow(v.overflow, set);
        if (v.errorSet) number->SetError(v.error, set);
        if (v.trailingZerosSet) number->SetTrailingZeros(v.trailingZeros, set);
        if (v.plusSet) number->SetPlusText(v.plus, set);
        if (v.minusSet) number->SetMinusText(v.minus, set);
        if (v.plusHalfSet) number->SetPlusHalf(v.plusHalf, set);
        if (v.minusHalfSet) number->SetMinusHalf(v.minusHalf, set);
    }
    if (auto* code = dynamic_cast<CPCCodeField*>(field)) {
        for (const auto& [c, t] : v.codes) code->AddCode(c, t, set);
        if (v.elseSet) code->SetDefaultText(v.elseText, set);
    }
    if (auto* bitmap = dynamic_cast<CPCBitmapField*>(field))
        if (v.bitmapSet) bitmap->SetBitmapName(v.bitmap, set);
    // A flag field was placed through its marks, so the position, rule and font steps below do not
    // apply to it.
    if (flag) return PC_OK;
    CPrnPos pos;
    CPrnSize extent;
    // In nest and spread windows start and width count as cells whatever their unit; in the FIX
    // window only a PRN_LINE_CLM width makes them so.
    place(v.start, v.width, gridWindow, pos, extent);
    field->SetFieldPos(pos, extent, set);
    field->SetRuleLine(v.rule, set);
    field->SetArrangement(v.arrangement, set);
    field->SetFont(v.font, set);
    field->SetFormat(v.format, set);
    return PC_OK;
}

int CPCCustFile::_makeSampleString() {
    if (!fix_) return PC_OK;  // a form without a FIX window gets no sample text
    CSize paper = form_->GetResourceSize(form_->GetPaperName().c_str());
    char start[64];
    // Centres the text on the paper: six letters at a pitch of 180 are 1080 wide, and 180 is taken
    // as the height. A paper of 2100 by 2970 gives START=510,1395.
    std::snprintf(start, sizeof start, "START=%d,%d", (paper.cx - 6 * 180) / 2, (paper.cy - 180) / 2);
    // The sample is written as the keyword lines of a text item and goes through ApplyStringSet,
    // so it follows the same rules as a text from the file. START must agree with the letter count
    // and PITCH here, so change them together.
    std::vector<std::string> lines = {start,
                                      "STARTTYPE=PRN_POS_LOMETRIC",
                                      "VALUE=SAMPLE",
                                      "DIRECTION=PRN_OFF",
                                      "FONTNAME=MINCHO",
                                      "FONTSIZE=270",
                                      "FONTCOLOR=0x000000",
                                      "FONTTYPE=PRN_POS_LOMETRIC",
                                      "SIZE=PRN_NORMAL",
                                      "PITCH=180",
                                      "PITCHTYPE=PRN_POS_LOMETRIC",
                                      "%END"};
    auto item = std::make_unique<CPCStringFixedField>();
    auto position = [&](const PCRawPos& p) { return _getPos(p.x, p.y, p.unit, fix_, p.anchor); };
    if (int r = ApplyStringSet(item.get(), lines, 1, false, colors_, position, nullptr); r != PC_OK) return r;
    fix_->AddFixedField(std::move(item));
    return PC_OK;
}
