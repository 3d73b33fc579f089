// The two default asset-type lists of the product settings: their stored
// layout, the factory content and the operations that keep them.
#include "foundation/QVRegist.h"

#include <cstdio>

#include "platform/settings/HultRegKey.h"
#include "platform/settings/ZarnInstInf.h"

using E = SISANSYURUIENTRY;

// Holds the factory content of the two asset-type lists and the operations that read, write,
// extend and restore them. One field table maps each stored value name to a member of the entry,
// and both reading and writing walk it, so the two agree on the layout. A list lives under its key
// as numbered entries plus a header whose Number says how many of them count. Each operation that
// changes a list opens an update; they nest, so a restore or a full replacement groups the smaller
// steps it calls.
const std::array<SISANSYURUIFIELD, kSisanSyuruiFieldCount>& SisanSyuruiFields() {
    // Each row sets exactly one of the two member pointers, and the other being null tells readers
    // and writers the type. The order matters: _RepairSisanSyurui expects the eight account texts
    // at indexes 16 to 23. A row left out would leave a last element with a null name.
    static const std::array<SISANSYURUIFIELD, kSisanSyuruiFieldCount> fields = {{
        {"Code", nullptr, &E::Code},
        {"Name", nullptr, &E::Name},
        {"SisanBunruiKubun", &E::SisanBunruiKubun, nullptr},
        {kSyoukyakuKubunValueName, &E::SyoukyakuKubun, nullptr},
        {"SyoukyakuHouhou", &E::SyoukyakuHouhou, nullptr},
        {"JokyakuHouhou", &E::JokyakuHouhou, nullptr},
        {"ZanzonWariai", &E::ZanzonWariai, nullptr},
        {"GendoWariai", &E::GendoWariai, nullptr},
        {"SinkokuSyurui", &E::SinkokuSyurui, nullptr},
        {"HanbaikanrihiNum", nullptr, &E::HanbaikanrihiNum},
        {"HanbaikanrihiDen", nullptr, &E::HanbaikanrihiDen},
        {"SeizougenkaNum", nullptr, &E::SeizougenkaNum},
        {"SeizougenkaDen", nullptr, &E::SeizougenkaDen},
        {"EigyougaihiyouNum", nullptr, &E::EigyougaihiyouNum},
        {"EigyougaihiyouDen", nullptr, &E::EigyougaihiyouDen},
        {"SeibutuKubun", &E::SeibutuKubun, nullptr},
        {"HanbaikanrihiKarikatakanzyoukamokuCode", nullptr, &E::HanbaikanrihiKarikatakanzyoukamokuCode},
        {"HanbaikanrihiKarikatakanzyoukamokuName", nullptr, &E::HanbaikanrihiKarikatakanzyoukamokuName},
        {"SeizougenkaKarikatakanzyoukamokuCode", nullptr, &E::SeizougenkaKarikatakanzyoukamokuCode},
        {"SeizougenkaKarikatakanzyoukamokuName", nullptr, &E::SeizougenkaKarikatakanzyoukamokuName},
        {"EigyougaihiyouKarikatakanzyoukamokuCode", nullptr, &E::EigyougaihiyouKarikatakanzyoukamokuCode},
        {"EigyougaihiyouKarikatakanzyoukamokuName", nullptr, &E::EigyougaihiyouKarikatakanzyoukamokuName},
        {"KasikatakanzyoukamokuCode", nullptr, &E::KasikatakanzyoukamokuCode},
        {"KasikatakanzyoukamokuName", nullptr, &E::KasikatakanzyoukamokuName},
    }};
    return fields;
}

// Sets all eight account members whatever they held before, so an entry can be switched between
// the two cases.
void SetSisanSyuruiAccounts(SISANSYURUIENTRY& e, bool depreciable, int oemMode) {
    // Codes need both conditions, names only the first: a depreciable entry outside OEM mode 2
    // gets the account names with empty codes.
    const bool codes = depreciable && oemMode == 2;
    e.HanbaikanrihiKarikatakanzyoukamokuCode = codes ? "528" : "";
    e.SeizougenkaKarikatakanzyoukamokuCode = codes ? "440" : "";
    e.EigyougaihiyouKarikatakanzyoukamokuCode = codes ? "611" : "";
    e.KasikatakanzyoukamokuCode = codes ? "169" : "";
    const char* debit = depreciable ? "減価償却費" : "";
    e.HanbaikanrihiKarikatakanzyoukamokuName = debit;
    e.SeizougenkaKarikatakanzyoukamokuName = debit;
    e.EigyougaihiyouKarikatakanzyoukamokuName = debit;
    e.KasikatakanzyoukamokuName = depreciable ? "減価償却累計額" : "";
}

namespace {

// One factory entry in short form; SisanSyuruiFactoryEntry expands it to the 24 stored values.
struct FactoryRow {
    const char* code;
    const char* name;
    int32_t bunrui, syoukyakuKubun;
    // Index 0 is for kind 1 and index 1 for kind 2, here and in the next pair.
    int32_t houhou[2];   // corporations, individuals
    int32_t jokyaku[2];  // corporations, individuals
    int32_t zanzon, gendo, sinkoku, seibutu;
    // True gives the three shares 100/100, 0/100 and 0/100; false makes all numerators and
    // denominators zero.
    bool standardShares;
    bool accounts;  // the accounts of depreciation, else all empty
};

// The row order is the stored order: row 0 becomes entry 1. The length of the first row's code
// also becomes the list's Digit, so the codes should stay equally long.
const FactoryRow kFactory[kSisanSyuruiFactoryCount] = {
    {"00", "建物", 1, 1, {2, 2}, {1, 2}, 10, 5, 0, 0, true, true},
    {"10", "建物附属設備", 1, 1, {1, 2}, {1, 2}, 10, 5, 1, 0, true, true},
    {"20", "構築物", 1, 1, {1, 2}, {1, 2}, 10, 5, 1, 0, true, true},
    {"30", "船舶", 1, 1, {1, 2}, {1, 2}, 10, 5, 3, 0, true, true},
    {"40", "航空機", 1, 1, {1, 2}, {1, 2}, 10, 5, 4, 0, true, true},
    {"50", "車両運搬具", 1, 1, {1, 2}, {1, 2}, 10, 5, 0, 0, true, true},
    {"60", "工具", 1, 1, {1, 2}, {1, 2}, 10, 5, 6, 0, true, true},
    {"70", "器具備品", 1, 1, {1, 2}, {1, 2}, 10, 5, 6, 0, true, true},
    {"80", "機械装置", 1, 1, {1, 2}, {1, 2}, 10, 5, 2, 0, true, true},
    {"90", "生物", 1, 1, {2, 2}, {1, 1}, 10, 10, 0, 1, true, true},
    {"A0", "無形固定資産", 2, 1, {2, 2}, {1, 2}, 0, 0, 0, 0, true, true},
    {"B0", "繰延資産", 4, 1, {3, 3}, {1, 2}, 0, 0, 0, 0, true, true},
    {"C0", "土地", 1, 2, {0, 0}, {0, 0}, 0, 0, 0, 0, false, false},
    {"D0", "非償却資産", 1, 2, {0, 0}, {0, 0}, 0, 0, 0, 0, false, false},
    {"##", "一括償却", 1, 1, {0, 0}, {0, 0}, 0, 0, 0, 0, false, true},
};
// Both indexes point into kFactory by position and must follow when a row is inserted or moved.
constexpr int kLivingThingsIndex = 9;  // "90" 生物
constexpr int kLumpSumIndex = 14;      // "##" 一括償却

// Any kind other than 1 selects the list of individuals; methods that must refuse other kinds test
// that themselves.
std::string ListKey(int kind) { return kind == 1 ? kSisanSyuruiHoujinKey : kSisanSyuruiKojinKey; }

// Positions start at 1 and are padded to four digits: position 12 of the corporate list is
// "Environment\SisanSyurui\Houjin\#0012".
std::string EntryKey(const std::string& listKey, int32_t position) {
    char name[16];
    std::snprintf(name, sizeof name, "\\#%04d", static_cast<int>(position));
    return listKey + name;
}

}  // namespace

// The index is not checked, so callers must keep it between 0 and 14.
SISANSYURUIENTRY SisanSyuruiFactoryEntry(int kind, int index, int oemMode) {
    const FactoryRow& r = kFactory[index];
    const int k = kind == 1 ? 0 : 1;
    SISANSYURUIENTRY e;
    e.Code = r.code;
    e.Name = r.name;
    e.SisanBunruiKubun = r.bunrui;
    e.SyoukyakuKubun = r.syoukyakuKubun;
    e.SyoukyakuHouhou = r.houhou[k];
    e.JokyakuHouhou = r.jokyaku[k];
    e.ZanzonWariai = r.zanzon;
    e.GendoWariai = r.gendo;
    e.SinkokuSyurui = r.sinkoku;
    // The shares are stored as text in this fixed-width form, not as numbers.
    const char* const hundred = "000100.00";
    const char* const zero = "000000.00";
    e.HanbaikanrihiNum = r.standardShares ? hundred : zero;
    e.HanbaikanrihiDen = r.standardShares ? hundred : zero;
    e.SeizougenkaNum = zero;
    e.SeizougenkaDen = r.standardShares ? hundred : zero;
    e.EigyougaihiyouNum = zero;
    e.EigyougaihiyouDen = r.standardShares ? hundred : zero;
    e.SeibutuKubun = r.seibutu;
    SetSisanSyuruiAccounts(e, r.accounts, oemMode);
    return e;
}

// With overwrite every value is replaced; without it only the missing ones are created, so values
// already under the key survive.
void CQVRegist::_WriteSisanSyuruiEntry(const std::string& entryKey, const SISANSYURUIENTRY& entry,
                                       bool overwrite) {
    for (const auto& f : SisanSyuruiFields()) {
        if (f.number) {
            if (overwrite) SetValue(entryKey, entry.*f.number, f.name);
            else _CheckCreateValue(entryKey, entry.*f.number, f.name);
        } else {
            if (overwrite) SetValue(entryKey, entry.*f.text, f.name);
            else _CheckCreateValue(entryKey, entry.*f.text, f.name);
        }
    }
}

// Does not clear the list first: values already stored in entries 1 to 15 stay. Callers that want
// the pure factory list call DeleteSisanSyurui before it. Kinds other than 1 and 2 change nothing.
void CQVRegist::OriginalDefault(int kind) {
    QV_TRY
    if (kind != 1 && kind != 2) return;
    const std::string listKey = ListKey(kind);
    CUpdateScope update(*this);
    for (int i = 0; i < kSisanSyuruiFactoryCount; ++i)
        _WriteSisanSyuruiEntry(EntryKey(listKey, i + 1),
                               SisanSyuruiFactoryEntry(kind, i, CZarnOEMInfo::GetOEMMode()), false);
    // Number is set outright, so entries a longer list had beyond 15 no longer count.
    SetValue(listKey, kSisanSyuruiFactoryCount, "Number");
    // Taken from the first factory code: "00" gives 2.
    SetValue(listKey, static_cast<int32_t>(std::string(kFactory[0].code).size()), "Digit");
    update.Commit();
    QV_CATCH("OriginalDefault")
}

// Deletes through the second store object, which works from HKEY_LOCAL_MACHINE and therefore needs
// the full path from the root key down, not one relative to the product key.
void CQVRegist::DeleteSisanSyurui(int kind) {
    QV_TRY
    std::string base = CZarnOEMInfo::GetRegRootKey() + "\\" + m_strSystemCode + "\\" +
                       m_strProgramCode + "\\Environment\\SisanSyurui" +
                       (kind == 1 ? "\\Houjin" : "\\Kojin");
    CUpdateScope update(*this);
    // Every possible entry: a missing one is simply passed over.
    for (int32_t i = 1; i <= 9999; ++i)
        m_pHultRegKey->DeleteKey(HKEY_LOCAL_MACHINE, EntryKey(base, i), 1);
    // Only Number is reset; Digit and KeyAddState keep their values until another step writes
    // them.
    SetValue(ListKey(kind), 0, "Number");
    update.Commit();
    QV_CATCH("DeleteSisanSyurui")
}

// Adds one factory entry behind the last: with Number 10 it writes entry 11 and sets Number to 11.
// KeyAddState becomes the given state plus one, so the caller passes the state before the
// addition.
void CQVRegist::_AppendSisanSyurui(int kind, int addState, int factoryIndex, bool overwrite) {
    const std::string listKey = ListKey(kind);
    CUpdateScope update(*this);
    int32_t number = 0;
    GetValue(listKey, number, "Number");
    const int32_t n = number + 1;
    _WriteSisanSyuruiEntry(EntryKey(listKey, n),
                           SisanSyuruiFactoryEntry(kind, factoryIndex, CZarnOEMInfo::GetOEMMode()),
                           overwrite);
    SetValue(listKey, n, "Number");
    SetValue(listKey, addState + 1, "KeyAddState");
    update.Commit();
}

// Appends the "90" entry. It fills only missing values, so anything already stored under the new
// position is kept.
void CQVRegist::SisanSyuruiAdd(int kind, int addState) {
    QV_TRY
    if (kind != 1 && kind != 2) return;
    _AppendSisanSyurui(kind, addState, kLivingThingsIndex, false);
    QV_CATCH("SisanSyuruiAdd")
}

// Appends the "##" entry and overwrites whatever is stored at that position. Callers here pass
// state 1, which records state 2.
void CQVRegist::SisanSyuruiAdd2(int kind, int addState) {
    QV_TRY
    if (kind != 1 && kind != 2) return;
    _AppendSisanSyurui(kind, addState, kLumpSumIndex, true);
    QV_CATCH("SisanSyuruiAdd2")
}

// Compares whole codes over entries 1 to Number and stops at the first match. An empty list
// answers 0, and an entry without a code reads as the empty text.
int CQVRegist::_IsExistSisanSyuruiCode(int kind, const std::string& code) {
    const std::string listKey = ListKey(kind);
    int32_t number = 0;
    GetValue(listKey, number, "Number");
    for (int32_t i = 1; i <= number; ++i) {
        std::string entryCode;
        GetValue(EntryKey(listKey, i), entryCode, "Code");
        if (entryCode == code) return 1;
    }
    return 0;
}

// The two steps open updates of their own; the outer one joins them, so a failure while writing
// the factory list does not commit the emptied one.
void CQVRegist::RestoreSisanSyurui(int kind) {
    QV_TRY
    CUpdateScope update(*this);
    DeleteSisanSyurui(kind);
    OriginalDefault(kind);
    update.Commit();
    QV_CATCH("RestoreSisanSyurui")
}

void CQVRegist::ReadSisanSyuruiList(int kind, SISANSYURUILIST& list) {
    QV_TRY
    const std::string listKey = ListKey(kind);
    // Filled locally and moved to the caller only at the end; a read that raises half-way leaves
    // the caller's list as it was.
    SISANSYURUILIST read;
    GetValue(listKey, read.Number, "Number");
    GetValue(listKey, read.Digit, "Digit");
    GetValue(listKey, read.KeyAddState, "KeyAddState");
    for (int32_t i = 1; i <= read.Number; ++i) {
        const std::string entryKey = EntryKey(listKey, i);
        // The reference is used only until the next emplace_back, which may move the entries.
        SISANSYURUIENTRY& e = read.entries.emplace_back();
        for (const auto& f : SisanSyuruiFields()) {
            if (f.number) GetValue(entryKey, e.*f.number, f.name);
            else GetValue(entryKey, e.*f.text, f.name);
        }
    }
    list = std::move(read);
    QV_CATCH("ReadSisanSyuruiList")
}

void CQVRegist::WriteSisanSyuruiList(int kind, const std::vector<SISANSYURUIENTRY>& entries,
                                     int32_t digit) {
    QV_TRY
    const int k = kind == 1 ? 1 : 2;
    const std::string listKey = ListKey(k);
    CUpdateScope update(*this);
    DeleteSisanSyurui(k);
    bool lumpSum = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        _WriteSisanSyuruiEntry(EntryKey(listKey, static_cast<int32_t>(i + 1)), entries[i], true);
        // Looks for "##" anywhere in the code, so a longer code such as "0##" counts too.
        if (entries[i].Code.find("##") != std::string::npos) lumpSum = true;
    }
    // Must be written before the lump-sum entry, whose position is read from Number: three given
    // entries put it at position 4 and leave Number at 4.
    SetValue(listKey, static_cast<int32_t>(entries.size()), "Number");
    SetValue(listKey, digit, "Digit");
    // This also sets KeyAddState to 2, so a later settings check appends nothing more. When the
    // entries bring their own "##", KeyAddState stays as it was.
    if (!lumpSum) SisanSyuruiAdd2(k, 1);
    update.Commit();
    QV_CATCH("WriteSisanSyuruiList")
}
