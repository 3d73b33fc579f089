#pragma once
// The base of the builders of the lump-sum and small-amount forms: rows of
// their own layout from their own ledgers, without totals, kind tests or a
// totals-only layout; pages padded with blank rows.
#include <cstdint>

#include "schedule16/QVBeppyou.h"

class CQVBeppyouShort : public CQVBeppyou {
    QV_DECLARE_CLASS(CQVBeppyouShort, CQVBeppyou)
public:
    void ReCalcItem() override {}
    void AddGoukeiMap(int32_t) override {}
    void InsertMeisaiGoukei(int32_t) override {}
    void AjustGoukeihyou(int32_t) override {}
    int32_t GetSonotaKubunUmu(SISANDATA*) override { return 1; }
    int32_t GetTokubetuShoukyakuUmu(SISANDATA*) override { return 1; }
    int32_t GetCyutoSisanUmu(SISANDATA*) override { return 1; }
    int32_t GetJyokyakuUmu(SISANDATA*) override { return 1; }

protected:
    using CQVBeppyou::CQVBeppyou;

    // Fills the last page of a table with blank rows inserted at `at` (the
    // end when at is -1); an empty table gets one page of them.
    void PadPages(int32_t table, int32_t at) {
        const auto n = static_cast<int32_t>(Table(table).size());
        const int32_t pad = n == 0 ? m_nPageRows : (m_nPageRows - n % m_nPageRows) % m_nPageRows;
        if (pad == 0) return;
        if (at < 0) {
            AddSpace(pad, table);
        } else {
            InsertSpace(pad, at, table);
        }
    }
};
