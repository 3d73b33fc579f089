// The row builder base: the rebuild drivers, the row tables and totals maps
// with their ownership, the page count and the two shared asset filters.
#include "schedule16/QVBeppyou.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>

#include "calc/LedgerCalcs.h"
#include "calc/SisanCalc.h"
#include "dataset/IkkatuData.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "platform/base/System.h"
#include "platform/text/Sjis.h"

// Under the address sanitizer a freed row is marked, so that a read of it is
// caught as one of a row freed to the heap would be.
#if defined(__SANITIZE_ADDRESS__)
#define QV_ROWS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ROWS_CHECKED 1
#endif
#endif
#ifdef QV_ROWS_CHECKED
#include <sanitizer/asan_interface.h>
#define QV_ROW_FREED(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QV_ROW_MADE(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QV_ROW_FREED(p, n) ((void)(p), (void)(n))
#define QV_ROW_MADE(p, n) ((void)(p), (void)(n))
#endif

namespace {

// A form's rows are made by the ten thousand and freed together once its
// lines are made. Taken from the heap one by one they would leave holes
// that the later, smaller forms and the writer do not fill, and the process
// would keep the resident size of its largest form's rows to the end. In
// blocks large enough for the C library to map them apart, a block goes back
// to the system as soon as its last row is freed. Rows are laid end to end
// in the open block; a block's space is not reused until it is empty.
class ROWBLOCKS {
public:
    void* Allocate(std::size_t size) {
        const std::size_t need = kHead + (size + kAlign - 1) / kAlign * kAlign;
        if (need > kLargest) {
            char* own = static_cast<char*>(::operator new(need));
            *reinterpret_cast<BLOCK**>(own) = nullptr;
            return own + kHead;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_open || m_open->used + need > kBlockSize) Open();
        char* at = reinterpret_cast<char*>(m_open) + m_open->used;
        m_open->used += need;
        ++m_open->live;
        QV_ROW_MADE(at, need);
        *reinterpret_cast<BLOCK**>(at) = m_open;
        return at + kHead;
    }

    void Free(void* row, std::size_t size) noexcept {
        char* at = static_cast<char*>(row) - kHead;
        BLOCK* block = *reinterpret_cast<BLOCK**>(at);
        if (!block) {
            ::operator delete(at);
            return;
        }
        QV_ROW_FREED(row, size);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--block->live > 0) return;
        if (block == m_open) {
            block->used = kFirst;
        } else {
            ::operator delete(block);
        }
    }

private:
    struct BLOCK {
        std::size_t used;  // from the block's start
        std::size_t live;  // rows not yet freed
    };
    static constexpr std::size_t kAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr std::size_t kHead = kAlign;  // each row's block, before the row
    static constexpr std::size_t kFirst = (sizeof(BLOCK) + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kBlockSize = 2 * platform::kMappedApart;
    static constexpr std::size_t kLargest = kBlockSize / 8;
    static_assert(sizeof(BLOCK*) <= kHead);

    // The open block is full: a new one takes its place. The old one goes
    // when its last row does (it has rows: an empty open block has room).
    void Open() {
        auto* block = static_cast<BLOCK*>(::operator new(kBlockSize));
        block->used = kFirst;
        block->live = 0;
        BLOCK* full = m_open;
        m_open = block;
        if (full && full->live == 0) ::operator delete(full);
    }

    std::mutex m_mutex;
    BLOCK* m_open = nullptr;
};

// Never destroyed: rows may be freed by the destructors of other statics.
ROWBLOCKS& RowBlocks() {
    static ROWBLOCKS* blocks = new ROWBLOCKS;
    return *blocks;
}

}  // namespace

void* BEPPYOU_MEISAI::operator new(std::size_t size) { return RowBlocks().Allocate(size); }

void BEPPYOU_MEISAI::operator delete(void* row, std::size_t size) noexcept {
    if (row) RowBlocks().Free(row, size);
}

CQVBeppyou::CQVBeppyou(int32_t formCode, int32_t tables, int32_t pageRows)
    : m_nTableCount(tables), m_nPageRows(pageRows), m_nFormCode(formCode) {}

CQVBeppyou::~CQVBeppyou() { CQVBeppyou::ClearData(); }

CQVData& CQVBeppyou::Data() const {
    if (!m_pData) throw MakeException("CQVDATA NULL POINTER");
    return *m_pData;
}

CQVHoujinzei& CQVBeppyou::Houjinzei() const {
    CQVHoujinzei* houjinzei = Data().GetHoujinzei();
    if (!houjinzei) throw MakeException("CQVHOUJINZEI NULL POINTER");
    return *houjinzei;
}

HOUJINZEI_JOUKEN& CQVBeppyou::Jouken() const { return *Houjinzei().GetJouken(); }

BEPINFO_JOUKEN& CQVBeppyou::BepInfo() const {
    BEPINFO_JOUKEN* block = Houjinzei().GetBepInfoJouken(m_nFormCode);
    if (!block) throw MakeException("BEPPYOU_KUBUN ERROR");
    return *block;
}

KANYOSAKIDATA& CQVBeppyou::Profile() const {
    CQVKanyosaki* kanyosaki = Data().GetKanyosaki();
    if (!kanyosaki) throw MakeException("CQVKANYOSAKI NULL POINTER");
    return *kanyosaki->GetKanyosakiData();
}

void CQVBeppyou::SetUpSisanCalc(CSisanCalc& calc) const {
    const KANYOSAKIDATA& profile = Profile();
    calc.SetData(MakeCalcContext(Data()));
    calc.SetJigyounendoData(profile.JigyonendoFrom, profile.JigyonendoTo, profile.SeturituYMD, profile.CyuukannYMD);
    calc.SetKeisanJouken(KeisanSiteibi(), profile.CyukanCalcKubun, Jouken().CalcKessannKubun);
}

void CQVBeppyou::CheckTable(int32_t table) const {
    if (table < 0 || table > 1) throw MakeException("INDEX ERROR[ ARRAY SIZE OVER ]");
}

void CQVBeppyou::CheckIndex(int32_t index, int32_t table, bool end) const {
    CheckTable(table);
    const auto size = static_cast<int32_t>(m_Meisai[table].size());
    if (index < 0 || index > size || (index == size && !end)) throw MakeException("INDEX ERROR[ ARRAY SIZE OVER ]");
}

MEISAITABLE& CQVBeppyou::Table(int32_t table) {
    CheckTable(table);
    return m_Meisai[table];
}

void CQVBeppyou::SortRows(int32_t table, const std::function<std::string(const BEPPYOU_MEISAI&)>& keyOf) {
    MEISAITABLE& rows = Table(table);
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (BEPPYOU_MEISAI* row : rows) {
        std::string key = keyOf(*row);
        // Plain ASCII is its own table order: no conversion, no copy.
        const bool ascii = std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        keys.push_back(ascii ? std::move(key) : sjis::SortKey(key));
    }
    // The sort moves the rows' places, not their keys.
    std::vector<uint32_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    const MEISAITABLE before = rows;
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = before[order[i]];
}

std::string CQVBeppyou::SortKeyOf(const BEPPYOU_MEISAI&) const { return {}; }

void CQVBeppyou::SortMeisaihyou(int32_t table) {
    QV_TRY
    SortRows(table, [this](const BEPPYOU_MEISAI& row) { return SortKeyOf(row); });
    QV_CATCH("SortMeisaihyou")
}

std::string CQVBeppyou::_fnMakeSortKey(int32_t index) {
    QV_TRY
    CheckIndex(index, 0, false);
    return SortKeyOf(*m_Meisai[0][index]);
    QV_CATCH("_fnMakeSortKey")
}

int32_t CQVBeppyou::_fnSortCompara(int32_t a, int32_t b) {
    QV_TRY
    return sjis::Compare(_fnMakeSortKey(a), _fnMakeSortKey(b)) > 0 ? 1 : 0;
    QV_CATCH("_fnSortCompara")
}

const MEISAITABLE& CQVBeppyou::GetMeisaihyou(int32_t table) const {
    QV_TRY
    CheckTable(table);
    return m_Meisai[table];
    QV_CATCH("GetMeisaihyou")
}

const std::map<std::string, std::unique_ptr<BEPPYOU_MEISAI>>& CQVBeppyou::GoukeiMap(int32_t table) const {
    CheckTable(table);
    return m_Goukei[table];
}

BEPPYOU_MEISAI* CQVBeppyou::FindGoukei(int32_t table, const std::string& key) const {
    const auto& map = GoukeiMap(table);
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

BEPPYOU_MEISAI* CQVBeppyou::GoukeiRow(int32_t table, const std::string& key) {
    CheckTable(table);
    auto& slot = m_Goukei[table][key];
    if (!slot) {
        slot = NewRow();
        slot->MeisaiKubun = MEISAI_GOUKEI;
    }
    return slot.get();
}

void CQVBeppyou::ReCalcData() {
    QV_TRY
    SetKeisanSiteibi();
    if (GetOutPutCase() == 1) {
        MakeGoukeiHyouData();
    } else {
        MakeMeisaihyouData();
    }
    QV_CATCH("ReCalcData")
}

void CQVBeppyou::MakeMeisaihyouData() {
    QV_TRY
    Build(false);
    QV_CATCH("MakeMeisaihyouData")
}

void CQVBeppyou::MakeGoukeiHyouData() {
    QV_TRY
    Build(true);
    QV_CATCH("MakeGoukeiHyouData")
}

void CQVBeppyou::Build(bool totalsOnly) {
    ClearData();
    DataCopy();
    ReCalcItem();
    for (int32_t t = 0; t < m_nTableCount; ++t) {
        KeepUsedRows(t);
        SortMeisaihyou(t);
        AddGoukeiMap(t);
        InsertMeisaiGoukei(t);
        if (totalsOnly) {
            AjustGoukeihyou(t);
        } else {
            AjustMeisaihyou(t);
        }
    }
}

void CQVBeppyou::KeepUsedRows(int32_t table) {
    // Backwards, so that the rows not yet visited keep their indexes.
    for (auto j = static_cast<int32_t>(m_Meisai[table].size()) - 1; j >= 0; --j) {
        BEPPYOU_MEISAI* row = m_Meisai[table][j];
        if (MeisaihyouUsedCheck(row, table) == 1) {
            AddMeisaihyou(row, table);
        } else {
            DeleteItem(j, table);
        }
    }
}

int32_t CQVBeppyou::GetTotalPage() {
    QV_TRY
    const auto a = static_cast<int32_t>(m_Meisai[0].size()) / m_nPageRows;
    const auto b = static_cast<int32_t>(m_Meisai[1].size()) / m_nPageRows;
    return a > b ? a : b;
    QV_CATCH("GetTotalPage")
}

// Cannot fail: the destructor runs it.
void CQVBeppyou::ClearData() {
    for (auto& table : m_Meisai) table.clear();
    m_Rows.clear();
    for (auto& map : m_Goukei) map.clear();
}

void CQVBeppyou::ReleaseRow(BEPPYOU_MEISAI* row) noexcept {
    const std::size_t slot = row ? row->m_Slot.Index : BEPPYOU_MEISAI::OWNERSLOT::kNone;
    if (slot < m_Rows.size()) m_Rows[slot].reset();
}

BEPPYOU_MEISAI* CQVBeppyou::Keep(std::unique_ptr<BEPPYOU_MEISAI> row) {
    if (!row) throw MakeException("BEPPYOU_MEISAI NULL POINTER");
    row->m_Slot.Index = m_Rows.size();
    m_Rows.push_back(std::move(row));
    return m_Rows.back().get();
}

void CQVBeppyou::Free(BEPPYOU_MEISAI* row) {
    const std::size_t slot = row->m_Slot.Index;
    if (slot == BEPPYOU_MEISAI::OWNERSLOT::kNone) return;
    if (slot != m_Rows.size() - 1) {
        std::swap(m_Rows[slot], m_Rows.back());
        m_Rows[slot]->m_Slot.Index = slot;
    }
    m_Rows.pop_back();
}

BEPPYOU_MEISAI* CQVBeppyou::NewBlank() {
    std::unique_ptr<BEPPYOU_MEISAI> row = NewRow();
    row->MeisaiKubun = MEISAI_BLANK;
    return Keep(std::move(row));
}

BEPPYOU_MEISAI* CQVBeppyou::Adopt(int32_t table, std::unique_ptr<BEPPYOU_MEISAI> row) {
    CheckTable(table);
    BEPPYOU_MEISAI* kept = Keep(std::move(row));
    m_Meisai[table].push_back(kept);
    return kept;
}

void CQVBeppyou::DeleteItem(int32_t index, int32_t table) {
    QV_TRY
    CheckIndex(index, table, false);
    BEPPYOU_MEISAI* row = m_Meisai[table][index];
    m_Meisai[table].erase(m_Meisai[table].begin() + index);
    Free(row);
    QV_CATCH("DeleteItem")
}

int32_t CQVBeppyou::GetOutPutCase() {
    QV_TRY
    return BepInfo().OutputCase;
    QV_CATCH("GetOutPutCase")
}

void CQVBeppyou::InsertSpace(int32_t count, int32_t index, int32_t table) {
    QV_TRY
    CheckIndex(index, table, true);
    for (int32_t n = 0; n < count; ++n) m_Meisai[table].insert(m_Meisai[table].begin() + index, NewBlank());
    QV_CATCH("InsertSpace")
}

void CQVBeppyou::AddSpace(int32_t count, int32_t table) {
    QV_TRY
    CheckTable(table);
    for (int32_t n = 0; n < count; ++n) m_Meisai[table].push_back(NewBlank());
    QV_CATCH("AddSpace")
}

int32_t CQVBeppyou::ComUsedCheck(const SISANDATA* record) {
    QV_TRY
    if (!record) throw MakeException("SISANDATA NULL POINTER");
    if (record->SyutokuNengappi.YMD > KeisanSiteibi()) return 0;
    if (record->SihontekiSisyutuKubun == 2) return 0;
    if (record->ZenkiJyokyakuKubun == 1) return 0;
    if (record->Shoukyakukubun != 1) return 0;
    if (record->YuushiUmn == 1 && record->YuushiJyokyaku.YMD < Profile().JigyonendoFrom.YMD) return 0;
    return 1;
    QV_CATCH("ComUsedCheck")
}

int32_t CQVBeppyou::ComUsedCheckIkkatu(const IKKATUGOUKEIDATA* row) {
    QV_TRY
    if (!row) throw MakeException("IKKATUGOUKEI NULL POINTER");
    const KANYOSAKIDATA& profile = Profile();
    double amount = row->KisyuMisannyugaku;
    if (row->NendoTo.YMD == profile.JigyonendoTo.YMD && row->KisyuchoubokakakuInputKubun == 0) {
        // The group of this year: its business-use cost under method 1.
        amount = row->ShoukyakuHousiki == 1 ? row->JigyouSyutokukakakuGoukei : row->SyutokukakakuGoukei;
    }
    return amount > 0 || row->Zenkikurikosi > 0 ? 1 : 0;
    QV_CATCH("ComUsedCheckIkkatu")
}
