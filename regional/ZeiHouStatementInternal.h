/*
 * Supplies the member bodies of the statement template, so that a source including it can
 * instantiate a statement over its own four part classes. The line list is shared state: it is
 * kept in pairs, one pair a page, and repaired to an even count of at least two after reading and
 * before rows are queued. Writing goes from Write through AddRows, which queues callbacks, to one
 * rewrite of the region's rows. Reading fills parts 2 and 3 and the lines, leaving part 1 to be
 * loaded elsewhere. The database pointer must be set before any read, write or delete, since these
 * dereference it.
 */
#pragma once
// The two statements of article 33-2: reading, writing and deleting a
// region's rows, pages of lines, copies. Each statement's source instantiates
// the template over its own parts.
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "regional/ZeiHouStatement.h"

template <class P1, class P2, class P3, class P4>
CQvZeiHouStatement<P1, P2, P3, P4>::CQvZeiHouStatement() {
    _AppendLine();
    _AppendLine();
}

template <class P1, class P2, class P3, class P4>
CQvZeiHouStatement<P1, P2, P3, P4>& CQvZeiHouStatement<P1, P2, P3, P4>::operator=(const CQvZeiHouStatement& source) {
    // The copy below clears Lines first, which on self-assignment would empty the source as well.
    if (this == &source) return *this;
    Part1 = source.Part1;
    Part2 = source.Part2;
    Part3 = source.Part3;
    Lines.clear();
    for (const auto& line : source.Lines) Lines.push_back(std::make_unique<P4>(*line));
    return *this;
}

template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::SetDB(CQVDB* db) {
    pDB = db;
    Part1.SetDB(db);
    Part2.SetDB(db);
    Part3.SetDB(db);
    // Lines already present are updated here; lines created later pick up pDB in _AppendLine.
    for (auto& line : Lines) line->SetDB(db);
}

template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::_AppendLine() {
    auto line = std::make_unique<P4>();
    line->SetDB(pDB);
    Lines.push_back(std::move(line));
}

template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::_CompleteLines() {
    if (Lines.empty()) {
        _AppendLine();
        _AppendLine();
    }
    // After the empty case above the size is 2 and this adds nothing; five lines become six.
    if (Lines.size() % 2 != 0) _AppendLine();
}

template <class P1, class P2, class P3, class P4>
bool CQvZeiHouStatement<P1, P2, P3, P4>::Read(const std::string& code, const std::string& tiikiNaibuCode,
                                              CZarnWndProcessingMsg* progress) {
    QV_TRY
    Part2.Read(code, tiikiNaibuCode, progress);
    Part3.Read(code, tiikiNaibuCode, progress);
    auto rs = zeiform::SelectRegion(*pDB, P4::kTable, tiikiNaibuCode, "ORDER BY DataCounter ASC");
    Lines.clear();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The line is appended before it is read, so it already has the database pointer when the
        // row is loaded.
        _AppendLine();
        Lines.back()->Read(rs.get());
    }
    _CompleteLines();
    return true;
    QV_CATCH("Read")
}

template <class P1, class P2, class P3, class P4>
bool CQvZeiHouStatement<P1, P2, P3, P4>::Write(const std::string& code, const std::string& tiikiNaibuCode,
                                               CZarnWndProcessingMsg*) {
    QV_TRY
    zeiform::FormRows rows;
    AddRows(rows, code, tiikiNaibuCode);
    zeiform::RewriteRegion(*pDB, rows, Tables(), tiikiNaibuCode);
    return true;
    QV_CATCH("Write")
}

template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::AddRows(zeiform::FormRows& rows, const std::string& code,
                                                 const std::string& tiikiNaibuCode) {
    Part1.AddRow(rows, code, tiikiNaibuCode);
    Part2.AddRow(rows, code, tiikiNaibuCode);
    Part3.AddRow(rows, code, tiikiNaibuCode);
    _CompleteLines();
    for (size_t i = 0; i < Lines.size(); ++i) {
        const P4* line = Lines[i].get();
        // `i` is captured by value, giving each callback its own number, and `line` points to the
        // object itself, which stays put even if the vector reallocates.
        rows.Add(P4::kTable, [this, line, i, code, tiikiNaibuCode](CZarnDBAResultSet* rs) {
            zeiform::SetKeys(*pDB, rs, tiikiNaibuCode, static_cast<int32_t>(i), code);
            line->Write(rs);
        });
    }
}

template <class P1, class P2, class P3, class P4>
bool CQvZeiHouStatement<P1, P2, P3, P4>::Delete(const std::string& tiikiNaibuCode) {
    QV_TRY
    // Only this region's rows: the other regions' statements share the tables.
    for (const char* table : {P1::kTable, P2::kTable, P3::kTable, P4::kTable})
        tableio::DeleteDataKey(*pDB, table, "TiikiNaibuCode=?", {CZarnDBAParam(tiikiNaibuCode)});
    return true;
    QV_CATCH("Delete")
}

template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::AddPaper() {
    QV_TRY
    _AppendLine();
    _AppendLine();
    QV_CATCH("AddPaper")
}

template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::DeletePaper(int page) {
    QV_TRY
    if (Lines.size() % 2 != 0) _AppendLine();
    const long long count = static_cast<long long>(Lines.size());
    if (2LL * page + 1 >= count) throw MakeException("PAGEINDEX ERROR");
    // The last page is kept without an error, but only after the range check: with two lines, page
    // 0 returns here while page 1 has already thrown.
    if (count == 2) return;
    // A negative page names no line.
    if (page < 0) throw MakeException("PAGEINDEX ERROR");
    const auto first = Lines.begin() + 2 * static_cast<std::ptrdiff_t>(page);
    Lines.erase(first, first + 2);
    QV_CATCH("DeletePaper")
}

template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::ClearVersionData() {
    // The clearing depends on part 1 as it stands in memory, so load or set its version first.
    Part3.ClearVersionData(Part1.YousikiVersion);
}
