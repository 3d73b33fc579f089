// Sorting, code widening and row editing shared by the three asset ledgers.
#include "dataset/QVAssetLedger.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <vector>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/TableIO.h"
#include "foundation/Parallel.h"
#include "foundation/QVDB.h"
#include "platform/base/KeyedHash.h"
#include "platform/text/Sjis.h"

// Does the work that the asset ledgers share: reading rows in, rewriting them, calculating,
// sorting and widening codes. It reaches the ledger-specific fields through PartsOf, whose
// pointers lead into the row itself, so writing through them changes the row. Rows are held by
// unique pointers in Rows(); sorting moves those owners, while a change of codes has to be
// followed by remaking the map. Reading and widening first build and check their results apart and
// touch the ledger last, so a refused row or code leaves it as it was.
CQVAssetLedger::CQVAssetLedger() {
    m_nMinCodeLength = 4;
    m_nMaxCodeLength = 12;
    m_nMinBunkatuCodeLength = 2;
    m_nMaxBunkatuCodeLength = 4;
}

CQVAssetLedger::~CQVAssetLedger() = default;

void CQVAssetLedger::ClearData() {
    QV_TRY
    CQVCodeData::ClearData();
    QV_CATCH("ClearData")
}

// A code already in the ledger is no error: the result is 0 and nothing is inserted.
int32_t CQVAssetLedger::Insert(const std::string& code, const std::string& name) {
    QV_TRY
    if (IsExist(code)) return 0;
    return InsertNew(NewRow(), code, name, true);
    QV_CATCH("Insert")
}

int32_t CQVAssetLedger::Update(const std::string& oldCode, const std::string& newCode, const std::string& name) {
    QV_TRY
    return Rename(oldCode, newCode, name);
    QV_CATCH("Update")
}

int32_t CQVAssetLedger::Delete(const std::string& code) {
    QV_TRY
    return RemoveRow(code);
    QV_CATCH("Delete")
}

// Names an asset in messages. Asset code 1234 with sub-code 01 gives "1234-01", and without a
// sub-code just "1234"; the hyphen shows where the sub-code starts.
std::string CQVAssetLedger::AssetName(const CODEMASTERDATA& row) const {
    const LEDGERROWPARTS parts = PartsOf(const_cast<CODEMASTERDATA&>(row));  // read only
    const std::string code = parts.SisanCode->str();
    return parts.SisanBukatuCode->empty() ? code : code + "-" + parts.SisanBukatuCode->str();
}

// Both callbacks get the same index: fill writes the row's columns, and rowAt is called only after
// a failure, to name the asset. They must therefore agree on which row an index means.
void CQVAssetLedger::RewriteLedgerRows(CQVDB& db, int32_t count,
                                       const std::function<const CODEMASTERDATA&(int32_t)>& rowAt,
                                       const std::function<void(CZarnDBAResultSet* out, int32_t index)>& fill,
                                       CZarnProgressCtrl* bar) const {
    tableio::RewriteDataKey(
        db, m_strTableName, count,
        [&](CZarnDBAResultSet* out, int32_t i) {
            try {
                fill(out, i);
            } catch (CQVException& e) {
                // The exception is caught by reference and thrown on with a bare throw, so the
                // trail added here travels with it.
                AddErrorTrail(e, "Write() [" + AssetName(rowAt(i)) + "]");
                throw;
            }
        },
        bar);
}

// Rows may be worked on in parallel, so a calculator should change only the row it is given. A
// maker of calculators is passed instead of one calculator, so working state need not be shared.
void CQVAssetLedger::CalcEveryRow(const std::function<RowCalc()>& makeCalc) {
    qvparallel::ForEachIndex(GetDataCount(), makeCalc, [this](const RowCalc& calc, int64_t i) {
        CODEMASTERDATA* row = GetDataPtrFromIndex(static_cast<int32_t>(i));
        try {
            calc(*row);
        } catch (CQVException& e) {
            // The trail names the asset the calculator refused.
            AddErrorTrail(e, "CalcAllRows() [" + row->Code + "]");
            throw;
        }
    });
}

// The first row's asset code sets the length that the others must have: after a 6-byte code, a
// 5-byte one is refused. Sub-codes are measured against bukatsuLength instead, and may be empty.
// The whole set is checked before any row is appended.
void CQVAssetLedger::JoinReadRows(std::vector<std::unique_ptr<CODEMASTERDATA>>& rows, int32_t bukatsuLength) {
    if (rows.empty()) {
        // With nothing read there is no first row to take a length from and nothing is appended,
        // so the map is remade directly.
        SortGaibuCode();
        RemakeMapTable();
        return;
    }
    const int32_t length = CodeTextLength(PartsOf(*rows.front()).SisanCode->str());
    for (const auto& row : rows) {
        const LEDGERROWPARTS parts = PartsOf(*row);
        const bool subOk =
            parts.SisanBukatuCode->empty() || CodeTextLength(parts.SisanBukatuCode->view()) == bukatsuLength;
        if (CodeTextLength(parts.SisanCode->view()) != length || !subOk)
            throw MakeException("CODE LENGTH ERROR [" + AssetName(*row) + "] [" + m_strTableName + "]");
    }
    AppendReadRowsOfLength(rows, length);
    // The indexes stay right: sorting moves the rows' owners, not the rows.
    SortGaibuCode();
}

void CQVAssetLedger::ReadLedgerRows(CZarnWndProcessingMsg* progress, const char* message, const CQVData* data,
                                    const std::function<RowReader()>& makeReader) {
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    if (!data || !data->GetKanyosaki()) throw MakeException("CQVDATA NULL POINTER");
    const int32_t bukatsuLength = data->GetKanyosaki()->GetKanyosakiData()->BukatsuLength;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, message);
    // The rows are gathered apart and join the ledger only when all of them
    // are sound, so a failed read leaves the ledger as it was.
    std::vector<std::unique_ptr<CODEMASTERDATA>> rows;
    // False means that nothing has been put into rows, so the single reader can go through the
    // whole table without reading a row twice. An exception passes through and does not start the
    // second way.
    if (!ReadRowsInRuns(rows, makeReader, bukatsuLength, bar)) {
        const RowReader readRow = makeReader();
        auto rs = tableio::SelectDataKey(*m_pDB, m_strTableName);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            rows.push_back(readRow(*m_pDB, rs.get(), bukatsuLength));
            tableio::StepProgress(bar);
        }
    }
    JoinReadRows(rows, bukatsuLength);
}

// Reads the table in key runs over several database readers. It gives false, with rows untouched,
// when there are too few threads or rows to share out or when no readers can be opened.
bool CQVAssetLedger::ReadRowsInRuns(std::vector<std::unique_ptr<CODEMASTERDATA>>& rows,
                                    const std::function<RowReader()>& makeReader, int32_t bukatsuLength,
                                    CZarnProgressCtrl* bar) {
    constexpr int32_t kRunsPerReader = 4;  // evens out threads that get less of the machine
    const int32_t most = qvparallel::ThreadCount();
    if (most < 2) return false;
    const std::vector<tableio::KeyRun> runs = tableio::SplitDataKey(*m_pDB, m_strTableName, most * kRunsPerReader);
    int64_t total = 0;
    for (const tableio::KeyRun& run : runs) total += run.rows;
    // The division rounds down, so each reader has a full share. If RowsPerReader() were 1000, 8
    // threads and 3500 rows would give min(8, 3) = 3 readers, while 1999 rows would give 1 and
    // leave the work to the single reader. An empty table ends here too.
    const int64_t wanted = std::min<int64_t>(most, total / tableio::RowsPerReader());
    if (wanted < 2) return false;
    // The readers see one state of the database, whatever was committed
    // since the runs were cut: the first run has no start and the last no
    // end, so every row of that state is read once.
    std::vector<std::unique_ptr<CQVDB>> readers = m_pDB->OpenReaders(static_cast<int32_t>(wanted));
    if (readers.empty()) return false;

    struct Worker {
        CQVDB* db;
        RowReader readRow;
        bool stepsBar;  // the calling thread's: the bar is stepped from there only
    };
    std::size_t made = 0;
    // The counter made is a plain variable, so this relies on the workers being made one after
    // another, the calling thread's first, and on no more being made than there are readers.
    // Otherwise two workers could share a database or the bar could be stepped from another
    // thread.
    auto makeWorker = [&] {
        Worker worker{readers[made].get(), makeReader(), made == 0};
        ++made;
        return worker;
    };
    // Each run has its own slot, so workers add rows without a lock. Joining the slots in run
    // order later gives the same sequence whichever run finishes first.
    std::vector<std::vector<std::unique_ptr<CODEMASTERDATA>>> parts(runs.size());
    std::atomic<int64_t> done{0};
    int64_t stepped = 0;
    // Steps the bar for the rows of all workers, not just the caller's: with 25 steps made and 40
    // rows done, it makes 15 more. The variable stepped needs no atomic because only the calling
    // thread uses it.
    auto catchUp = [&](int64_t upTo) {
        for (; stepped < upTo; ++stepped) tableio::StepProgress(bar);
    };
    auto readRun = [&](Worker& worker, int64_t k) {
        const std::size_t at = static_cast<std::size_t>(k);
        // A run stops where the next one starts. Runs with first keys 1, 500 and 900 are read as
        // up to 500, 500 to 900, and from 900 on. The upper key must be exclusive in
        // SelectDataKeyRun, or the row at a border would be read twice.
        const int64_t* from = at == 0 ? nullptr : &runs[at].firstKey;
        const int64_t* to = at + 1 == runs.size() ? nullptr : &runs[at + 1].firstKey;
        auto rs = tableio::SelectDataKeyRun(*worker.db, m_strTableName, from, to);
        std::vector<std::unique_ptr<CODEMASTERDATA>>& part = parts[at];
        for (; !rs->IsEOF(); rs->MoveNext()) {
            part.push_back(worker.readRow(*worker.db, rs.get(), bukatsuLength));
            // Relaxed order is enough because the count only drives the bar; no row is handed from
            // one thread to another through it.
            const int64_t now = done.fetch_add(1, std::memory_order_relaxed) + 1;
            if (worker.stepsBar) catchUp(now);
        }
    };
    qvparallel::ForEachPart(static_cast<int64_t>(runs.size()), static_cast<int32_t>(readers.size()), makeWorker,
                            readRun);
    // Other workers may finish rows after the calling thread's last step, so the bar is brought up
    // to the full count here.
    catchUp(done.load());
    std::size_t count = 0;
    for (const auto& part : parts) count += part.size();
    rows.reserve(count);
    for (auto& part : parts)
        for (auto& row : part) rows.push_back(std::move(row));
    return true;
}

// ---- Sorting

struct CQVAssetLedger::SortKey {
    std::string group;  // CP932 bytes of the asset type's code (kinds 3, 4, 6)
    int64_t date = 0;   // minus the date number: newest first (kinds 2, 4, 5, 6)
    std::string code;   // CP932 bytes of Code
    std::size_t index = 0;

    // Fields that the kind does not use are equal in all keys and so decide nothing. The index
    // takes no part, which leaves rows with equal keys to the stable sort.
    bool operator<(const SortKey& other) const {
        if (int c = group.compare(other.group)) return c < 0;
        if (date != other.date) return date < other.date;
        return code < other.code;
    }
};

CQVAssetLedger::SortKey CQVAssetLedger::MakeKey(CODEMASTERDATA& row, int32_t kind, std::size_t index) const {
    const LEDGERROWPARTS parts = PartsOf(row);
    SortKey key;
    key.index = index;
    key.code = sjis::SortKey(row.Code);
    // A row without an asset type keeps an empty group and so sorts ahead of the rows whose type
    // has a code.
    if ((kind == 3 || kind == 4 || kind == 6) && parts.SisanSyurui) key.group = sjis::SortKey(parts.SisanSyurui->Code);
    // Negating turns ascending order into newest first: date numbers 20 and 10 become -20 and -10,
    // so 20 leads. Widening to 64 bits before the minus keeps a 32-bit number from overflowing.
    if (kind == 2 || kind == 4) key.date = -static_cast<int64_t>(parts.SortDate1->YMD);
    if (kind == 5 || kind == 6) key.date = -static_cast<int64_t>(parts.SortDate2->YMD);
    return key;
}

void CQVAssetLedger::CheckSortKind(int32_t kind) const {
    if (!KnowsSortKind(kind)) throw MakeException(SortKindMessage());
}

// Gives 1 when the row at b belongs before the row at a, that is, when the two are out of order.
// Equal keys give 0. The kind is checked before either row is fetched.
int32_t CQVAssetLedger::_fnSortCompara(int32_t a, int32_t b, int32_t kind) {
    QV_TRY
    CheckSortKind(kind);
    return MakeKey(*GetDataPtrFromIndex(b), kind, 0) < MakeKey(*GetDataPtrFromIndex(a), kind, 0) ? 1 : 0;
    QV_CATCH("_fnSortCompara")
}

// For an unknown kind, _fnSortCompara is called only for the exception it raises; that comes
// before the indexes are used, so it works on an empty ledger as well.
void CQVAssetLedger::_fnSort(int32_t kind) {
    QV_TRY
    // An unknown kind is refused however few rows there are.
    if (!KnowsSortKind(kind)) _fnSortCompara(0, 0, kind);
    auto& rows = Rows();
    // The keys are made once; the stable sort keeps rows of equal keys in
    // their order, as an insertion sort would.
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.push_back(MakeKey(*rows[i], kind, i));
    std::stable_sort(keys.begin(), keys.end());
    std::vector<std::unique_ptr<CODEMASTERDATA>> sorted;
    sorted.reserve(rows.size());
    // The keys carry each old index once, so each owner is moved once. Until the assignment below,
    // Rows() holds null pointers, and nothing may look up a row in between.
    for (const SortKey& key : keys) sorted.push_back(std::move(rows[key.index]));
    rows = std::move(sorted);
    QV_CATCH("_fnSort")
}

void CQVAssetLedger::SortGaibuCode() {
    QV_TRY
    _fnSort(1);
    QV_CATCH("SortGaibuCode")
}

// A ledger that does not group by type ignores the grouping. In one that does, a grouping other
// than 0 or 1 returns without sorting, whereas an unknown order raises an exception.
void CQVAssetLedger::DataSort(int32_t order, int32_t grouping) {
    QV_TRY
    const int32_t group = GroupsByType() ? grouping : 0;
    if (group != 0 && group != 1) return;
    const int32_t place = ListOrderIndex(order);
    if (place < 0) throw MakeException("[NARABIJYUN]の内容が不正です。");
    // The first index is the grouping and the second the place of the order, which must be 0 to 2.
    // Grouping 1 with place 2 gives kind 6: by asset type, then newest SortDate2, then code.
    static constexpr int32_t kKinds[2][3] = {{1, 2, 5}, {3, 4, 6}};
    const int32_t kind = kKinds[group][place];
    if (kind == 1) SortGaibuCode();
    else _fnSort(kind);
    QV_CATCH("DataSort")
}

// ---- Code widening

namespace {

// The text with the zeros inserted: kind 0 in front, 1 behind, 2 after the
// first `position` bytes (at the end of a shorter text).
std::string Widen(const std::string& text, const std::string& zeros, int32_t kind, int32_t position) {
    if (kind == 0) return zeros + text;
    if (kind == 1) return text + zeros;
    const std::string head = sjis::LeftBytes(text, position);
    // The rest is cut at the length of head, not at position, so no byte is lost or doubled when
    // LeftBytes returns fewer bytes than asked for. With zeros "00" and position 2, 1234 becomes
    // 120034.
    return head + zeros + text.substr(head.size());
}

std::string MakeCodeError(const std::string& code) { return "MAKE CODE ERROR [" + code + "][" + code + "]"; }

}  // namespace

// Only the asset code part is widened, and the sub-code is put back behind it. From length 4 to 6
// with zeros behind, asset 1234 with sub-code 01 goes from 123401 to 12340001; padding the whole
// Code would give 12340100.
void CQVAssetLedger::WidenCodes(int32_t oldLength, int32_t newLength, int32_t kind, int32_t position) {
    const std::string zeros = ZeroFill(oldLength, newLength);
    auto& rows = Rows();
    std::vector<std::string> codes, sisanCodes;
    codes.reserve(rows.size());
    sisanCodes.reserve(rows.size());
    for (const auto& row : rows) {
        const LEDGERROWPARTS parts = PartsOf(*row);
        const std::string sisan = parts.SisanCode->str();
        if (sisan.empty()) {
            // Without an asset code the whole Code is widened, with no length check, and the asset
            // code stays empty.
            codes.push_back(Widen(row->Code, zeros, kind, position));
            sisanCodes.emplace_back();
            continue;
        }
        // A code of another length would come out longer or shorter than
        // the new length.
        if (CodeTextLength(sisan) != oldLength) throw MakeException(MakeCodeError(row->Code));
        const std::string widened = Widen(sisan, zeros, kind, position);
        // The sub-code part is taken over from Code as it stands. Only when Code does not begin
        // with the asset code is it built from the sub-code field, with zeros for an empty one.
        const std::string tail = row->Code.compare(0, sisan.size(), sisan) == 0
                                     ? row->Code.substr(sisan.size())
                                     : m_Uty.ZeroIfEmpty(parts.SisanBukatuCode->str(), m_nBunkatuCodeLength);
        codes.push_back(widened + tail);
        sisanCodes.push_back(widened);
    }
    ApplyWidened(codes, sisanCodes, {});
    // The length changes only after ApplyWidened has accepted the codes, so after a duplicate it
    // still matches the unchanged rows.
    m_nCodeLength = newLength;
}

void CQVAssetLedger::WidenSubCodes(int32_t oldLength, int32_t newLength, bool left) {
    const std::string zeros = ZeroFill(oldLength, newLength);
    auto& rows = Rows();
    std::vector<std::string> codes, subCodes;
    codes.reserve(rows.size());
    subCodes.reserve(rows.size());
    for (const auto& row : rows) {
        const LEDGERROWPARTS parts = PartsOf(*row);
        const std::string sub = parts.SisanBukatuCode->str();
        if (!sub.empty() && CodeTextLength(sub) != oldLength) throw MakeException(MakeCodeError(row->Code));
        // An empty sub-code stays empty in its own field, but Code gets zeros in its place: for
        // asset 1234 and a new length of 3, Code becomes 1234000.
        const std::string widened = sub.empty() ? std::string() : left ? zeros + sub : sub + zeros;
        const std::string sisan = parts.SisanCode->str();
        // Without an asset code the place of the sub-code in Code is unknown.
        codes.push_back(sisan.empty() ? row->Code : sisan + m_Uty.ZeroIfEmpty(widened, newLength));
        subCodes.push_back(widened);
    }
    ApplyWidened(codes, {}, subCodes);
    m_nBunkatuCodeLength = newLength;
}

// The codes must be in the order of Rows(), one for each row. An empty sisanCodes or subCodes
// means that this field is left alone. Duplicates are looked for across the whole list before the
// first row is written.
void CQVAssetLedger::ApplyWidened(const std::vector<std::string>& codes, const std::vector<std::string>& sisanCodes,
                                  const std::vector<std::string>& subCodes) {
    platform::KeyedTextSet seen;
    seen.reserve(codes.size());
    for (const std::string& code : codes)
        if (!seen.insert(code).second) throw MakeException("DUPLICATE CODE [" + code + "] [" + m_strTableName + "]");
    auto& rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LEDGERROWPARTS parts = PartsOf(*rows[i]);
        rows[i]->Code = codes[i];
        if (!sisanCodes.empty()) *parts.SisanCode = sisanCodes[i];
        if (!subCodes.empty()) *parts.SisanBukatuCode = subCodes[i];
    }
    // The map still knows the rows by their old codes, so lookups by the new ones depend on this
    // step.
    RemakeMapTable();
}

void CQVAssetLedger::AddCDLengthLeft(int32_t oldLength, int32_t newLength) {
    QV_TRY
    WidenCodes(oldLength, newLength, 0, 0);
    QV_CATCH("AddCDLengthLeft")
}

void CQVAssetLedger::AddCDLengthRight(int32_t oldLength, int32_t newLength) {
    QV_TRY
    WidenCodes(oldLength, newLength, 1, 0);
    QV_CATCH("AddCDLengthRight")
}

void CQVAssetLedger::AddCDLengthMid(int32_t oldLength, int32_t newLength, int32_t position) {
    QV_TRY
    // Position 0 pads in front and the last position pads behind.
    if (position == 0) return AddCDLengthLeft(oldLength, newLength);
    if (position == oldLength - 1) return AddCDLengthRight(oldLength, newLength);
    WidenCodes(oldLength, newLength, 2, position);
    QV_CATCH("AddCDLengthMid")
}

// Gives 1 when the new length is in force and 0 when rows stand in the way of a shorter one.
// Lengths outside the limits, 2 to 4 as the constructor sets them, raise an exception.
int32_t CQVAssetLedger::ChangeBunkatuCDLength(int32_t oldLength, int32_t newLength, int32_t kind, int32_t) {
    QV_TRY
    if (oldLength < m_nMinBunkatuCodeLength || oldLength > m_nMaxBunkatuCodeLength)
        throw MakeException("BEFORECODE LENGTH ERROR");
    if (newLength < m_nMinBunkatuCodeLength || newLength > m_nMaxBunkatuCodeLength)
        throw MakeException("AFTERCODE LENGTH ERROR");
    // Equal lengths end here before the kind is looked at, so even an unknown kind gives 1.
    if (oldLength == newLength) return 1;
    if (oldLength > newLength) {
        // Shortening would mean cutting sub-codes, which could make two codes alike. It is
        // therefore done only in an empty ledger, where just the length has to change.
        if (GetDataCount() > 0) return 0;
        m_nBunkatuCodeLength = newLength;
        return 1;
    }
    // Both branches end in WidenSubCodes, which also sets the new length, so nothing is left to
    // set here.
    if (kind == 0) AddBunkatuCDLengthLeft(oldLength, newLength);
    else if (kind == 1) AddBunkatuCDLengthRight(oldLength, newLength);
    else throw MakeException("CODE KUBUN ERROR");
    return 1;
    QV_CATCH("ChangeBunkatuCDLength")
}

// Keeps the numeric value of a sub-code: from length 2 to 3, 01 becomes 001.
void CQVAssetLedger::AddBunkatuCDLengthLeft(int32_t oldLength, int32_t newLength) {
    QV_TRY
    WidenSubCodes(oldLength, newLength, true);
    QV_CATCH("AddBunkatuCDLengthLeft")
}

// Zeros go behind the sub-code: from length 2 to 3, 01 becomes 010.
void CQVAssetLedger::AddBunkatuCDLengthRight(int32_t oldLength, int32_t newLength) {
    QV_TRY
    WidenSubCodes(oldLength, newLength, false);
    QV_CATCH("AddBunkatuCDLengthRight")
}
