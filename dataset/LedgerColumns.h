#pragma once
// The column-list visitors of the lease and small-amount ledgers: the plain
// columns of dataset/Columns.h plus what a ledger row adds: asset codes,
// links to master rows (stored as the row's internal code) and the twelve
// moves of the year.
#include <cstdint>
#include <string>

#include "dataset/Columns.h"
#include "dataset/QVText.h"
#include "dataset/SisanData.h"
#include "regional/QVTiiki.h"

class CQVData;
struct SISANSYURUIDATA;

enum class LedgerMaster : int { HONSITEN, BUMON, TIIKI };

// The moves of a lease or small-amount asset in the year: the location before
// them, the twelve moves and how the month of a move is booked.
struct LEDGERIDOUDATA {
    int32_t IdouJissiFlag = 0;  // 1: moves were made in the year
    CQVText IdouMaeHonsitenCode;
    CODEMASTERDATA* IdouMaeHonsitenData = nullptr;
    CQVText IdouMaeBumonCode;
    CODEMASTERDATA* IdouMaeBumonData = nullptr;
    CQVText IdouMaeTiikiCode;
    TIIKIDATA* IdouMaeTiikiData = nullptr;
    SISANIDOUROWS Idou;
    int32_t IdouTukiKeijyou = 0;
};

// The masters a ledger row links to; a master the data set lacks finds nothing.
struct LedgerMasters {
    CQVCodeData* honsiten = nullptr;
    CQVCodeData* bumon = nullptr;
    CQVCodeData* tiiki = nullptr;
    CQVCodeData* syurui = nullptr;

    explicit LedgerMasters(const CQVData* data);
    // The row with the internal code, or null.
    static CODEMASTERDATA* Find(CQVCodeData* master, const std::string& naibuCode);
    CQVCodeData* Of(LedgerMaster master) const;
};

class LedgerReader : public tableio::ColumnReader {
public:
    LedgerReader(CQVDB& db, const CZarnDBAResultSet* rs, const LedgerMasters& masters, const std::string& table)
        : ColumnReader(db, rs), m_masters(masters), m_table(table) {}

    // An asset code without trailing blanks. One longer than its field is
    // refused, not cut: a cut could give two assets one key.
    void AssetCode(const std::string& column, CQVText& field, int maxBytes);
    // The master row the stored internal code names, and a copy of its code;
    // null and empty when there is none.
    template <class Row>
    void Link(const std::string& column, LedgerMaster master, Row*& data, CQVText& code) {
        CODEMASTERDATA* row = FindLink(column, master);
        data = static_cast<Row*>(row);
        code = row ? CQVText(row->Code) : CQVText();
    }
    // The asset type; null when there is none (SyuruiNaibuCode then tells
    // what was stored).
    void Syurui(const std::string& column, SISANSYURUIDATA*& data);
    const std::string& SyuruiNaibuCode() const { return m_syuruiNaibuCode; }
    // Read only when `flag` is 1; otherwise the field stays as it is.
    void ByteIf(const std::string& column, int32_t& field, int32_t flag) {
        if (flag == 1) Byte(column, field);
    }
    // The twelve moves, read only when `flag` (IdouJissiFlag) is 1.
    void Moves(int32_t flag, SISANIDOUROWS& moves);

private:
    CODEMASTERDATA* FindLink(const std::string& column, LedgerMaster master);

    const LedgerMasters& m_masters;
    const std::string& m_table;
    std::string m_syuruiNaibuCode;
};

class LedgerWriter : public tableio::ColumnWriter {
public:
    using ColumnWriter::ColumnWriter;

    void AssetCode(const std::string& column, const CQVText& field, int maxBytes) { Text(column, field, maxBytes); }
    // The internal code of the linked row; an empty text (NULL) for none.
    template <class Row>
    void Link(const std::string& column, LedgerMaster, const Row* data, const CQVText&) {
        Naibu(column, data);
    }
    void Syurui(const std::string& column, const SISANSYURUIDATA* data);
    // Stored whatever the flag holds.
    void ByteIf(const std::string& column, int32_t field, int32_t) { Byte(column, field); }
    void Moves(int32_t flag, const SISANIDOUROWS& moves);

private:
    void Naibu(const std::string& column, const CODEMASTERDATA* row);
};

class LedgerLister : public tableio::ColumnLister {
public:
    using ColumnLister::ColumnLister;

    void AssetCode(const std::string& column, const CQVText& f, int maxBytes) { Text(column, f, maxBytes); }
    template <class Row>
    void Link(const std::string& column, LedgerMaster, const Row*, const CQVText&) {
        Add(column, DbType::Text, 9);
    }
    void Syurui(const std::string& column, const SISANSYURUIDATA*) { Add(column, DbType::Text, 9); }
    void ByteIf(const std::string& column, int32_t, int32_t) { Add(column, DbType::Byte); }
    void Moves(int32_t, const SISANIDOUROWS&);
};

// The columns of the moves, the last of both ledgers' tables. The moves and
// IdouTukiKeijyou are read only when IdouJissiFlag is 1; the location before
// the moves always.
template <class V, class R>
void VisitMoveColumns(V& v, R& r) {
    v.Byte("IdouJissiFlag", r.IdouJissiFlag);
    v.Link("IdouMaeHonsitenNaibuCode", LedgerMaster::HONSITEN, r.IdouMaeHonsitenData, r.IdouMaeHonsitenCode);
    v.Link("IdouMaeBumonNaibuCode", LedgerMaster::BUMON, r.IdouMaeBumonData, r.IdouMaeBumonCode);
    v.Link("IdouMaeTiikiNaibuCode", LedgerMaster::TIIKI, r.IdouMaeTiikiData, r.IdouMaeTiikiCode);
    v.Moves(r.IdouJissiFlag, r.Idou);
    v.ByteIf("IdouTukiKeijyou", r.IdouTukiKeijyou, r.IdouJissiFlag);
}

// The table description of a ledger: Y7DataKey, DataCounter, SisanNaibuCode,
// then the columns of the record's list.
template <class Record, class Visit>
DbTableDef DescribeLedgerTable(const char* name, Visit visit) {
    DbTableDef table;
    table.name = name;
    table.columns = {{"Y7DataKey", DbType::Int32, 0}, {"DataCounter", DbType::Int32, 0},
                     {"SisanNaibuCode", DbType::Text, 13}};
    table.index = {"Y7DataKey"};
    LedgerLister lister(table);
    Record record{};
    visit(lister, record);
    return table;
}
