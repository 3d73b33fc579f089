// Reading and writing the lump-sum detail rows through the database session.
#include "dataset/QVIkkatuMeisai.h"

#include <array>
#include <string>

#include "dataset/QVCodeMaster.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "platform/text/Sjis.h"

namespace {

// Ratio pairs stored as numerator and denominator texts.
struct RatioColumns {
    const char* bunsi;
    const char* bunbo;
    // Pointers to members let one loop reach a different field of the row for each table entry.
    CQVText IKKATUMEISAIDATA::*bunsiField;
    CQVText IKKATUMEISAIDATA::*bunboField;
};
// Read and Write both walk this table, so an entry added here is loaded and saved without further
// code, provided the table has both columns. Only the first pair feeds the business-use
// calculation.
const RatioColumns kRatios[] = {
    {"JigyouSenyouWariaiBunsi", "JigyouSenyouWariaiBunbo", &IKKATUMEISAIDATA::JigyouSenyouWariaiBunsi,
     &IKKATUMEISAIDATA::JigyouSenyouWariaiBunbo},
    {"HanbaikanrihiBunsi", "HanbaikanrihiBunbo", &IKKATUMEISAIDATA::HanbaikanrihiBunsi,
     &IKKATUMEISAIDATA::HanbaikanrihiBunbo},
    {"SeizougenkaBunsi", "SeizougenkaBunbo", &IKKATUMEISAIDATA::SeizougenkaBunsi, &IKKATUMEISAIDATA::SeizougenkaBunbo},
    {"EigyougaihiyouBunsi", "EigyougaihiyouBunbo", &IKKATUMEISAIDATA::EigyougaihiyouBunsi,
     &IKKATUMEISAIDATA::EigyougaihiyouBunbo},
};

// Texts copied as read, by column name.
const std::pair<const char*, CQVText IKKATUMEISAIDATA::*> kTexts[] = {
    {"Suuryou", &IKKATUMEISAIDATA::Suuryou},
    {"Tanni", &IKKATUMEISAIDATA::Tanni},
    {"Memo1", &IKKATUMEISAIDATA::Memo1},
    {"Memo2", &IKKATUMEISAIDATA::Memo2},
    {"Memo3", &IKKATUMEISAIDATA::Memo3},
};

// The column names of the twelve moves, made once.
struct IdouColumns {
    std::string inputFlag, nengappi, honsiten, bumon;
};
const std::array<IdouColumns, 12>& Idou() {
    // Built on the first call and shared afterwards, so the 48 names are not put together again
    // for each row.
    static const std::array<IdouColumns, 12> columns = [] {
        std::array<IdouColumns, 12> c;
        for (int n = 1; n <= 12; ++n) {
            const std::string k = std::to_string(n);
            // Column names count from 1 while the array counts from 0: element 0 holds
            // "IdouNengappi1" and element 11 "IdouNengappi12".
            c[static_cast<size_t>(n - 1)] = {"IdouInputFlag" + k, "IdouNengappi" + k, "IdouHonsitenNaibuCode" + k,
                                             "IdouBumonNaibuCode" + k};
        }
        return c;
    }();
    return columns;
}

// An era date stored as four small integers (era code, year, month, day).
struct PartColumns {
    const char* era;
    const char* year;
    const char* month;
    const char* day;
};
// Read and Write share these names, so both directions use the same four columns for a date.
const PartColumns kSyutoku{"SyutokuNengappiGengou", "SyutokuNengappiYY", "SyutokuNengappiMM", "SyutokuNengappiDD"};
const PartColumns kKyouyou{"KyouyouNengappiGengou", "KyouyouNengappiYY", "KyouyouNengappiMM", "KyouyouNengappiDD"};

WAREKIDATA ReadParts(CQVDB& db, const CZarnDBAResultSet* rs, const PartColumns& c) {
    // Only the four parts are filled. The YMD number is not derived here, so code that compares
    // dates needs it worked out first.
    WAREKIDATA date;
    date.Era = db.GetColumnByte(rs, c.era);
    date.EraYear = db.GetColumnByte(rs, c.year);
    date.Month = db.GetColumnByte(rs, c.month);
    date.Day = db.GetColumnByte(rs, c.day);
    return date;
}

void WriteParts(CQVDB& db, CZarnDBAResultSet* rs, const PartColumns& c, const WAREKIDATA& date) {
    // The counterpart of ReadParts. The YMD number is not saved, as it can be derived from the
    // parts.
    db.SetColumnInt(rs, c.era, date.Era);
    db.SetColumnInt(rs, c.year, date.EraYear);
    db.SetColumnInt(rs, c.month, date.Month);
    db.SetColumnInt(rs, c.day, date.Day);
}

// A link that may be missing: no row, no link and an empty code.
void SoftLink(CQVCodeData* master, const std::string& naibu, CODEMASTERDATA*& link, CQVText& code) {
    // Both outputs are cleared before any test, so an early return cannot leave the link and the
    // code disagreeing.
    link = nullptr;
    code.clear();
    // The existence test comes before the lookup, so a stale internal code ends as no link and the
    // lookup is made only for a code the master holds.
    if (!master || naibu.empty() || !master->IsExistFromNaibuCode(naibu)) return;
    link = master->GetDataPtrFromNaibuCD(naibu);
    // The visible code is taken from the master row, so it shows the master's present code even if
    // that changed after the asset was saved.
    code = link->Code;
}

const std::string& NaibuOf(const CODEMASTERDATA* link) {
    // The function returns a reference, so the empty text must outlive the call; a temporary would
    // be gone before the caller could read it.
    static const std::string empty;
    return link ? link->NaibuCode : empty;
}

}  // namespace

// Builds one row per record: plain columns first, then links, dates and ratios, and last the
// values calculated from them. The head-office and department masters must be set and loaded
// beforehand, because links are resolved row by row, and the profile must be set for the
// calculation.
void CQVIkkatuMeisai::Read(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "一括資産情報を読込んでいます。");
    auto rs = tableio::SelectDataKey(db, m_strTableName);
    // A stored link must name a master row; the moves' links may be stale.
    auto hardLink = [&](CQVCodeData* master, const char* column, CODEMASTERDATA*& link, CQVText& code) {
        const std::string naibu = db.GetColumnString(rs.get(), column);
        // An empty column is a normal case and keeps what InitStruct set. Only a filled one
        // requires the master.
        if (naibu.empty()) return;
        if (!master) throw MakeException("LOOKUP ERROR");
        link = master->GetDataPtrFromNaibuCD(naibu);
        code = link->Code;
    };
    // Stays at -1 when there are no records, and the code length is then left alone.
    int32_t lastLength = -1;
    while (!rs->IsEOF()) {
        auto row = std::make_unique<IKKATUMEISAIDATA>();
        InitStruct(row.get());
        IKKATUMEISAIDATA& m = *row;
        m.IkkatuGoukeiDataCounter = db.GetColumnLong(rs.get(), "IkkatuGoukeiDataCounter");
        // Trailing padding is removed before the code is used, since its length later sets the
        // code length of the whole table.
        m.Code = tableio::TrimRight(db.GetColumnString(rs.get(), "SisanCode"));
        m.SisanCodeText = m.Code;
        m.NaibuCode = db.GetColumnString(rs.get(), "SisanNaibuCode");
        m.ShoukyakuHousiki = db.GetColumnByte(rs.get(), "ShoukyakuHousiki");
        hardLink(m_pHonsiten, "HonsitenNaibuCode", m.HonsitenData, m.HonsitenCode);
        hardLink(m_pBumon, "BumonNaibuCode", m.BumonData, m.BumonCode);
        // The name field holds 50 bytes; a longer stored name is cut at a character boundary.
        const auto& name = *static_cast<const std::string*>(db.GetColumn(rs.get(), "SisanMeishou", DVT_STRING_MAX));
        m.SisanMeishou = std::string_view(name).substr(0, sjis::CutOffset(name, 50));
        m.SyutokuNengappi = ReadParts(db, rs.get(), kSyutoku);
        m.KyouyouNengappi = ReadParts(db, rs.get(), kKyouyou);
        m.KisyuchoubokakakuInputKubun = db.GetColumnByte(rs.get(), "KisyuchoubokakakuInputKubun");
        for (const auto& [column, field] : kTexts) m.*field = db.GetColumnString(rs.get(), column);
        m.Syutokukakaku = db.GetColumnDouble(rs.get(), "Syutokukakaku");
        for (const auto& r : kRatios) {
            m.*r.bunsiField = db.GetColumnString(rs.get(), r.bunsi);
            m.*r.bunboField = db.GetColumnString(rs.get(), r.bunbo);
        }
        m.IdouJissiFlag = db.GetColumnByte(rs.get(), "IdouJissiFlag");
        // Places before a move are history and may have left the masters, so they use the tolerant
        // link, unlike the asset's present place.
        SoftLink(m_pHonsiten, db.GetColumnString(rs.get(), "IdouMaeHonsitenNaibuCode"),
                 m.IdouMaeHonsitenData, m.IdouMaeHonsitenCode);
        SoftLink(m_pBumon, db.GetColumnString(rs.get(), "IdouMaeBumonNaibuCode"),
                 m.IdouMaeBumonData, m.IdouMaeBumonCode);
        // Overrides the stored number: an asset with input kind 0 belongs to its year group, so it
        // gets the same -1 that Insert gives. It has to follow the reading of the kind.
        if (m.KisyuchoubokakakuInputKubun == 0) m.IkkatuGoukeiDataCounter = -1;
        // The twelve moves are read only when the flag is 1. Otherwise they keep their initial
        // state, even if the record has values in those columns.
        if (m.IdouJissiFlag == 1) {
            for (size_t n = 0; n < 12; ++n) {
                // The loop index serves both sides: slot n takes the columns numbered n + 1.
                IKKATUIDOUDATA& idou = m.Idou.Edit(n);
                const IdouColumns& column = Idou()[n];
                idou.IdouInputFlag = db.GetColumnByte(rs.get(), column.inputFlag);
                idou.IdouNengappi = db.GetColumnDate(rs.get(), column.nengappi);
                SoftLink(m_pHonsiten, db.GetColumnString(rs.get(), column.honsiten), idou.IdouHonsitenData,
                         idou.IdouHonsitenCode);
                SoftLink(m_pBumon, db.GetColumnString(rs.get(), column.bumon), idou.IdouBumonData, idou.IdouBumonCode);
            }
            m.IdouTukiKeijyou = db.GetColumnByte(rs.get(), "IdouTukiKeijyou");
        }
        // The percentage and the business cost are not stored, so they are worked out again here.
        // This needs the ratio texts and the cost and therefore comes after both. For
        // HojinKojinKubun 1 it also empties the ratio texts just read.
        CalcWariaiAndSyutokukakaku(&m);
        // The length is taken from the row AppendRow returns, because ownership has been handed
        // over. Each row overwrites the value, so the last record decides.
        lastLength = CodeTextLength(AppendRow(std::move(row))->Code);
        tableio::StepProgress(bar);
        rs->MoveNext();
    }
    if (lastLength >= 0) SetCodeLength(lastLength);
    // Rows were added without indexing each one, as Insert does, so the lookup table is rebuilt
    // once after the loop.
    RemakeMapTable();
    QV_CATCH("Read")
}

// Hands RewriteDataKey a callback that fills one record for a given position. The calculated
// percentage and business cost are left out, because Read derives them again.
void CQVIkkatuMeisai::Write(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "一括明細情報を保存しています。");
    tableio::RewriteDataKey(db, m_strTableName, GetDataCount(), [&](CZarnDBAResultSet* r, int32_t i) {
        const IKKATUMEISAIDATA& m = *GetMeisaiPtrFromIndex(i);
        // This column holds the row's position in memory, so the current sort order is what gets
        // numbered. It is unrelated to IkkatuGoukeiDataCounter, which links to a total.
        db.SetColumnLong(r, "DataCounter", i);
        db.SetColumnLong(r, "IkkatuGoukeiDataCounter", m.IkkatuGoukeiDataCounter);
        db.SetColumnString(r, "SisanCode", m.Code);
        db.SetColumnInt(r, "ShoukyakuHousiki", m.ShoukyakuHousiki);
        db.SetColumnString(r, "SisanNaibuCode", m.NaibuCode);
        // Links are saved as the master's internal code, not the visible one, so changing a
        // visible code does not break them. A missing link is saved as an empty text, which Read
        // takes as no link.
        db.SetColumnString(r, "HonsitenNaibuCode", NaibuOf(m.HonsitenData));
        db.SetColumnString(r, "BumonNaibuCode", NaibuOf(m.BumonData));
        db.SetColumnString(r, "SisanMeishou", m.SisanMeishou.str());
        WriteParts(db, r, kSyutoku, m.SyutokuNengappi);
        WriteParts(db, r, kKyouyou, m.KyouyouNengappi);
        db.SetColumnInt(r, "KisyuchoubokakakuInputKubun", m.KisyuchoubokakakuInputKubun);
        for (const auto& [column, field] : kTexts) db.SetColumnString(r, column, (m.*field).str());
        db.SetColumnDouble(r, "Syutokukakaku", m.Syutokukakaku);
        for (const auto& ratio : kRatios) {
            db.SetColumnString(r, ratio.bunsi, (m.*ratio.bunsiField).str());
            db.SetColumnString(r, ratio.bunbo, (m.*ratio.bunboField).str());
        }
        db.SetColumnInt(r, "IdouJissiFlag", m.IdouJissiFlag);
        db.SetColumnString(r, "IdouMaeHonsitenNaibuCode", NaibuOf(m.IdouMaeHonsitenData));
        db.SetColumnString(r, "IdouMaeBumonNaibuCode", NaibuOf(m.IdouMaeBumonData));
        // All twelve moves are written whatever IdouJissiFlag says, so slots cleared in memory
        // also overwrite their columns. Read looks at them only when the flag is 1.
        for (size_t n = 0; n < 12; ++n) {
            const IKKATUIDOUDATA& idou = m.Idou[n];
            const IdouColumns& column = Idou()[n];
            db.SetColumnInt(r, column.inputFlag, idou.IdouInputFlag);
            db.SetColumnDate(r, column.nengappi, idou.IdouNengappi);
            db.SetColumnString(r, column.honsiten, NaibuOf(idou.IdouHonsitenData));
            db.SetColumnString(r, column.bumon, NaibuOf(idou.IdouBumonData));
        }
        db.SetColumnLong(r, "IdouTukiKeijyou", m.IdouTukiKeijyou);
        // Marks the record with the session's current data key, so that it belongs to the data set
        // being saved.
        db.SetColumnLong(r, "Y7DataKey", db.GetDataKey());
    }, bar);
    QV_CATCH("Write")
}
