#pragma once
// The row builders of the small-amount forms: the small-amount assets of the
// ledger acquired (H18) or put into service (H19) in the period up to the
// calculation date, ordered by asset type and code, on pages of fifteen
// rows, with the sum of their acquisition costs. No total rows.
#include <cstdint>
#include <memory>
#include <string>

#include "dataset/ShougakuSisanData.h"
#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyouShort.h"

// One row of the form; the three texts of lines 1 to 3 print on three lines each.
struct MEISAISHOUGAKU : BEPPYOU_MEISAI {
    const SHOUGAKUSISANROWDATA* pShougakuData = nullptr;  // the ledger row (not owned)
    // Its record as the ledger's load computed it: the ledger row itself
    // (not owned); the line made of the row shares it.
    std::shared_ptr<const SHOUGAKUSISANDATA> ShougakuCalcData;
    std::string CellSyurui1, CellSyurui2, CellSyurui3;
    std::string CellKouzou1, CellKouzou2, CellKouzou3;
    std::string CellSaimoku1, CellSaimoku2, CellSaimoku3;
    std::string CellNengetu;
    double CellSyutokukakaku = 0;
    double CellAssyuku = 0;
    double CellSasihiki = 0;
};

// The cells of the form by print-item id.
const BEPPYOUCELLS<MEISAISHOUGAKU>& CellsShougaku();

// Which date of an asset the edition takes and prints.
enum class ShougakuDate : uint8_t {
    SYUTOKU,  // H18: acquired in the period
    KYOUYOU,  // H19: put into service in the period and written off in it
};

class CQVBeppyouShougaku : public CQVBeppyouShort {
    QV_DECLARE_CLASS(CQVBeppyouShougaku, CQVBeppyouShort)
public:
    ~CQVBeppyouShougaku() override;

    // 1 when the row's asset has an acquisition cost.
    int32_t MeisaihyouUsedCheck(BEPPYOU_MEISAI* row, int32_t table) override;
    void SetKeisanSiteibi() override {}
    // Takes the assets of the edition and sums their acquisition costs.
    void DataCopy() override;
    void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t table) override;
    // Pages of fifteen rows.
    void AjustMeisaihyou(int32_t table) override;

    // The acquisition costs of the assets the last rebuild took.
    double GetShougakuGoukei() const { return m_dShougakuSyutokuGoukei; }

protected:
    CQVBeppyouShougaku(int32_t formCode, ShougakuDate date);
    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<MEISAISHOUGAKU>(); }

private:
    // The asset type's code ("@@" in its place without one), then the
    // asset's code and sub-code.
    std::string SortKeyOf(const BEPPYOU_MEISAI& row) const override;

    ShougakuDate m_Date;
    double m_dShougakuSyutokuGoukei = 0;
};

#define QV_BEPPYOU_SHOUGAKU(cls, code, date)                     \
    class cls : public CQVBeppyouShougaku {                      \
        QV_DECLARE_CLASS(cls, CQVBeppyouShougaku)                \
    public:                                                      \
        cls() : CQVBeppyouShougaku(code, ShougakuDate::date) {} \
    };

QV_BEPPYOU_SHOUGAKU(CQVBeppyou1606H18, BK_1606H18, SYUTOKU)
QV_BEPPYOU_SHOUGAKU(CQVBeppyou1607H19, BK_1607H19, KYOUYOU)

#undef QV_BEPPYOU_SHOUGAKU
