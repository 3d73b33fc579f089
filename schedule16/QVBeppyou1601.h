#pragma once
// The row builders of schedule 16(1), the straight-line method, in the 2007
// and the 2022 editions (they differ only in their settings block).
#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyouHouhou.h"

// One row of the form: the cells of its lines, by print-item id in the table.
struct MEISAI1601 : HOUHOUMEISAI {
    double Zanzonkagaku = 0;
    double KyuKeisanKisogaku = 0;
    double ShinKeisanKisogaku = 0;
    CQVText ShinRitu;
    CQVText ShinTukisuu;
    double ShinSansyutugaku = 0;
    CQVText ShinZoukaWariai;
    double ShinZoukagaku = 0;
    double ShinGendogaku = 0;
};

// The cells of the form in record order.
const BEPPYOUCELLS<MEISAI1601>& Cells1601();

class CQVBeppyou1601H19 : public CQVBeppyouHouhou {
    QV_DECLARE_CLASS(CQVBeppyou1601H19, CQVBeppyouHouhou)
public:
    CQVBeppyou1601H19() : CQVBeppyou1601H19(BK_1601H19) {}
    ~CQVBeppyou1601H19() override;

    void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t table) override;

protected:
    explicit CQVBeppyou1601H19(int32_t formCode);
    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<MEISAI1601>(); }
    void _fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const override;
};

class CQVBeppyou1601H34 : public CQVBeppyou1601H19 {
    QV_DECLARE_CLASS(CQVBeppyou1601H34, CQVBeppyou1601H19)
public:
    CQVBeppyou1601H34() : CQVBeppyou1601H19(BK_1601H34) {}
};
