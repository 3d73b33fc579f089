// The input history: the standard units, the texts of the ledgers, and the lists per asset type.
#include "dataset/QVRireki.h"

#include <utility>

#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/TableIO.h"

namespace {

// Added one by one to the front, so the list reads them backwards.
const char* const kStandardUnits[] = {"口", "株", "a", "ha", "㎡", "組", "式", "基", "隻", "本", "頭", "台", "点", "個"};

bool IsKind(int32_t kind) { return kind >= 0 && kind < CQVRireki::kKindCount; }

std::string TypeCode(const SISANSYURUIDATA* type) { return type ? type->Code : std::string(); }

}  // namespace

// With an empty code the answer is false for every kind, so lookups for a row without an asset
// type fall back on the category's own list.
bool CQVRireki::_fnPerType(int32_t kind, const std::string& code) const {
    return !code.empty() && (kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 6);
}

// Set and list of a category must be emptied together: the set alone decides whether a text is
// new, so a text left there would never enter the list again. The lists held by the asset-type
// master are not touched here.
void CQVRireki::_fnClear() {
    for (int k = 0; k < kKindCount; ++k) {
        m_Map[k].clear();
        m_Array[k].clear();
    }
}

void CQVRireki::AddRireki(std::string text, int32_t kind, const std::string& code) {
    if (!IsKind(kind)) return;
    text = tableio::TrimRight(text);
    if (text.empty()) return;
    // Comes before the category's duplicate test: a text already known there through another asset
    // type must still reach the list of this one.
    if (_fnPerType(kind, code) && m_pSisanSyurui) m_pSisanSyurui->InsertRireki(text, kind, code);
    if (!m_Map[kind].insert(text).second) return;
    m_Array[kind].insert(m_Array[kind].begin(), text);
}

// For a category the caller gets the live list, not a copy; a later AddRireki or MakeInitData
// changes it and can invalidate iterators into it.
const std::vector<std::string>* CQVRireki::GetRirekiArray(int32_t kind, const std::string& code) {
    if (!IsKind(kind)) return nullptr;
    if (_fnPerType(kind, code) && m_pSisanSyurui && m_pSisanSyurui->IsExist(code))
        return m_pSisanSyurui->GetRirekiArray(kind, code);
    return &m_Array[kind];
}

int32_t CQVRireki::GetRirekiIndex(std::string text, int32_t kind, const std::string& code) {
    if (!IsKind(kind)) return -1;
    text = tableio::TrimRight(text);
    if (text.empty()) return -1;
    if (_fnPerType(kind, code)) return m_pSisanSyurui ? m_pSisanSyurui->GetRirekiIndex(text, kind, code) : -1;
    // The set only knows whether a text occurs, so the position has to be searched from the front
    // of the list.
    const auto& list = m_Array[kind];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int32_t>(i);
    return -1;
}

int32_t CQVRireki::IsExistRireki(std::string text, int32_t kind, const std::string& code) {
    if (!IsKind(kind)) return 0;
    text = tableio::TrimRight(text);
    if (text.empty()) return 0;
    if (_fnPerType(kind, code)) return m_pSisanSyurui ? m_pSisanSyurui->IsExistRireki(text, kind, code) : 0;
    return m_Map[kind].count(text) ? 1 : 0;
}

std::size_t CQVRireki::LongestBucket(int32_t kind) const {
    return IsKind(kind) ? platform::LongestBucket(m_Map[kind]) : 0;
}

// Unlike AddRireki this appends, so texts from the ledgers stand in the order in which the rows
// first bring them.
void CQVRireki::_fnTake(const std::string& raw, int32_t kind, const std::string& code) {
    const std::string text = tableio::TrimRight(raw);
    if (text.empty()) return;
    if (m_Map[kind].insert(text).second) m_Array[kind].push_back(text);
    // The type's list takes a text only once: no need to ask it first.
    if (kind != 3 && kind != kTanniKind && m_pSisanSyurui) m_pSisanSyurui->AddRireki(text, kind, code);
}

void CQVRireki::MakeInitData() {
    QV_TRY
    _fnClear();
    // Runs before the ledgers are read, so the standard units lead their category. Each goes to
    // the front: 個, last in the table, ends at index 0 and 口 at index 13; a new unit from a row
    // follows from index 14.
    for (const char* unit : kStandardUnits) AddRireki(unit, kTanniKind, "");
    if (m_pSisan) {
        for (int32_t i = 0; i < m_pSisan->GetDataCount(); ++i) {
            const SISANROWDATA& row = *std::as_const(*m_pSisan).GetSisanPtrFromIndex(i);
            const std::string code = TypeCode(row.SisanSyuruiData);
            _fnTake(row.SisanMeishou.str(), 0, code);
            _fnTake(row.Kouzou.str(), 1, code);
            _fnTake(row.Saimoku.str(), 2, code);
            _fnTake(row.Tanni.str(), kTanniKind, code);
        }
    }
    if (m_pIkkatuMeisai) {
        for (int32_t i = 0; i < m_pIkkatuMeisai->GetDataCount(); ++i) {
            const IKKATUMEISAIDATA& row = *m_pIkkatuMeisai->GetMeisaiPtrFromIndex(i);
            _fnTake(row.SisanMeishou.str(), 3, "");
            _fnTake(row.Tanni.str(), kTanniKind, "");
        }
    }
    if (m_pShougakuSisan) {
        for (int32_t i = 0; i < m_pShougakuSisan->GetDataCount(); ++i) {
            const SHOUGAKUSISANROWDATA& row = *m_pShougakuSisan->GetShougakuSisanPtrFromIndex(i);
            // A small-amount asset may have no asset type: its texts go to the categories only.
            const std::string code = TypeCode(row.SisanSyuruiData);
            _fnTake(row.SisanMeishou.str(), 4, code);
            // Structures and details share categories 1 and 2 with the fixed assets read above; a
            // text already met there keeps its place.
            _fnTake(row.Kouzou.str(), 1, code);
            _fnTake(row.Saimoku.str(), 2, code);
            _fnTake(row.Tanni.str(), kTanniKind, code);
        }
    }
    if (m_pLeaseSisan) {
        for (int32_t i = 0; i < m_pLeaseSisan->GetDataCount(); ++i) {
            // std::as_const picks the const accessor; the other one hands the row out for writing,
            // and it would no longer count as computed.
            const LEASESISANROWDATA& row = *std::as_const(*m_pLeaseSisan).GetLeaseSisanPtrFromIndex(i);
            const std::string code = TypeCode(row.SisanSyuruiData);
            _fnTake(row.SisanMeishou.str(), 6, code);
            _fnTake(row.Tanni.str(), kTanniKind, code);
        }
    }
    QV_CATCH("MakeInitData")
}
