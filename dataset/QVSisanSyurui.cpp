// The asset-type master: its table, editing, lump-sum type, default lists and input history.
#include "dataset/QVSisanSyurui.h"

#include "dataset/SisanSyuruiColumns.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "foundation/QVRegist.h"
#include "platform/text/Sjis.h"
#include "platform/settings/ZarnInstInf.h"

namespace {

const char* const kDepreciationName = "減価償却費";
const char* const kAccumulatedName = "減価償却累計額";
// The ratios are text, not numbers; a lump-sum row built in code gets this value as numerator and
// as denominator of its three expense ratios.
const char* const kZeroRatio = "000000.00";

// The accounts of a type whose stored account code is the "none set" mark:
// no codes, and the depreciation accounts by name unless it is not depreciated.
void SetUnsetAccounts(SISANSYURUIDATA& row) {
    // Read Shoukyakukubun before choosing names: the value 2 leaves all four names empty, while
    // any other value gives the three expense accounts one shared name and the credit side the
    // accumulated one.
    const bool depreciable = row.Shoukyakukubun != 2;
    row.HanbaikanrihiCode.clear();
    row.SeizougenkaCode.clear();
    row.EigyougaihiyouCode.clear();
    row.KasikataCode.clear();
    row.HanbaikanrihiName = row.SeizougenkaName = row.EigyougaihiyouName = depreciable ? kDepreciationName : "";
    row.KasikataName = depreciable ? kAccumulatedName : "";
}

// The limit counts bytes as the sjis helpers measure them, not characters; text that fits comes
// back unchanged.
std::string Fit(const std::string& text, int maxBytes) {
    return sjis::ByteLength(text) > maxBytes ? sjis::LeftBytes(text, maxBytes) : text;
}

// Fields of a row from a default-list entry (code, name and flags excepted).
void FromEntry(const SISANSYURUIENTRY& e, SISANSYURUIDATA& row) {
    using R = SISANSYURUIDATA;
    // Several fields change their name on the way: GendoWariai lands in KanouGendogaku and
    // SinkokuSyurui in ShoukyakuSisanSyurui. ToEntry must mirror each pair, or a list saved and
    // loaded again would lose the value.
    row.BunriuKubun = e.SisanBunruiKubun;
    row.Shoukyakukubun = e.SyoukyakuKubun;
    row.ShoukyakuHouhou = e.SyoukyakuHouhou;
    row.JhokyakuHouhou = e.JokyakuHouhou;
    row.ZanzonWariai = e.ZanzonWariai;
    row.KanouGendogaku = e.GendoWariai;
    row.ShoukyakuSisanSyurui = e.SinkokuSyurui;
    // Ratios, account codes and account names are cut to the row's byte limits here, since the
    // entry may hold longer text.
    row.HanbaikanrihiBunsi = Fit(e.HanbaikanrihiNum, R::kRatioBytes);
    row.HanbaikanrihiBunbo = Fit(e.HanbaikanrihiDen, R::kRatioBytes);
    row.SeizougenkaBunsi = Fit(e.SeizougenkaNum, R::kRatioBytes);
    row.SeizougenkaBunbo = Fit(e.SeizougenkaDen, R::kRatioBytes);
    row.EigyougaihiyouBunsi = Fit(e.EigyougaihiyouNum, R::kRatioBytes);
    row.EigyougaihiyouBunbo = Fit(e.EigyougaihiyouDen, R::kRatioBytes);
    row.SeibutuKubun = e.SeibutuKubun;
    row.HanbaikanrihiCode = Fit(e.HanbaikanrihiKarikatakanzyoukamokuCode, R::kAccountCodeBytes);
    row.HanbaikanrihiName = Fit(e.HanbaikanrihiKarikatakanzyoukamokuName, R::kAccountNameBytes);
    row.SeizougenkaCode = Fit(e.SeizougenkaKarikatakanzyoukamokuCode, R::kAccountCodeBytes);
    row.SeizougenkaName = Fit(e.SeizougenkaKarikatakanzyoukamokuName, R::kAccountNameBytes);
    row.EigyougaihiyouCode = Fit(e.EigyougaihiyouKarikatakanzyoukamokuCode, R::kAccountCodeBytes);
    row.EigyougaihiyouName = Fit(e.EigyougaihiyouKarikatakanzyoukamokuName, R::kAccountNameBytes);
    row.KasikataCode = Fit(e.KasikatakanzyoukamokuCode, R::kAccountCodeBytes);
    row.KasikataName = Fit(e.KasikatakanzyoukamokuName, R::kAccountNameBytes);
}

// Reverse of FromEntry, with code and name added and nothing cut. The internal code and the input
// history have no place in an entry, so a default list does not carry them.
SISANSYURUIENTRY ToEntry(const SISANSYURUIDATA& row) {
    SISANSYURUIENTRY e;
    e.Code = row.Code;
    e.Name = row.Name;
    e.SisanBunruiKubun = row.BunriuKubun;
    e.SyoukyakuKubun = row.Shoukyakukubun;
    e.SyoukyakuHouhou = row.ShoukyakuHouhou;
    e.JokyakuHouhou = row.JhokyakuHouhou;
    e.ZanzonWariai = row.ZanzonWariai;
    e.GendoWariai = row.KanouGendogaku;
    e.SinkokuSyurui = row.ShoukyakuSisanSyurui;
    e.HanbaikanrihiNum = row.HanbaikanrihiBunsi;
    e.HanbaikanrihiDen = row.HanbaikanrihiBunbo;
    e.SeizougenkaNum = row.SeizougenkaBunsi;
    e.SeizougenkaDen = row.SeizougenkaBunbo;
    e.EigyougaihiyouNum = row.EigyougaihiyouBunsi;
    e.EigyougaihiyouDen = row.EigyougaihiyouBunbo;
    e.SeibutuKubun = row.SeibutuKubun;
    e.HanbaikanrihiKarikatakanzyoukamokuCode = row.HanbaikanrihiCode;
    e.HanbaikanrihiKarikatakanzyoukamokuName = row.HanbaikanrihiName;
    e.SeizougenkaKarikatakanzyoukamokuCode = row.SeizougenkaCode;
    e.SeizougenkaKarikatakanzyoukamokuName = row.SeizougenkaName;
    e.EigyougaihiyouKarikatakanzyoukamokuCode = row.EigyougaihiyouCode;
    e.EigyougaihiyouKarikatakanzyoukamokuName = row.EigyougaihiyouName;
    e.KasikatakanzyoukamokuCode = row.KasikataCode;
    e.KasikatakanzyoukamokuName = row.KasikataName;
    return e;
}

// The mark is searched for anywhere in the code, so "##" matches and so does a longer code such as
// "##01".
bool IsIkkatuCode(const std::string& code) { return code.find(CQVSisanSyurui::kIkkatuCode) != std::string::npos; }

}  // namespace

CQVSisanSyurui::CQVSisanSyurui() {
    m_strTableName = "QvSisanSyurui";
    m_nNameLength = 20;
    m_nMinCodeLength = 2;
    m_nMaxCodeLength = 4;
}

// An exception leaving a destructor would end the program, so a failure while clearing is
// swallowed here.
CQVSisanSyurui::~CQVSisanSyurui() {
    try {
        ClearData();
    } catch (...) {
    }
}

// Changes just the bytes a to z, whatever the locale: "ab1" becomes "AB1", and digits stay as they
// are.
std::string CQVSisanSyurui::NormalizeCode(const std::string& code) {
    std::string upper = code;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The cast is not checked at run time; it holds because Insert and Read append SISANSYURUIDATA
// rows. The code is passed on as given, so callers that take typed codes go through StoredKey
// first.
SISANSYURUIDATA* CQVSisanSyurui::GetSisanSyuruiPtr(const std::string& code) {
    return static_cast<SISANSYURUIDATA*>(GetDataPtr(code));
}

SISANSYURUIDATA* CQVSisanSyurui::GetSisanSyuruiPtrFromNaibuCD(const std::string& naibuCode) {
    return static_cast<SISANSYURUIDATA*>(GetDataPtrFromNaibuCD(naibuCode));
}

SISANSYURUIDATA* CQVSisanSyurui::GetSisanSyuruiPtrFromIndex(int32_t index) {
    return static_cast<SISANSYURUIDATA*>(GetDataPtrFromIndex(index));
}

// Builds the lump-sum row that Read falls back on when neither the database nor memory has one.
std::unique_ptr<SISANSYURUIDATA> CQVSisanSyurui::MakeIkkatuRow() const {
    auto row = std::make_unique<SISANSYURUIDATA>();
    row->NaibuCode = kIkkatuCode;
    row->Code = kIkkatuCode;
    row->Name = "一括償却";
    row->BunriuKubun = 1;
    row->Shoukyakukubun = 1;
    row->HanbaikanrihiBunsi = row->HanbaikanrihiBunbo = kZeroRatio;
    row->SeizougenkaBunsi = row->SeizougenkaBunbo = kZeroRatio;
    row->EigyougaihiyouBunsi = row->EigyougaihiyouBunbo = kZeroRatio;
    // Needs Shoukyakukubun, set above, to pick the names: with 1 the accounts get the depreciation
    // names. It also clears the codes, so it has to run before the block that fills them in.
    SetUnsetAccounts(*row);
    // In this mode the four account codes are preset; the names stay as SetUnsetAccounts left
    // them.
    if (CZarnOEMInfo::GetOEMMode() == 2) {
        row->HanbaikanrihiCode = "528";
        row->SeizougenkaCode = "440";
        row->EigyougaihiyouCode = "611";
        row->KasikataCode = "169";
    }
    return row;
}

// ClearRireki reaches the lists through the rows, so it comes before the base class clears. The
// lump-sum row is held outside the table and has to be released separately.
void CQVSisanSyurui::ClearData() {
    QV_TRY
    ClearRireki();
    CQVCodeData::ClearData();
    m_pIkkatu.reset();
    QV_CATCH("ClearData")
}

// Returns 1 when a row was added and 0 when the upper-cased code is already there; in that case
// the existing row, name included, is left alone.
int32_t CQVSisanSyurui::Insert(const std::string& code, const std::string& name) {
    QV_TRY
    const std::string key = NormalizeCode(code);
    if (IsExist(key)) return 0;
    auto row = std::make_unique<SISANSYURUIDATA>();  // every field starts at zero or empty
    InitStruct(row.get());
    row->NaibuCode = AddNaibuCD();
    row->Code = key;
    row->Name = name;
    // Ownership passes to the table here, so row is null afterwards and its fields must be filled
    // before this call.
    AppendIndexed(std::move(row));
    return 1;
    QV_CATCH("Insert")
}

namespace {
// The key under which the table holds a code given by a caller: the
// upper-cased code, else the code as given (a stored lower-case code).
std::string StoredKey(CQVSisanSyurui& table, const std::string& code) {
    const std::string key = CQVSisanSyurui::NormalizeCode(code);
    // With "AB" stored, "ab" gives "AB"; with just "ab" stored, it gives "ab"; with neither, it
    // gives "AB", and the caller's lookup then finds nothing. Read does not normalize codes
    // itself, so a lower-case one can be in the table.
    return table.IsExist(key) || !table.IsExist(code) ? key : code;
}
}  // namespace

int32_t CQVSisanSyurui::Update(const std::string& oldCode, const std::string& newCode, const std::string& name) {
    QV_TRY
    CODEMASTERDATA* row = UpdateCode(StoredKey(*this, oldCode), NormalizeCode(newCode));
    // The name is set after the code change has succeeded, so a refused change returns 0 with the
    // old name still in place.
    if (!row) return 0;
    row->Name = name;
    return 1;
    QV_CATCH("Update")
}

int32_t CQVSisanSyurui::Delete(const std::string& code) {
    QV_TRY
    return RemoveRow(StoredKey(*this, code));
    QV_CATCH("Delete")
}

// Adds the stored rows to whatever the table holds, without calling ClearData; a caller wanting a
// fresh load has to clear first.
void CQVSisanSyurui::Read(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "資産種類情報を読込んでいます。");
    auto rs = tableio::SelectDataKey(db, m_strTableName, "ORDER BY DataCounter ASC");
    // Rows are gathered first: a failure leaves the table as it was.
    std::vector<std::unique_ptr<SISANSYURUIDATA>> rows;
    std::unique_ptr<SISANSYURUIDATA> ikkatu;
    while (!rs->IsEOF()) {
        auto row = std::make_unique<SISANSYURUIDATA>();
        InitStruct(row.get());
        tableio::ColumnReader reader(db, rs.get());
        sisansyurui::VisitMainColumns(reader, *row);
        // The mark in this one column decides for all four accounts. The test follows
        // VisitMainColumns because SetUnsetAccounts chooses names from the row's Shoukyakukubun.
        if (db.GetColumnString(rs.get(), "HanbaikanrihiCode") == "########") SetUnsetAccounts(*row);
        else sisansyurui::VisitAccountColumns(reader, *row);
        if (IsIkkatuCode(row->Code)) ikkatu = std::move(row);
        else rows.push_back(std::move(row));
        tableio::StepProgress(bar);
        rs->MoveNext();
    }
    rs.reset();
    // The code length is taken from the last regular row in DataCounter order; with no regular
    // rows the current length stays.
    if (!rows.empty()) SetCodeLength(CodeTextLength(rows.back()->Code));
    for (auto& row : rows) AppendRow(std::move(row));
    // A stored lump-sum row wins, then one already in memory, then a built one, so m_pIkkatu is
    // set once Read succeeds.
    if (ikkatu) m_pIkkatu = std::move(ikkatu);
    else if (!m_pIkkatu) m_pIkkatu = MakeIkkatuRow();
    // Rows went in through AppendRow, not AppendIndexed as in Insert, so the map is remade once
    // after the last row.
    RemakeMapTable();
    SortGaibuCode();
    QV_CATCH("Read")
}

void CQVSisanSyurui::Write(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "資産種類情報を保存しています。");
    std::vector<const SISANSYURUIDATA*> rows;
    // These are borrowed pointers; the table must not change until RewriteDataKey has returned.
    for (int32_t i = 0; i < GetDataCount(); ++i) rows.push_back(GetSisanSyuruiPtrFromIndex(i));
    // The lump-sum row goes last: with three regular rows numbered 0 to 2, it gets DataCounter 3.
    // Read recognizes it by its code, not by this position.
    if (m_pIkkatu) rows.push_back(m_pIkkatu.get());
    auto fill = [&](CZarnDBAResultSet* r, int32_t i) {
        db.SetColumnLong(r, "DataCounter", i);
        tableio::ColumnWriter writer(db, r);
        sisansyurui::VisitColumns(writer, *rows[static_cast<size_t>(i)]);
        db.SetColumnLong(r, "Y7DataKey", db.GetDataKey());
    };
    tableio::RewriteDataKey(db, m_strTableName, static_cast<int32_t>(rows.size()), fill, bar);
    QV_CATCH("Write")
}

void CQVSisanSyurui::CopyData(CZarnWndProcessingMsg* progress) {
    QV_TRY
    Write(progress);
    QV_CATCH("CopyData")
}

int32_t CQVSisanSyurui::RoadDefault(int32_t kind) {
    QV_TRY
    // The whole list is read before the table changes; a failed read is
    // passed on and neither the table nor the stored list is touched.
    SISANSYURUILIST list;
    {
        CQVRegist regist("DORVI", "Qv72", 0);
        regist.ReadSisanSyuruiList(kind, list);
    }
    // The length comes from the list and is set before any entry is inserted.
    SetCodeLength(list.Digit);
    for (const SISANSYURUIENTRY& entry : list.entries) {
        SISANSYURUIDATA* row = nullptr;
        if (IsIkkatuCode(entry.Code)) {
            // Unlike a regular row, an existing lump-sum row is replaced by a new one, name
            // included.
            auto ikkatu = std::make_unique<SISANSYURUIDATA>();
            InitStruct(ikkatu.get());
            ikkatu->NaibuCode = kIkkatuCode;
            ikkatu->Code = entry.Code;
            ikkatu->Name = entry.Name;
            m_pIkkatu = std::move(ikkatu);
            row = m_pIkkatu.get();
        } else {
            // A code the table already has keeps its row and name.
            Insert(entry.Code, entry.Name);
            // Insert may have stored the code upper-cased, so the row is looked up by its stored
            // key; GetSisanSyuruiPtr raises an error if there is none.
            row = GetSisanSyuruiPtr(StoredKey(*this, entry.Code));
        }
        // Runs for existing rows too: their code and name stay, but the other list fields
        // overwrite what they had.
        FromEntry(entry, *row);
    }
    SortGaibuCode();
    return list.Digit;
    QV_CATCH("RoadDefault")
}

void CQVSisanSyurui::SetDefault(int32_t kind) {
    QV_TRY
    if (GetDataCount() == 0 && !m_pIkkatu) throw MakeException("NOT EXIST SISANDATA");
    std::vector<SISANSYURUIENTRY> entries;
    for (int32_t i = 0; i < GetDataCount(); ++i) entries.push_back(ToEntry(*GetSisanSyuruiPtrFromIndex(i)));
    if (m_pIkkatu) entries.push_back(ToEntry(*m_pIkkatu));
    // One store write: a failure leaves the previous list.
    CQVRegist regist("DORVI", "Qv72", 0);
    // The code length is stored with the entries and comes back as list.Digit in RoadDefault.
    regist.WriteSisanSyuruiList(kind, entries, GetCodeLength());
    QV_CATCH("SetDefault")
}

// ---- Input history

SISANSYURUIDATA* CQVSisanSyurui::_fnRirekiRow(std::string& text, int32_t kind, const std::string& code) {
    if (kind < 0 || kind >= kRirekiKindCount) return nullptr;
    // Trims the caller's string through the reference, so callers then compare and store the
    // trimmed text.
    text = tableio::TrimRight(text);
    // GetSisanSyuruiPtr raises an error for an unknown code, so existence is tested first and null
    // is returned instead.
    if (text.empty() || !IsExist(code)) return nullptr;
    return GetSisanSyuruiPtr(code);
}

void CQVSisanSyurui::_fnAddRireki(std::string& text, int32_t kind, const std::string& code, bool front) {
    SISANSYURUIDATA* row = _fnRirekiRow(text, kind, code);
    // RirekiMap and RirekiArray hold the same texts: the first answers whether a text is listed,
    // the second keeps the order. Both must change together. A repeated text stops here and keeps
    // its old position.
    if (!row || !row->RirekiMap[kind].insert(text).second) return;
    auto& list = row->RirekiArray[kind];
    // From A, B, adding C at the front gives C, A, B; otherwise A, B, C.
    list.insert(front ? list.begin() : list.end(), text);
}

void CQVSisanSyurui::AddRireki(std::string text, int32_t kind, std::string code) {
    _fnAddRireki(text, kind, code, false);
}

void CQVSisanSyurui::InsertRireki(std::string text, int32_t kind, std::string code) {
    _fnAddRireki(text, kind, code, true);
}

int32_t CQVSisanSyurui::IsExistRireki(std::string text, int32_t kind, std::string code) {
    SISANSYURUIDATA* row = _fnRirekiRow(text, kind, code);
    return row && row->RirekiMap[kind].count(text) ? 1 : 0;
}

int32_t CQVSisanSyurui::GetRirekiIndex(std::string text, int32_t kind, std::string code) {
    SISANSYURUIDATA* row = _fnRirekiRow(text, kind, code);
    // Skips the linear search when the text is not listed.
    if (!row || !row->RirekiMap[kind].count(text)) return -1;
    const auto& list = row->RirekiArray[kind];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int32_t>(i);
    return -1;
}

std::vector<std::string>* CQVSisanSyurui::GetRirekiArray(int32_t kind, std::string code) {
    if (kind < 0 || kind >= kRirekiKindCount || !IsExist(code)) return nullptr;
    // Points into the row itself, so it is valid only while the row exists; editing the list
    // through it would bypass RirekiMap.
    return &GetSisanSyuruiPtr(code)->RirekiArray[kind];
}

void CQVSisanSyurui::ClearRireki() {
    for (int32_t i = 0; i < GetDataCount(); ++i) {
        SISANSYURUIDATA* row = GetSisanSyuruiPtrFromIndex(i);
        for (int k = 0; k < kRirekiKindCount; ++k) {
            row->RirekiMap[k].clear();
            row->RirekiArray[k].clear();
        }
    }
}
