// Nest windows: records and their closing parts line by line down the grid,
// held groups, rule lines and page breaks.
#include "formprint/PCNest.h"

#include <algorithm>

#include "formprint/PCCustForm.h"
#include "formprint/PCKeywords.h"

// Prints nested records down a window's grid, with used_ as the next free row and rep_ as the
// number of rows on a page. Levels numbered below hold_ print as their records end; the others
// collect in the record tree until _flushRecords prints them as a group. Each level fills its
// fields from the record's values and makes elements relative to its own first row, which
// _outElements shifts to used_. Calls nest as StartLevel, StartRecord, EndRecord and EndLevel, and
// current_ must match the tree's position whenever something prints.
CPCLevel::CPCLevel(const CPCLevel& o)
    : CObject(o), nest_(o.nest_), level_(o.level_), recordLines_(o.recordLines_), closingLines_(o.closingLines_),
      underStart_(o.underStart_), underEnd_(o.underEnd_), overStart_(o.overStart_), overEnd_(o.overEnd_),
      struckStart_(o.struckStart_), struckEnd_(o.struckEnd_), netStart_(o.netStart_), netEnd_(o.netEnd_),
      nextLine_(o.nextLine_), rule_(o.rule_), brush_(o.brush_), fontColor_(o.fontColor_) {
    auto copyTexts = [](const auto& from, auto& to) {
        for (const auto& t : from) to.push_back(std::make_unique<CPCStringFixedField>(*t));
    };
    auto copyFields = [](const auto& from, auto& to) {
        for (const auto& f : from) to.push_back(f->Clone());
    };
    copyTexts(o.texts_, texts_);
    copyTexts(o.endTexts_, endTexts_);
    copyFields(o.fields_, fields_);
    copyFields(o.endFields_, endFields_);
    for (const auto& e : o.lineElements_) lineElements_.push_back(std::make_unique<CPrnStringElement>(*e));
}

void CPCLevel::Prepare() {
    lineElements_.clear();
    auto grid = [&](int row, int column) {
        return nest_ ? nest_->GridPos(row, column) : CPrnPos(0, 0, PRN_POS_HIMETRIC);
    };
    // Rule lines lie on the last closing row, counted from the row where the closing part starts:
    // with 2 closing lines this is row 1.
    int row = closingLines_ - 1;
    struct Rule {
        int start, end, attribute;
        bool band;
    } rules[] = {{underStart_, underEnd_, rule_.under, false},
                 {overStart_, overEnd_, rule_.over, false},
                 {struckStart_, struckEnd_, rule_.struck, false},
                 {netStart_, netEnd_, 1, true}};
    for (const auto& r : rules) {
        auto e = std::make_unique<CPrnStringElement>();
        // Both ends count, so columns 3 to 7 give 5 blanks. An end before the start gives none,
        // and the sum is made in 64 bits so that extreme values cannot overflow before the clamp.
        int count = static_cast<int>(std::clamp<long long>(1LL * r.end - r.start + 1, 0, kPCMaxCount));
        e->PutString(std::string(static_cast<std::size_t>(count), ' '));
        e->PutAttribute(r.attribute, r.band ? brush_ : CPrnBrush());
        // The distance to the next cell down and across gives the size of one blank, so the whole
        // run uses the width of the column at r.start.
        CPrnPos at = grid(row, r.start), next = grid(PCSat(1LL * row + 1), PCSat(1LL * r.start + 1));
        e->PutPitch(CPrnLength(PCSat(1LL * next.GetX() - at.GetX()), PRN_POS_HIMETRIC));
        e->PutPoint(CPrnLength(PCSat(1LL * next.GetY() - at.GetY()), PRN_POS_HIMETRIC), 0);
        e->PutPos(at);
        lineElements_.push_back(std::move(e));
    }
    for (auto* list : {&texts_, &endTexts_})
        for (auto& t : *list) {
            // The start position holds a cell here, Y as row and X as column, and is overwritten
            // with the grid position. The conversion must therefore happen only once for each
            // text.
            CPrnPos cell = t->GetStartPos(1);
            t->SetStartPos(grid(cell.GetY(), cell.GetX()), 1);
        }
}

// Values of one record go to every field of that name; the fields first
// forget the values of the record before, which this record may not have.
int CPCLevel::Fill(std::vector<std::unique_ptr<CPCFieldChar>>& fields, const PCFieldValList& values) {
    for (auto& f : fields) f->DeleteMemberData();
    for (const auto& v : values) {
        for (auto& f : fields) {
            if (!f->CheckID(v->GetName().c_str())) continue;
            switch (v->GetKind()) {
            case PC_KIND_TEXT: f->PutRecordMemberData(v->GetText().c_str()); break;
            // The casts choose the overload of PutRecordMemberData that matches the stored kind.
            case PC_KIND_INT: f->PutRecordMemberData(static_cast<int>(v->GetInt())); break;
            case PC_KIND_SHORT: f->PutRecordMemberData(static_cast<short>(v->GetShort())); break;
            case PC_KIND_LONG: f->PutRecordMemberData(static_cast<long>(v->GetInt())); break;
            case PC_KIND_FLOAT: f->PutRecordMemberData(v->GetFloat()); break;
            case PC_KIND_DOUBLE: f->PutRecordMemberData(v->GetDouble()); break;
            default: break;
            }
        }
    }
    return 1;
}

int CPCLevel::Make(std::vector<std::unique_ptr<CPCStringFixedField>>& texts,
                   std::vector<std::unique_ptr<CPCFieldChar>>& fields, PrnElementArray& elements) {
    for (auto& t : texts) t->MakeElem(elements);
    for (auto& f : fields) f->MakeElem(elements);
    return 1;
}

void CPCLevel::GetLineElements(PrnElementArray& elements) const {
    // Clones are handed out because the level needs its own rule lines again at its next end.
    for (const auto& e : lineElements_) elements.push_back(e->Clone());
}

CPCNest::CPCNest() : tree_(this) {}

void CPCNest::AddLevel(std::unique_ptr<CPCLevel> level) {
    // A copied level still points at the nest of its source, so the pointer must be set before
    // Prepare asks for grid positions.
    level->SetNest(this);
    levels_.push_back(std::move(level));
}

int CPCNest::Init() {
    used_ = 0;
    return 1;
}

// Besides searching, this moves current_ and currentNumber_; a failed search clears both and
// answers 11.
int CPCNest::_findLevel(int level) {
    for (auto& l : levels_)
        if (l->GetLevel() == level) {
            current_ = l.get();
            currentNumber_ = level;
            return 1;
        }
    current_ = nullptr;
    currentNumber_ = 0;
    return 11;
}

int CPCNest::GetLevelHeight(int level) {
    // The search makes this level the current one, so a caller in the middle of a record must
    // restore its own.
    if (_findLevel(level) != 1) return -1;
    return current_->GetRecordLines() + current_->GetClosingLines();
}

int CPCNest::StartLevel(int level) {
    int r = _findLevel(level);
    if (r != 1) return r;
    tree_.SetCurrentLevel(level);
    return 1;
}

// Prints the held records below the tree's current record, then puts the
// current level and record back as they were.
int CPCNest::_flushHeld() {
    CPCLevel* level = current_;
    int number = currentNumber_;
    // This pointer outlives the flush, which deletes the record's children but not the record
    // itself.
    CPCRecordData* record = tree_.GetCurrentRecord();
    int r = _flushRecords();
    if (r != 1) return r;
    current_ = level, currentNumber_ = number;
    tree_.SetCurrentRecord(record);
    return 1;
}

int CPCNest::StartRecord() {
    if (!current_) return 13;
    // With hold_ at 3, levels 1 and 2 print at once and level 3 is held.
    if (currentNumber_ < hold_) {
        if (tree_.GetCurrentRecord()->GetChildCount() > 0) {
            int r = _flushHeld();
            if (r != 1) return r;
        }
        if (tree_.IsSiblingPending()) {
            // The previous record's closing part waits until here, after its held children. It
            // must print before the record is dropped, because its values come from the tree's
            // current record.
            int r = _outEndRecord();
            if (r != 1) return r;
            tree_.DropCurrentRecord();
            used_ = PCSat(1LL * used_ + current_->GetClosingLines());
        }
    }
    tree_.NewRecord();
    return 1;
}

int CPCNest::EndRecord() {
    if (!current_) return 13;
    if (currentNumber_ >= hold_) return 1;
    return _outRecord();
}

// A record of a level that prints at once has printed its record part; its
// level ends with its held records, its closing part and the level's rule
// lines, and the record leaves the tree, so that nothing of it prints again.
int CPCNest::EndLevel() {
    CPCRecordData* r = tree_.GetCurrentRecord();
    CPCRecordData* p = r->GetParent();
    if (!p) return 13;  // no record to end: the tree stands at its root
    const bool atOnce = current_ && currentNumber_ < hold_;
    if (atOnce && r->GetChildCount() > 0) {
        int res = _flushHeld();
        if (res != 1) return res;
    }
    if (p->GetParent()) {
        // The record's level differs from the current one when the level was started but got no
        // record; then there is nothing to close, and only the position moves up.
        if (atOnce && r->GetLevel() == currentNumber_) {
            int res = _outEndRecord();
            if (res != 1) return res;
            // Rule lines are placed from the same row as the closing part, so used_ may advance
            // only after both are out.
            _outLines();
            used_ = PCSat(1LL * used_ + current_->GetClosingLines());
            tree_.DropCurrentRecord();
            tree_.SetCurrentLevel(p->GetLevel());
            return _findLevel(p->GetLevel());
        }
        if (_findLevel(p->GetLevel()) != 1) return 11;
    } else {
        if (atOnce) {
            int res = _outEndRecord();
            if (res != 1) return res;
            _outLines();
            used_ = PCSat(1LL * used_ + current_->GetClosingLines());
            tree_.DropCurrentRecord();
            // The next-line count only tests the space left: with used_ 58, a count of 3 and rep_
            // 60, 61 exceeds 60 and a new page starts. It is not added to used_.
            if (1LL * used_ + current_->GetNextLine() > rep_) {
                res = _nextPage();
                if (res != 1) return res;
            }
        }
        current_ = nullptr;
        currentNumber_ = 0;
    }
    tree_.GoToParent();
    return 1;
}

int CPCNest::_outRecord() {
    int a = current_->GetRecordLines();
    // A record that ends exactly on the last row still fits: 57 + 3 rows stay on a page of 60, 58
    // + 3 do not.
    if (1LL * used_ + a > rep_) {
        int r = _nextPage();
        if (r != 1) return r;
    }
    static const PCFieldValList none;
    const PCFieldValList* values = tree_.GetCurrentValues();
    // A record without values still passes an empty list, so that the fields forget the record
    // before.
    current_->SetRecordData(values ? *values : none);
    PrnElementArray elements;
    current_->MakeElem(elements);
    int r = _outElements(elements);
    used_ = PCSat(1LL * used_ + a);
    return r;
}

// Draws at used_ without a page test and leaves used_ as it is; the callers add the closing lines.
int CPCNest::_outEndRecord() {
    static const PCFieldValList none;
    const PCFieldValList* values = tree_.GetCurrentValues();
    current_->SetEndRecordData(values ? *values : none);
    PrnElementArray elements;
    current_->MakeEndElem(elements);
    return _outElements(elements);
}

void CPCNest::_setOrigin() {
    CPrnSize o = PageOrigin();
    origin_ = CPrnSize(PCSat(1LL * o.GetX() + start1_.GetX()), PCSat(1LL * o.GetY() + start1_.GetY()), PRN_POS_HIMETRIC);
}

int CPCNest::_outElements(PrnElementArray& elements) {
    CPrnPos row = GridPos(used_, 0);
    CPrnSize shift(row.GetX(), row.GetY(), PRN_POS_HIMETRIC);
    _setOrigin();
    if (!form_) return 13;
    if (!form_->GetPrnPage()) {
        // A page break without a new page: open one to draw on.
        int r = form_->NewPaper();
        if (r != 1) return r;
    }
    CPrnPage* page = form_->GetPrnPage();
    page->PutOffset(CPrnPos(origin_.GetX(), origin_.GetY(), PRN_POS_HIMETRIC));
    return AddShifted(page, elements, shift);
}

int CPCNest::_outLines() {
    if (!current_) return 1;
    PrnElementArray elements;
    current_->GetLineElements(elements);
    return _outElements(elements);
}

int CPCNest::_nextPage() {
    if (!form_) return 13;
    int r = form_->NextPage(1);
    if (r != 1) return r;
    r = form_->NewPaper();
    if (r != 1) return r;
    form_->AddExpendPage();
    // Reached only when the break and the new paper both succeeded; after an error the row count
    // stays as it was.
    used_ = 0;
    return 1;
}

int CPCNest::_flushRecords() {
    int h = tree_.CountPendingLines();
    if (h == -1) return 11;
    if (h == 0) return 1;
    // A group moves to a new page only if that keeps it whole. With rep_ 60 and used_ 50, a group
    // of 20 moves, while one of 80 starts here and breaks between records in _outRecord.
    if (1LL * rep_ - used_ < h && h <= rep_) {
        int r = _nextPage();
        if (r != 1) return r;
    }
    return _outChildren(tree_.GetCurrentRecord());
}

int CPCNest::_outChildren(CPCRecordData* record) {
    const auto& children = record->GetChildren();
    if (children.empty()) return 1;
    // The first child's level serves for all the children in the list.
    if (_findLevel(children.front()->GetLevel()) != 1) return 11;
    for (std::size_t i = 0; i < children.size(); ++i) {
        CPCRecordData* child = children[i].get();
        tree_.SetCurrentRecord(child);
        int r = _outRecord();
        if (r != 1) return r;
        CPCLevel* level = current_;
        int number = currentNumber_;
        r = _outChildren(child);
        if (r != 1) return r;
        // The recursion has moved both the level and the tree's record to descendants; the closing
        // part needs this child's again.
        current_ = level, currentNumber_ = number;
        tree_.SetCurrentRecord(child);
        r = _outEndRecord();
        if (r != 1) return r;
        // The last child's closing lines are added after the loop, since the rule lines, drawn
        // once for the whole list, must still be placed from the row where its closing part began.
        if (i + 1 < children.size()) used_ = PCSat(1LL * used_ + current_->GetClosingLines());
    }
    _outLines();
    used_ = PCSat(1LL * used_ + current_->GetClosingLines());
    // Printed records leave the tree here, so a later flush does not count or print them again.
    record->DeleteChildren();
    return 1;
}
