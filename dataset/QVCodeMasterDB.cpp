// Reading and writing the code masters through the database session.
#include "dataset/QVCodeMaster.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

// Moves rows between memory and the database, under the session's data key and with the column
// names and texts of m_Table. Read appends one row per record, then sets the code length and
// remakes the map; Write fills one record from each row in memory. Both raise when no session has
// been set.
void CQVCodeMaster::Read(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, m_Table.readText);
    auto rs = tableio::SelectDataKey(db, m_strTableName, m_Table.orderByCounter ? "ORDER BY DataCounter ASC" : "");
    // Stays -1 when the query returns nothing; if the table still holds earlier rows, the minimum
    // code length is then used.
    int32_t lastLength = -1;
    while (!rs->IsEOF()) {
        auto row = std::make_unique<CODEMASTERDATA>();
        InitStruct(row.get());
        row->NaibuCode = db.GetColumnString(rs.get(), m_Table.naibuColumn);
        row->Code = tableio::TrimRight(db.GetColumnString(rs.get(), "Code"));
        row->Name = db.GetColumnString(rs.get(), "Name");
        for (int n = 1; n <= CODEMASTERDATA::kFlagCount; ++n)
            row->PRFlag(n) = db.GetColumnByte(rs.get(), "PRFlag" + std::to_string(n));
        // Each row overwrites the length, so the last one read decides: lengths 2, 2, 4 give 4.
        lastLength = CodeTextLength(AppendRow(std::move(row))->Code);
        tableio::StepProgress(bar);
        rs->MoveNext();
    }
    // An empty table keeps the code length set before the read.
    if (GetDataCount() > 0) SetCodeLength(lastLength >= 0 ? lastLength : m_nMinCodeLength);
    RemakeMapTable();
    QV_CATCH("Read")
}

void CQVCodeMaster::Write(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, m_Table.saveText);
    tableio::RewriteDataKey(db, m_strTableName, GetDataCount(), [&](CZarnDBAResultSet* r, int32_t i) {
        const CODEMASTERDATA& row = *GetDataPtrFromIndex(i);
        // The row's index becomes its counter, which lets Read restore this order where
        // orderByCounter is set.
        db.SetColumnLong(r, "DataCounter", i);
        db.SetColumnString(r, "Code", row.Code);
        db.SetColumnString(r, m_Table.naibuColumn, row.NaibuCode);
        db.SetColumnString(r, "Name", row.Name);
        // The mask keeps the low byte, 0 to 255, matching the byte Read fetches.
        for (int n = 1; n <= CODEMASTERDATA::kFlagCount; ++n)
            db.SetColumnInt(r, "PRFlag" + std::to_string(n), row.PRFlag(n) & 0xFF);
        db.SetColumnLong(r, "Y7DataKey", db.GetDataKey());
    }, bar);
    QV_CATCH("Write")
}
