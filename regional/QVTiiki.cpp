// The region table: its rows, their reading from QvTiiki and their release.
#include "regional/QVTiiki.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"

// Loads the regions of the data key and hangs their attached forms on them. Read gathers the
// region rows, compares their code lengths, appends them and remakes the map; after that come the
// certificates and the two kinds of statement, each matched to its region by internal code. That
// order is needed because a form whose region is not found is passed over. The rows own their
// forms through unique_ptr, so releasing a row releases its forms.
TIIKIDATA::TIIKIDATA() = default;
TIIKIDATA::~TIIKIDATA() = default;

CQVTiiki::CQVTiiki() {
    m_nNameLength = 20;
    m_nMinCodeLength = 2;
    m_nMaxCodeLength = 5;
    m_strTableName = "QvTiiki";
}

CQVTiiki::~CQVTiiki() {
    try {
        // Inside a destructor this call resolves to this class's ClearData, even if a derived
        // class overrides it.
        ClearData();
    } catch (...) {
        // Freeing rows raises nothing; a destructor never throws.
    }
}

void CQVTiiki::ClearData() {
    QV_TRY
    // The rows free their attached forms with them.
    CQVCodeData::ClearData();
    QV_CATCH("ClearData")
}

namespace {

std::string Number(int32_t value, const char* format) {
    // Sixteen bytes hold the longest "%d" result, "-2147483648", with its terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, format, static_cast<int>(value));
    return buf;
}

// A one-byte era part: "%d" for the era code, "%02d" for year, month and day;
// a part that is 0 stays empty.
std::string EraPart(int32_t value, const char* format) { return value == 0 ? std::string() : Number(value, format); }

void ReadRegion(CQVDB& db, const CZarnDBAResultSet* rs, TIIKIDATA& row) {
    row.NaibuCode = db.GetColumnString(rs, "TiikiNaibuCode");
    // Trimmed here, before Read measures and compares the code lengths.
    row.Code = tableio::TrimRight(db.GetColumnString(rs, "Code"));
    row.Name = db.GetColumnString(rs, "Name");
    for (int n = 1; n <= CODEMASTERDATA::kFlagCount; ++n)
        row.PRFlag(n) = db.GetColumnByte(rs, "PRFlag" + std::to_string(n));
    row.PRFlag16Zenkai = db.GetColumnByte(rs, "PRFlag16Zenkai");
// The field name serves as both member and column name, so the two must stay identical; a field
// added to the list is read here without further code.
#define QV_TIIKIPRINFO_READ(name, initial) row.PrInfo.name = db.GetColumnByte(rs, #name);
    QV_TIIKIPRINFO_FIELDS(QV_TIIKIPRINFO_READ)
#undef QV_TIIKIPRINFO_READ
    SINKOKUSHODATA& h = row.Sinkokusho;
// Pastes the kind onto the macro name, so an entry of kind TEXT goes to QV_SINKOKUSHO_READ_TEXT. A
// new kind in the field list needs its own macro here to compile.
#define QV_SINKOKUSHO_READ(kind, name) QV_SINKOKUSHO_READ_##kind(name)
#define QV_SINKOKUSHO_READ_TEXT(name) h.name = db.GetColumnString(rs, #name);
// Unlike the era parts, a flag of 0 becomes the text "0", not an empty text.
#define QV_SINKOKUSHO_READ_FLAG(name) h.name = Number(db.GetColumnByte(rs, #name), "%d");
#define QV_SINKOKUSHO_READ_GENGOU(name) h.name = EraPart(db.GetColumnByte(rs, #name), "%d");
// A month of 4 becomes "04", and 0 becomes the empty text.
#define QV_SINKOKUSHO_READ_PART(name) h.name = EraPart(db.GetColumnByte(rs, #name), "%02d");
// Expands to nothing: entries of this kind are not filled from a column of their own name.
#define QV_SINKOKUSHO_READ_YMD(name)
    QV_SINKOKUSHO_FIELDS(QV_SINKOKUSHO_READ)
#undef QV_SINKOKUSHO_READ
#undef QV_SINKOKUSHO_READ_TEXT
#undef QV_SINKOKUSHO_READ_FLAG
#undef QV_SINKOKUSHO_READ_GENGOU
#undef QV_SINKOKUSHO_READ_PART
#undef QV_SINKOKUSHO_READ_YMD
    WAREKIDATA start = db.GetColumnDate(rs, "JigyoukaisiYMD");
    // One date column fills four header texts, which is why it is read apart from the field list.
    CQVYMDCalc().GetYMDStrings(&start, h.JigyoukaisiGengou, h.JigyoukaisiYY, h.JigyoukaisiMM, h.JigyoukaisiDD);
}

}  // namespace

void CQVTiiki::Read(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "申告先地域情報を読込んでいます。");
    // Rows are gathered here first, so a code length error is raised before anything has been
    // appended to the table.
    std::vector<std::unique_ptr<CODEMASTERDATA>> rows;
    {
        auto rs = tableio::SelectDataKey(db, m_strTableName, "ORDER BY DataCounter ASC");
        while (!rs->IsEOF()) {
            auto row = std::make_unique<TIIKIDATA>();
            InitStruct(row.get());
            ReadRegion(db, rs.get(), *row);
            rows.push_back(std::move(row));
            rs->MoveNext();
            tableio::StepProgress(bar);
        }
    }
    // Every region's code has the length of the others: the table's code
    // length is theirs, whatever the profile said.
    if (rows.empty()) {
        AppendReadRows(rows);
    } else {
        // The first row sets the length for the rest: with codes "01", "02" and "003" it is 2, and
        // the third row raises the error.
        const int32_t length = CodeTextLength(rows.front()->Code);
        for (const auto& row : rows)
            if (CodeTextLength(row->Code) != length)
                throw MakeException("CODE LENGTH ERROR [" + row->Code + "] [" + m_strTableName + "]");
        AppendReadRowsOfLength(rows, length);
    }
    // The form readers below look regions up by internal code, so the new rows must be appended
    // and the map remade before they run.
    RemakeMapTable();
    _ReadZeimuShousho(progress);
    _ReadZeiHou3321(progress);
    _ReadZeiHou3322(progress);
    QV_CATCH("Read")
}

void CQVTiiki::_ReadZeimuShousho(CZarnWndProcessingMsg* progress) {
    QV_TRY
    tableio::StartProgress(progress, "税務代理権限証書情報を読込んでいます。");
    CQVDB& db = *m_pDB;
    auto rs = tableio::SelectDataKey(db, CQvZeimuShoushoN::kTable);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A certificate of no region is passed over.
        const std::string naibu = db.GetColumnString(rs.get(), "TiikiNaibuCode");
        if (!IsExistFromNaibuCode(naibu)) continue;
        auto form = std::make_unique<CQvZeimuShoushoN>();
        // The form gets its database before Read, which is handed nothing but the result set.
        form->SetDB(m_pDB);
        form->Read(rs.get());
        // A second row of one region takes the place of the first.
        static_cast<TIIKIDATA*>(GetDataPtrFromNaibuCD(naibu))->ZeimuShousho = std::move(form);
    }
    QV_CATCH("_ReadZeimuShousho")
}

namespace {

// The statements of one paragraph: part 1 of every region in one pass, then
// the other parts and lines of each region that has one, once per region.
template <class Statement>
void ReadStatements(CQVTiiki& table, CQVDB& db, std::unique_ptr<Statement> TIIKIDATA::*slot,
                    CZarnWndProcessingMsg* progress) {
    // Internal codes of the regions that received a statement, each held once, in the order of
    // their first part 1 row.
    std::vector<std::string> regions;
    {
        // The table name comes from the type of the statement's Part1 member, which lets one
        // template serve both statements. The block ends this result set before the second pass
        // starts its own reads.
        auto rs = tableio::SelectDataKey(db, decltype(Statement::Part1)::kTable);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const std::string naibu = db.GetColumnString(rs.get(), "TiikiNaibuCode");
            if (!table.IsExistFromNaibuCode(naibu)) continue;
            auto statement = std::make_unique<Statement>();
            statement->SetDB(&db);
            statement->Part1.Read(rs.get());
            // The member pointer picks which form of the row is filled. A later part 1 row of the
            // same region replaces the earlier statement.
            static_cast<TIIKIDATA*>(table.GetDataPtrFromNaibuCD(naibu))->*slot = std::move(statement);
            // Part 1 rows of regions 1, 1 and 2 leave the list 1, 2, so the remaining parts are
            // read once into the statement that was kept.
            if (std::find(regions.begin(), regions.end(), naibu) == regions.end()) regions.push_back(naibu);
        }
    }
    // Each listed region had its slot filled in the first pass, so the pointer followed here is
    // set.
    for (const std::string& naibu : regions) {
        TIIKIDATA& row = *static_cast<TIIKIDATA*>(table.GetDataPtrFromNaibuCD(naibu));
        (row.*slot)->Read(row.Code, row.NaibuCode, progress);
    }
}

}  // namespace

void CQVTiiki::_ReadZeiHou3321(CZarnWndProcessingMsg* progress) {
    QV_TRY
    tableio::StartProgress(progress, "税理士法第33条の2第1項情報を読込んでいます。");
    // Differs from the second paragraph's reader in the slot alone; its type selects the statement
    // class and with it the tables.
    ReadStatements(*this, *m_pDB, &TIIKIDATA::ZeiHou3321, progress);
    QV_CATCH("_ReadZeiHou3321")
}

void CQVTiiki::_ReadZeiHou3322(CZarnWndProcessingMsg* progress) {
    QV_TRY
    tableio::StartProgress(progress, "税理士法第33条の2第2項情報を読込んでいます。");
    ReadStatements(*this, *m_pDB, &TIIKIDATA::ZeiHou3322, progress);
    QV_CATCH("_ReadZeiHou3322")
}
