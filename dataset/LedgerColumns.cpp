// Reading, writing and describing the links, codes and moves of the lease and small-amount ledgers.
#include "dataset/LedgerColumns.h"

#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

// Moves the asset codes, master links and moves of a ledger row between the record and its table,
// one column at a time, through visitors that run the same column list. Reading turns a stored
// internal code into a pointer to a master row and a copy of its code; writing stores only the
// linked row's internal code, and listing describes the columns. The masters have to be loaded
// before a row is read, because links are looked up at once.
LedgerMasters::LedgerMasters(const CQVData* data) {
    if (!data) return;
    honsiten = data->GetHonsiten();
    bumon = data->GetBumon();
    tiiki = data->GetTiiki();
    syurui = data->GetSisanSyurui();
}

CODEMASTERDATA* LedgerMasters::Find(CQVCodeData* master, const std::string& naibuCode) {
    // The existence test comes first, so an internal code that no row has gives null and
    // GetDataPtrFromNaibuCD is not asked for it.
    if (!master || !master->IsExistFromNaibuCode(naibuCode)) return nullptr;
    return master->GetDataPtrFromNaibuCD(naibuCode);
}

CQVCodeData* LedgerMasters::Of(LedgerMaster master) const {
    switch (master) {
    case LedgerMaster::HONSITEN: return honsiten;
    case LedgerMaster::BUMON: return bumon;
    case LedgerMaster::TIIKI: return tiiki;
    }
    return nullptr;
}

void LedgerReader::AssetCode(const std::string& column, CQVText& field, int maxBytes) {
    const std::string code = tableio::TrimRight(m_db.GetColumnString(m_rs, column));
    // The length is measured after the trailing blanks are gone: a 10-byte code padded to 14 bytes
    // still fits a 12-byte field.
    if (CQVCodeData::CodeTextLength(code) > maxBytes) {
        CQVException e;
        e.SetMessage("CODE LENGTH ERROR [" + code + "] [" + m_table + "]");
        throw e;
    }
    field = code;
}

CODEMASTERDATA* LedgerReader::FindLink(const std::string& column, LedgerMaster master) {
    return LedgerMasters::Find(m_masters.Of(master), m_db.GetColumnString(m_rs, column));
}

void LedgerReader::Syurui(const std::string& column, SISANSYURUIDATA*& data) {
    m_syuruiNaibuCode = m_db.GetColumnString(m_rs, column);
    // The cast holds only while the syurui master's rows are SISANSYURUIDATA. The stored code is
    // kept first, so a caller can still name it when the result is null.
    data = static_cast<SISANSYURUIDATA*>(LedgerMasters::Find(m_masters.syurui, m_syuruiNaibuCode));
}

void LedgerReader::Moves(int32_t flag, SISANIDOUROWS& moves) {
    // VisitMoveColumns reads IdouJissiFlag before it comes here. Leaving early keeps the rows
    // unallocated, since Edit takes their memory at the first call.
    if (flag != 1) return;
    const auto& columns = SisanIdouColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SISANIDOUDATA& m = moves.Edit(i);
        m.IdouInputFlag = m_db.GetColumnByte(m_rs, columns[i].IdouInputFlag);
        m.IdouNengappi = m_db.GetColumnDate(m_rs, columns[i].IdouNengappi);
        Link(columns[i].IdouHonsitenNaibuCode, LedgerMaster::HONSITEN, m.IdouHonsitenData, m.IdouHonsitenCode);
        Link(columns[i].IdouBumonNaibuCode, LedgerMaster::BUMON, m.IdouBumonData, m.IdouBumonCode);
        Link(columns[i].IdouTiikiNaibuCode, LedgerMaster::TIIKI, m.IdouTiikiData, m.IdouTiikiCode);
    }
}

void LedgerWriter::Naibu(const std::string& column, const CODEMASTERDATA* row) {
    m_db.SetColumnString(m_rs, column, row ? row->NaibuCode : std::string());
}

void LedgerWriter::Syurui(const std::string& column, const SISANSYURUIDATA* data) { Naibu(column, data); }

// The flag is not looked at. Rows that were never changed read as empty ones, so each move column
// still gets a value.
void LedgerWriter::Moves(int32_t, const SISANIDOUROWS& moves) {
    const auto& columns = SisanIdouColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const SISANIDOUDATA& m = moves[i];
        Byte(columns[i].IdouInputFlag, m.IdouInputFlag);
        Date(columns[i].IdouNengappi, m.IdouNengappi);
        Naibu(columns[i].IdouHonsitenNaibuCode, m.IdouHonsitenData);
        Naibu(columns[i].IdouBumonNaibuCode, m.IdouBumonData);
        Naibu(columns[i].IdouTiikiNaibuCode, m.IdouTiikiData);
    }
}

void LedgerLister::Moves(int32_t, const SISANIDOUROWS&) {
    for (const auto& c : SisanIdouColumns()) {
        Add(c.IdouInputFlag, DbType::Byte);
        Add(c.IdouNengappi, DbType::Date);
        Add(c.IdouHonsitenNaibuCode, DbType::Text, 9);
        Add(c.IdouBumonNaibuCode, DbType::Text, 9);
        Add(c.IdouTiikiNaibuCode, DbType::Text, 9);
    }
}
