// Reading and writing the lump-sum totals rows through the database session.
#include "dataset/QVIkkatuGoukei.h"

#include <cstdio>
#include <vector>

#include "dataset/QVKanyosaki.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

namespace {

// Shared by Read and Write, so both work on the same table.
const char kTable[] = "QvIkkatuGoukei";

// The stored columns after the six written first, in row order.
struct ByteColumn {
    const char* name;
    // A pointer to member lets Read and Write walk the same list, so a column entered once is both
    // loaded and stored.
    int32_t IKKATUGOUKEIDATA::*field;
};
struct DoubleColumn {
    const char* name;
    double IKKATUGOUKEIDATA::*field;
};
// Held as 32-bit integers in the row but read through the byte getter, so the stored values have
// to fit a byte.
const ByteColumn kBytes[] = {
    {"SyutokukakakuInputKubun", &IKKATUGOUKEIDATA::SyutokukakakuInputKubun},
    {"ShoukyakuTukisuuInputKubun", &IKKATUGOUKEIDATA::ShoukyakuTukisuuInputKubun},
    {"ToukiGendogakuInputKubun", &IKKATUGOUKEIDATA::ToukiGendogakuInputKubun},
    {"ToukiSannyuugakuInputKubun", &IKKATUGOUKEIDATA::ToukiSannyuugakuInputKubun},
    {"YouninngakuInputKubun", &IKKATUGOUKEIDATA::YouninngakuInputKubun},
    {"KessansyoRendousaki", &IKKATUGOUKEIDATA::KessansyoRendousaki},
};
// Only typed amounts and opening figures are stored. Limit, expensed amount, totals and closing
// balances are absent, so a row that was just read needs CalcData before those can be used.
const DoubleColumn kDoubles[] = {
    {"SyutokukakakuInput", &IKKATUGOUKEIDATA::SyutokukakakuInput},
    {"KisyuMisannyugaku", &IKKATUGOUKEIDATA::KisyuMisannyugaku},
    {"ToukiGendogakuInput", &IKKATUGOUKEIDATA::ToukiGendogakuInput},
    {"ToukiSannyuugakuInput", &IKKATUGOUKEIDATA::ToukiSannyuugakuInput},
    {"Zenkikurikosi", &IKKATUGOUKEIDATA::Zenkikurikosi},
    {"YouninngakuInput", &IKKATUGOUKEIDATA::YouninngakuInput},
};

}  // namespace

// Loads the rows of both methods, then completes each list. Rows are added to what the lists
// already hold; emptying them is the job of ClearData.
void CQVIkkatuGoukei::Read() {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    KANYOSAKIDATA& profile = Profile();
    // Rows come in counter order, so the current period's group (counter 0)
    // comes first whatever order the database keeps.
    auto rs = tableio::SelectDataKey(db, kTable, "ORDER BY ShoukyakuHousiki ASC, DataCounter ASC");
    // Reset first, so the highest counters reflect only the rows read now and a method without
    // rows ends at 0.
    profile.IkkatuGoukeiMaxCounter1 = 0;
    profile.IkkatuGoukeiMaxCounter2 = 0;
    while (!rs->IsEOF()) {
        auto row = std::make_unique<IKKATUGOUKEIDATA>();
        row->ShoukyakuHousiki = db.GetColumnByte(rs.get(), "ShoukyakuHousiki");
        // Checked before the remaining columns, with the table name in the message; AppendRow
        // would also refuse such a method, but without naming the table.
        if (row->ShoukyakuHousiki != IKKATU_KESSAN && row->ShoukyakuHousiki != IKKATU_SINKOKU) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "SHOUKYAKUHOUSIKI ERROR [%d] [%s]", row->ShoukyakuHousiki, kTable);
            throw MakeException(buf);
        }
        row->NendoFrom = db.GetColumnDate(rs.get(), "NendoFrom");
        row->NendoTo = db.GetColumnDate(rs.get(), "NendoTo");
        // unique_ptr offers no ->* operator, hence the raw pointer.
        for (const auto& c : kBytes) row.get()->*c.field = db.GetColumnByte(rs.get(), c.name);
        for (const auto& c : kDoubles) row.get()->*c.field = db.GetColumnDouble(rs.get(), c.name);
        row->ShoukyakuTukisuuInput = db.GetColumnLong(rs.get(), "ShoukyakuTukisuuInput");
        row->CmEN16_HisouzokuHiGappeiHojin = db.GetColumnString(rs.get(), "CmEN16_HisouzokuHiGappeiHojin");
        row->KisyuchoubokakakuInputKubun = db.GetColumnByte(rs.get(), "KisyuchoubokakakuInputKubun");
        row->DataCounter = db.GetColumnLong(rs.get(), "DataCounter");
        int32_t& top = row->ShoukyakuHousiki == IKKATU_KESSAN ? profile.IkkatuGoukeiMaxCounter1
                                                               : profile.IkkatuGoukeiMaxCounter2;
        // Has to come before AppendRow, which takes the row over and leaves this pointer empty.
        if (row->DataCounter > top) top = row->DataCounter;
        AppendRow(std::move(row));
        rs->MoveNext();
    }
    rs.reset();
    // The order matters: the "other" row must exist before sorting can place it last, and
    // _fnAjustTouki changes the start date that DataSort sorts by.
    for (int32_t method : {IKKATU_KESSAN, IKKATU_SINKOKU}) {
        _fnCreateSonota(method);
        _fnAjustTouki(method);
        DataSort(method);
    }
    QV_CATCH("Read")
}

void CQVIkkatuGoukei::Write(int32_t method) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    // Collects the rows to store beforehand, because the row count is passed along with the
    // callback, whose index refers to this filtered list and not to the full one.
    std::vector<const IKKATUGOUKEIDATA*> rows;
    for (const auto& row : ListOf(method))
        if (row->SonotaFlag != 1) rows.push_back(row.get());
    // The condition on the method confines the rewrite to one list, so the stored rows of the
    // other method remain.
    tableio::RewriteDataKey(db, kTable, static_cast<int32_t>(rows.size()), [&](CZarnDBAResultSet* r, int32_t i) {
        const IKKATUGOUKEIDATA& row = *rows[static_cast<size_t>(i)];
        db.SetColumnLong(r, "DataCounter", row.DataCounter);
        db.SetColumnInt(r, "ShoukyakuHousiki", row.ShoukyakuHousiki);
        db.SetColumnDate(r, "NendoFrom", row.NendoFrom);
        db.SetColumnInt(r, "KisyuchoubokakakuInputKubun", row.KisyuchoubokakakuInputKubun);
        db.SetColumnString(r, "CmEN16_HisouzokuHiGappeiHojin", row.CmEN16_HisouzokuHiGappeiHojin);
        db.SetColumnDate(r, "NendoTo", row.NendoTo);
        for (const auto& c : kBytes) db.SetColumnInt(r, c.name, row.*c.field);
        for (const auto& c : kDoubles) db.SetColumnDouble(r, c.name, row.*c.field);
        db.SetColumnLong(r, "ShoukyakuTukisuuInput", row.ShoukyakuTukisuuInput);
        // The key comes from the session, not from the row, so the rows are filed under the data
        // set that is open at this moment.
        db.SetColumnLong(r, "Y7DataKey", db.GetDataKey());
    }, nullptr, "ShoukyakuHousiki = ?", {CZarnDBAParam(method)});
    QV_CATCH("Write")
}
