// Row count of a code-keyed table's rows for the data key, on the database session.
#include "dataset/QVCodeData.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

int32_t CQVCodeData::GetDataCountDB() {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    auto rs = tableio::Query(*m_pDB, m_strTableName,
                             "SELECT COUNT(*) AS CNT FROM " + m_strTableName + " WHERE Y7DataKey = ?",
                             {CZarnDBAParam(m_pDB->GetDataKey())});
    return rs->IsEOF() ? 0 : m_pDB->GetColumnLong(rs.get(), "CNT");
    QV_CATCH("GetDataCountDB")
}
