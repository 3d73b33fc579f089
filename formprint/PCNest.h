/*
 * Joins a printing window to its levels and to a tree of record data. A level carries two parallel
 * sets of texts and fields, one for its records and one for its closing, and turns either into
 * print elements. The nest owns the levels, passes incoming values on to the tree, and has start
 * and end calls for levels and records. A level also points back to its nest, and that pointer
 * must be set before the level is prepared against the nest's grid.
 */
#pragma once
// The NEST window: records in levels, printed line by line down its grid.
// Levels below the hold level print at once; records of the other levels are
// held in the record tree and printed as one group later.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "formprint/PCValControl.h"
#include "formprint/PCWindow.h"

class CPCNest;

// Values go in through SetRecordData or SetEndRecordData and come out as elements through MakeElem
// or MakeEndElem, so a record's values must be filled in before its elements are made.
class CPCLevel : public CObject {
    QV_DECLARE_CLASS(CPCLevel, CObject)
public:
    explicit CPCLevel(int level = 1) : level_(level) {}
    // Declared by hand because the unique_ptr vectors rule out a memberwise copy; with assignment
    // deleted, a level can be copied only into a new one.
    CPCLevel(const CPCLevel& other);
    CPCLevel& operator=(const CPCLevel&) = delete;

    void SetNest(CPCNest* nest) { nest_ = nest; }
    void SetLevel(int v) { level_ = v; }
    int GetLevel() const { return level_; }
    void SetLines(int record, int closing) { recordLines_ = record, closingLines_ = closing; }
    int GetRecordLines() const { return recordLines_; }
    int GetClosingLines() const { return closingLines_; }
    void SetUnder(int start, int end) { underStart_ = start, underEnd_ = end; }
    void SetOver(int start, int end) { overStart_ = start, overEnd_ = end; }
    void SetStruck(int start, int end) { struckStart_ = start, struckEnd_ = end; }
    void SetNet(int start, int end) { netStart_ = start, netEnd_ = end; }
    void SetNextLine(int v) { nextLine_ = v; }
    int GetNextLine() const { return nextLine_; }
    void SetRuleLine(const CPCRuleline& v) { rule_ = v; }
    void SetBrush(const CPrnBrush& v) { brush_ = v; }
    void SetFontColor(PrnColor v) { fontColor_ = v; }
    // Ownership moves into the level and the caller's pointer is left null; the vector keeps the
    // order of adding.
    void AddString(std::unique_ptr<CPCStringFixedField> item) { texts_.push_back(std::move(item)); }
    void AddEndString(std::unique_ptr<CPCStringFixedField> item) { endTexts_.push_back(std::move(item)); }
    void AddFieldChar(std::unique_ptr<CPCFieldChar> field) { fields_.push_back(std::move(field)); }
    void AddEndFieldChar(std::unique_ptr<CPCFieldChar> field) { endFields_.push_back(std::move(field)); }

    // Makes the rule-line elements and turns the texts' grid cells into
    // positions, with the nest's grid.
    void Prepare();
    int SetRecordData(const PCFieldValList& values) { return Fill(fields_, values); }
    int SetEndRecordData(const PCFieldValList& values) { return Fill(endFields_, values); }
    int MakeElem(PrnElementArray& elements) { return Make(texts_, fields_, elements); }
    int MakeEndElem(PrnElementArray& elements) { return Make(endTexts_, endFields_, elements); }
    // Being const, this cannot fill lineElements_, so Prepare has to have made the rule-line
    // elements before.
    void GetLineElements(PrnElementArray& elements) const;
    const std::vector<std::unique_ptr<CPCFieldChar>>& GetFields() const { return fields_; }
    const std::vector<std::unique_ptr<CPCFieldChar>>& GetEndFields() const { return endFields_; }
    const std::vector<std::unique_ptr<CPCStringFixedField>>& GetTexts() const { return texts_; }
    const std::vector<std::unique_ptr<CPCStringFixedField>>& GetEndTexts() const { return endTexts_; }

private:
    // Static, so it works on the vector it is handed: the same code serves fields_ and endFields_.
    static int Fill(std::vector<std::unique_ptr<CPCFieldChar>>& fields, const PCFieldValList& values);
    static int Make(std::vector<std::unique_ptr<CPCStringFixedField>>& texts,
                    std::vector<std::unique_ptr<CPCFieldChar>>& fields, PrnElementArray& elements);

    // A plain back pointer, null until SetNest. The nest owns the level, so the level must not
    // delete it.
    CPCNest* nest_ = nullptr;
    int level_;
    int recordLines_ = 0, closingLines_ = 0;
    int underStart_ = 0, underEnd_ = 0, overStart_ = 0, overEnd_ = 0;
    int struckStart_ = 0, struckEnd_ = 0, netStart_ = 0, netEnd_ = 0;
    int nextLine_ = 0;
    CPCRuleline rule_;
    CPrnBrush brush_;
    std::vector<std::unique_ptr<CPCStringFixedField>> texts_, endTexts_;
    std::vector<std::unique_ptr<CPCFieldChar>> fields_, endFields_;
    std::vector<std::unique_ptr<CPrnStringElement>> lineElements_;
    PrnColor fontColor_ = 0;
};

class CPCNest : public CPCCustWindow, public CPCLevelHeights {
    QV_DECLARE_CLASS(CPCNest, CPCCustWindow)
public:
    CPCNest();
    // A null name is stored as empty, because building a std::string from a null pointer is
    // undefined.
    void SetName(const char* name) { name_ = name ? name : ""; }
    const std::string& GetName() const { return name_; }
    void SetLevelCount(int v) { levelCount_ = v; }
    // Only stores hold_, which GetNextPage hands back; no page is turned here.
    void SetNextPage(int v) { hold_ = v; }
    void SetRep(int v) { rep_ = v; }
    int GetRep() const { return rep_; }
    // The nest owns the level and becomes its owner.
    void AddLevel(std::unique_ptr<CPCLevel> level);
    const std::list<std::unique_ptr<CPCLevel>>& GetLevels() const { return levels_; }

    int StartLevel(int level);
    int StartRecord();
    int EndRecord();
    int EndLevel();
    // The overloads spare callers a cast: an int argument matches the int version exactly, where
    // with only short, long and double on offer the call would be ambiguous.
    void PutData(const char* name, const char* v) { tree_.PutData(name, v); }
    void PutData(const char* name, short v) { tree_.PutData(name, v); }
    void PutData(const char* name, int v) { tree_.PutData(name, v); }
    void PutData(const char* name, long v) { tree_.PutData(name, v); }
    void PutData(const char* name, float v) { tree_.PutData(name, v); }
    void PutData(const char* name, double v) { tree_.PutData(name, v); }
    int Init() override;
    int GetLevelHeight(int level) override;
    int GetNextPage() const override { return hold_; }
    int GetUsedLines() const { return used_; }
    CPCDataControl& GetTree() { return tree_; }

private:
    int _findLevel(int level);
    int _outRecord();
    int _outEndRecord();
    int _outElements(PrnElementArray& elements);
    int _outLines();
    void _setOrigin();
    int _nextPage();
    int _flushRecords();
    int _flushHeld();
    int _outChildren(CPCRecordData* record);

    int used_ = 0;
    int currentNumber_ = 0;
    int rep_ = 0;
    // Points at a level without owning it. Adding levels to the list does not move the existing
    // ones, as each is allocated on its own, but destroying the one pointed at would leave this
    // dangling.
    CPCLevel* current_ = nullptr;
    std::string name_;
    int levelCount_ = 0;
    int hold_ = 0;
    CPCDataControl tree_;
    std::list<std::unique_ptr<CPCLevel>> levels_;
    CPrnSize origin_;
};
