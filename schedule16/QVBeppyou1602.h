#pragma once
// The row builders of schedule 16(2), the declining-balance methods, in the
// 2007 and the 2022 editions (they differ only in their settings block).
#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyouHouhou.h"

// One row of the form: the cells of its lines, by print-item id in the table.
struct MEISAI1602 : HOUHOUMEISAI {
    double KisyuTokubetuFusoku = 0;
    double KeisanKisogaku = 0;
    CQVText Ritu;
    CQVText Tukisuu;
    CQVText HouteiRitu;
    double Chouseimae = 0;
    CQVText ChouseimaeText;
    CQVText Hoshouritu;
    double Hoshougaku = 0;
    double KaiteiSyutokukakaku = 0;
    CQVText KaiteiRitu;
    CQVText KaiteiTukisuu;
    double KaiteiShoukyakugaku = 0;
    CQVText ZoukaWariai;
    double Zoukagaku = 0;
    double ShinGendogaku = 0;
    double KisyuTokubetuFusoku2 = 0;
};

// The cells of the form in record order.
const BEPPYOUCELLS<MEISAI1602>& Cells1602();

class CQVBeppyou1602H19 : public CQVBeppyouHouhou {
    QV_DECLARE_CLASS(CQVBeppyou1602H19, CQVBeppyouHouhou)
public:
    CQVBeppyou1602H19() : CQVBeppyou1602H19(BK_1602H19) {}
    ~CQVBeppyou1602H19() override;

    void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t table) override;

protected:
    explicit CQVBeppyou1602H19(int32_t formCode);
    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<MEISAI1602>(); }
    void _fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const override;

private:
    // The new declining-balance cells: rate, guarantee and revised parts.
    void AddShinHouhou(MEISAI1602& row, SISANDATA& record, int32_t kikan);
};

class CQVBeppyou1602H34 : public CQVBeppyou1602H19 {
    QV_DECLARE_CLASS(CQVBeppyou1602H34, CQVBeppyou1602H19)
public:
    CQVBeppyou1602H34() : CQVBeppyou1602H19(BK_1602H34) {}
};
