// The two statements of article 33-2: reading, writing and deleting a
// region's rows, pages of lines, copies; the two part-3 layouts.
#include "regional/ZeiHouStatement.h"

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"

// The two lines appended here are the first page. pDB is still null at this point, so they carry a
// null pointer until SetDB passes them the database.
template <class P1, class P2, class P3, class P4>
CQvZeiHouStatement<P1, P2, P3, P4>::CQvZeiHouStatement() {
    _AppendLine();
    _AppendLine();
}

template <class P1, class P2, class P3, class P4>
CQvZeiHouStatement<P1, P2, P3, P4>& CQvZeiHouStatement<P1, P2, P3, P4>::operator=(const CQvZeiHouStatement& source) {
    // Without this guard a self-assignment would reach Lines.clear() and destroy the very lines it
    // is about to copy.
    if (this == &source) return *this;
    Part1 = source.Part1;
    Part2 = source.Part2;
    Part3 = source.Part3;
    Lines.clear();
    // Lines owns its elements through unique_ptr, so each one is cloned into a new object. SetDB
    // afterwards brings parts, copied lines and later lines onto one pointer.
    for (const auto& line : source.Lines) Lines.push_back(std::make_unique<P4>(*line));
    return *this;
}

template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::SetDB(CQVDB* db) {
    pDB = db;
    Part1.SetDB(db);
    Part2.SetDB(db);
    Part3.SetDB(db);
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
    if (Lines.size() % 2 != 0) _AppendLine();
}

template <class P1, class P2, class P3, class P4>
bool CQvZeiHouStatement<P1, P2, P3, P4>::Read(const std::string& code, const std::string& tiikiNaibuCode,
                                              CZarnWndProcessingMsg* progress) {
    QV_TRY
    Part2.Read(code, tiikiNaibuCode, progress);
    Part3.Read(code, tiikiNaibuCode, progress);
    auto rs = zeiform::SelectRegion(*pDB, P4::kTable, tiikiNaibuCode, "ORDER BY DataCounter ASC");
    // The old lines are dropped only after the select has returned, so a select that throws leaves
    // them in place, although parts 2 and 3 have been read by then.
    Lines.clear();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        _AppendLine();
        Lines.back()->Read(rs.get());
    }
    // A region without stored rows ends with two empty lines, and one with three rows gets a
    // fourth, empty line.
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
    // Tables() names the line table as a whole, so shrinking from six lines to four leaves no
    // stale rows 4 and 5 behind.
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
    // Padding comes before the loop so that filler lines get a row and a number like the others.
    _CompleteLines();
    for (size_t i = 0; i < Lines.size(); ++i) {
        const P4* line = Lines[i].get();
        // The callback holds `this` and a raw line pointer, so the statement must outlive `rows`
        // and no line may be removed before the callbacks run. The two codes are captured by value
        // and carry no such condition.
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
    // The test uses the page's second line: with four lines, page 1 gives 3 and passes, page 2
    // gives 5 and throws. The 2LL keeps a large page from overflowing int.
    if (2LL * page + 1 >= count) throw MakeException("PAGEINDEX ERROR");
    if (count == 2) return;
    // A negative page names no line.
    if (page < 0) throw MakeException("PAGEINDEX ERROR");
    // Page 1 erases the lines at indexes 2 and 3; later pages move down by one, and the next write
    // numbers them afresh.
    const auto first = Lines.begin() + 2 * static_cast<std::ptrdiff_t>(page);
    Lines.erase(first, first + 2);
    QV_CATCH("DeletePaper")
}

// Read does not load part 1, so its YousikiVersion must be in place before this call.
template <class P1, class P2, class P3, class P4>
void CQvZeiHouStatement<P1, P2, P3, P4>::ClearVersionData() {
    Part3.ClearVersionData(Part1.YousikiVersion);
}

// The member bodies are in this source, so these two instantiations supply them to users of the
// header; another set of parts needs its own line here.
template class CQvZeiHouStatement<CQvZeiHou3321N_1, CQvZeiHou3321N_2, CQvZeiHou3321N_3, CQvZeiHou3321N_4>;
template class CQvZeiHouStatement<CQvZeiHou3322N_1, CQvZeiHou3322N_2, CQvZeiHou3322N_3, CQvZeiHou3322N_4>;

// One column list serves reading, writing and the table description, so a column added here
// reaches all three. R is deduced as const for the writer and the lister.
template <class V, class R>
void CQvZeiHou3321N_3::VisitColumns(V& v, R& r) {
    zeiform::VisitRun(v, "Jikou", r.Jikou);
    zeiform::VisitRun(v, "SoudanYouhi", r.SoudanYouhi);
    VisitSonota(v, r);
}

void CQvZeiHou3321N_3::_Read(zeiform::FormReader& reader) { VisitColumns(reader, *this); }
void CQvZeiHou3321N_3::_Write(zeiform::FormWriter& writer) const { VisitColumns(writer, *this); }

DbTableDef CQvZeiHou3321N_3::Describe() {
    return zeiform::DescribeFormTable(kTable, CQvZeiHou3321N_3(),
                                      [](zeiform::FormLister& v, const CQvZeiHou3321N_3& r) { VisitColumns(v, r); });
}

template <class V, class R>
void CQvZeiHou3322N_3::VisitColumns(V& v, R& r) {
    zeiform::VisitRun(v, "Shinsa", r.Shinsa);
    VisitSonota(v, r);
}

void CQvZeiHou3322N_3::_Read(zeiform::FormReader& reader) { VisitColumns(reader, *this); }
void CQvZeiHou3322N_3::_Write(zeiform::FormWriter& writer) const { VisitColumns(writer, *this); }

DbTableDef CQvZeiHou3322N_3::Describe() {
    return zeiform::DescribeFormTable(kTable, CQvZeiHou3322N_3(),
                                      [](zeiform::FormLister& v, const CQvZeiHou3322N_3& r) { VisitColumns(v, r); });
}

// Nine tables: the CQvZeimuShoushoN one and four for each paragraph. Parts 1, 2 and the lines
// share a layout under different table names, while part 3 describes itself per paragraph.
std::vector<DbTableDef> zeiform::FormTables() {
    return {CQvZeimuShoushoN::Describe(),
            CQvZeiHouPart1::Describe(CQvZeiHou3321N_1::kTable),
            CQvZeiHouPart2::Describe(CQvZeiHou3321N_2::kTable),
            CQvZeiHou3321N_3::Describe(),
            CQvZeiHouLine::Describe(CQvZeiHou3321N_4::kTable),
            CQvZeiHouPart1::Describe(CQvZeiHou3322N_1::kTable),
            CQvZeiHouPart2::Describe(CQvZeiHou3322N_2::kTable),
            CQvZeiHou3322N_3::Describe(),
            CQvZeiHouLine::Describe(CQvZeiHou3322N_4::kTable)};
}
