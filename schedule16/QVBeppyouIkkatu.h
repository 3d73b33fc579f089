#pragma once
// The row builders of the lump-sum forms: one row per lump-sum group of the
// business (one totals row of CQVIkkatuGoukei, recomputed for the period),
// ordered by the start of the group's period with the current period's
// groups last, on pages of six rows. No total rows.
#include <cstdint>
#include <memory>
#include <string>

#include "calc/SisanCalc.h"
#include "dataset/IkkatuData.h"
#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyouShort.h"

class CQVIkkatuGoukei;

// One row of the form.
struct MEISAIIKKATU : BEPPYOU_MEISAI {
    const IKKATUGOUKEIDATA* pGoukeiData = nullptr;  // the group's totals row (not owned)
    IKKATUGOUKEIDATA GoukeiData;                    // its copy, computed for the period
    std::string CellNendoFrom;                      // start of the group's period
    std::string CellNendoTo;                        // end of the group's period
    std::string CellTouki;                          // "（当期分）" on a current-period row
    double CellSyutokukakaku = 0;
    int32_t CellTukisuu = 0;
    double CellGendogaku = 0;
    double CellSannyuugaku = 0;
    double CellFusokugaku = 0;
    double CellCyoukagaku = 0;
    double CellZenkikurikosi = 0;
    double CellYouninngaku = 0;
    double CellYokukikurikosi = 0;
};

// The cells of the form by print-item id.
const BEPPYOUCELLS<MEISAIIKKATU>& CellsIkkatu();

// The two designs of the form.
enum class IkkatuDesign : uint8_t {
    E1,  // base and H18: every group; a group of the period is told by its year end alone
    E2,  // from H19: groups with something to show; the period's own groups sort last
};

class CQVBeppyouIkkatu : public CQVBeppyouShort {
    QV_DECLARE_CLASS(CQVBeppyouIkkatu, CQVBeppyouShort)
public:
    ~CQVBeppyouIkkatu() override;

    int32_t MeisaihyouUsedCheck(BEPPYOU_MEISAI* row, int32_t table) override;
    // The calculator and the lump-sum totals get the calculation date.
    void SetKeisanSiteibi() override;
    // One row per group of both methods but each list's closing "other" row.
    void DataCopy() override;
    // E2: 1 when a totals row, computed for the period, has something to show.
    int32_t DataCopyCheck(const IKKATUGOUKEIDATA* row);
    void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t table) override;
    // Pages of six rows; the period's own rows close the last page.
    void AjustMeisaihyou(int32_t table) override;

    // The rows of table 0 that belong to the period's own groups.
    int32_t _fnToukiDataCount();
    // 1 when a totals row is a group of the current period.
    bool IsToukiRow(const IKKATUGOUKEIDATA& row) const;

protected:
    CQVBeppyouIkkatu(int32_t formCode, IkkatuDesign design);
    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<MEISAIIKKATU>(); }

private:
    CQVIkkatuGoukei& IkkatuGoukei() const;
    // The start of the group's period and the method ("99999999" for a group
    // of the period in E2).
    std::string SortKeyOf(const BEPPYOU_MEISAI& row) const override;

    IkkatuDesign m_Design;
    CSisanCalc m_SisanCalc;
};

#define QV_BEPPYOU_IKKATU(cls, code, design)                     \
    class cls : public CQVBeppyouIkkatu {                        \
        QV_DECLARE_CLASS(cls, CQVBeppyouIkkatu)                  \
    public:                                                      \
        cls() : CQVBeppyouIkkatu(code, IkkatuDesign::design) {} \
    };

QV_BEPPYOU_IKKATU(CQVBeppyou1606, BK_1606, E1)
QV_BEPPYOU_IKKATU(CQVBeppyou1607H18, BK_1607H18, E1)
QV_BEPPYOU_IKKATU(CQVBeppyou1608H19, BK_1608H19, E2)
QV_BEPPYOU_IKKATU(CQVBeppyou1608H35, BK_1608H35, E2)

#undef QV_BEPPYOU_IKKATU
