// Reading and writing the stored schedule-16 settings row (QvHoujinzei).
#include "schedule16/QVHoujinzei.h"

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

namespace {

const char kTable[] = "QvHoujinzei";

// Read and Write both build their column names here, so a value is read back from the column it
// was stored in. The index ties m_pBepInfo[i] to kBeppyouEditions[i], so both arrays have to keep
// the same order.
std::string CaseColumn(int i) { return std::string("OutputCase") + kBeppyouEditions[i].suffix; }
std::string NendoColumn(int i) { return std::string("NendoString") + kBeppyouEditions[i].suffix; }

}  // namespace

void CQVHoujinzei::Read() {
    QV_TRY
    CQVDB& db = DB();
    auto rs = tableio::SelectDataKey(db, kTable);
    if (rs->IsEOF()) {
        // No row for this data: the forms take their defaults rather than
        // whatever an empty result would read as.
        rs.reset();
        SetDefault(BK_16XXALL);
        // The early return skips the call at the end, so the flags have to be derived here too.
        CalcJyouken();
        return;
    }
    const CZarnDBAResultSet* r = rs.get();
    m_Jouken.KeisanSiteibi = db.GetColumnDate(r, "KeisanSiteibi");
    m_Jouken.OutputSisanSyurui = db.GetColumnByte(r, "OutputSisanSyurui");
    for (int i = 0; i < kBeppyouCount; ++i) {
        // A stored 0 reads as the case the edition gives it.
        const int32_t stored = db.GetColumnByte(r, CaseColumn(i));
        m_pBepInfo[i]->GetDataPtr()->OutputCase = stored != 0 ? stored : kBeppyouEditions[i].storedZeroCase;
    }
    for (int i = 0; i < kBeppyouCount; ++i)
        SetNendoString(*m_pBepInfo[i]->GetDataPtr(), db.GetColumnString(r, NendoColumn(i)));
    m_Jouken.CalcKessannKubun = db.GetColumnByte(r, "CalcKessannKubun");
    m_Jouken.PRShougakuBikouKubun = db.GetColumnByte(r, "PRShougakuBikouKubun");
    // r points into this result set, so every column has to be read before this line.
    rs.reset();
    // This switch has no column: each load from a stored row turns every form on again.
    for (auto& info : m_pBepInfo) info->GetDataPtr()->SyuturyokuUmu = 1;
    // An empty stored heading is replaced by the one for the business-year end. The filled-in text
    // is what a later Write stores.
    for (auto& info : m_pBepInfo) {
        BEPINFO_JOUKEN& block = *info->GetDataPtr();
        SetNendoString(block, _GetNendoStringDef(block.NendoString));
    }
    // This comes last because the flags are derived from the values loaded above.
    CalcJyouken();
    QV_CATCH("Read")
}

void CQVHoujinzei::Write() {
    QV_TRY
    CQVDB& db = DB();
    // The old row goes first, so the select below finds nothing and the added row is the only one
    // for the data key. If a later step fails, only the caller's transaction can bring the old row
    // back.
    tableio::DeleteDataKey(db, kTable);
    auto rs = tableio::SelectDataKey(db, kTable);
    CZarnDBAResultSet* r = rs.get();
    tableio::AddNew(*rs, kTable);
    db.SetColumnDate(r, "KeisanSiteibi", m_Jouken.KeisanSiteibi);
    db.SetColumnInt(r, "OutputSisanSyurui", m_Jouken.OutputSisanSyurui);
    for (int i = 0; i < kBeppyouCount; ++i) {
        const BEPINFO_JOUKEN& block = *m_pBepInfo[i]->GetDataPtr();
        db.SetColumnInt(r, CaseColumn(i), block.OutputCase);
        db.SetColumnString(r, NendoColumn(i), block.NendoString);
    }
    db.SetColumnInt(r, "CalcKessannKubun", m_Jouken.CalcKessannKubun);
    db.SetColumnInt(r, "PRShougakuBikouKubun", m_Jouken.PRShougakuBikouKubun);
    db.SetColumnLong(r, "Y7DataKey", db.GetDataKey());
    tableio::Store(*rs, kTable);
    QV_CATCH("Write")
}
