#pragma once
// The business profile of the open data set.
#include "foundation/ComObject.h"
#include "foundation/KanyosakiData.h"

class CQVData;
class CQVYMDCalc;

class CQVKanyosaki : public CComObject {
    QV_DECLARE_CLASS(CQVKanyosaki, CComObject)
public:
    CQVKanyosaki() = default;
    ~CQVKanyosaki() override = default;

    void SetData(CQVData* data) { m_pData = data; }
    // The current record; lives as long as the object and is never null.
    KANYOSAKIDATA* GetKanyosakiData() { return &m_Data; }

    // After the month-count kinds and the fiscal-month table have been read:
    // when both kinds are 2 they become 1 and the table is rebuilt from the
    // business year (start, end, establishment) by `calc`, then renumbered.
    // Returns 1 when the table was rebuilt, else 0.
    int32_t RebuildTukiTable(CQVYMDCalc& calc);

private:
    CQVData* m_pData = nullptr;
    KANYOSAKIDATA m_Data;
};
