#pragma once
// A statement under article 33-2 of the Tax Accountant Act attached to a
// region: parts 1 to 3 and the additional-entry lines, two lines a page.
// Both paragraphs are this template over their own part classes and tables
// (QvZeiHou3321N.h, QvZeiHou3322N.h); the region row owns the statement and
// the statement its lines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ComObject.h"
#include "regional/FormColumns.h"

class CQVDB;
class CZarnWndProcessingMsg;

template <class P1, class P2, class P3, class P4>
class CQvZeiHouStatement : public CComObject {
public:
    // Parts 1 to 3 at their defaults and one page of two empty lines.
    CQvZeiHouStatement();
    ~CQvZeiHouStatement() override = default;
    // Every part and line copied (their database pointers included); this
    // statement's own pointer stays.
    CQvZeiHouStatement& operator=(const CQvZeiHouStatement& source);

    // The pointer goes to the statement, its parts and its lines.
    void SetDB(CQVDB* db);
    // Parts 2 and 3 and the lines of the region with the internal code
    // (part 1 is read by the region table); lines come in DataCounter order,
    // their count made even and at least two.
    bool Read(const std::string& code, const std::string& tiikiNaibuCode, CZarnWndProcessingMsg* progress);
    // Replaces the region's rows of the four tables by the statement's, the
    // lines numbered from 0. Every row is set before any is deleted, so a
    // refused value leaves the tables as they were.
    bool Write(const std::string& code, const std::string& tiikiNaibuCode, CZarnWndProcessingMsg* progress);
    // Adds the statement's rows for the region to a rewrite (the lines made
    // even and at least two first).
    void AddRows(zeiform::FormRows& rows, const std::string& code, const std::string& tiikiNaibuCode);
    // The four tables, parts 1 to 3 and the lines.
    static std::vector<std::string> Tables() { return {P1::kTable, P2::kTable, P3::kTable, P4::kTable}; }
    // Deletes the region's rows from the four tables, in table order.
    bool Delete(const std::string& tiikiNaibuCode);
    // One more page of two empty lines.
    void AddPaper();
    // Removes page `page` (lines 2*page and 2*page+1); the last page stays.
    // "PAGEINDEX ERROR" for a page that does not exist.
    void DeletePaper(int page);
    // Part 3's clearing by part 1's YousikiVersion.
    void ClearVersionData();

    P1 Part1;
    P2 Part2;
    P3 Part3;
    std::vector<std::unique_ptr<P4>> Lines;
    CQVDB* pDB = nullptr;  // not owned

private:
    void _AppendLine();
    // An even number of lines, at least two.
    void _CompleteLines();
};
