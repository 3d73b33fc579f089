#pragma once
// The row builders of schedule 16(4), the lease-period straight-line method,
// in the 2007, 2022 and 2025 editions. The 2007 edition has the special
// depreciation cells, the 2022 edition none; the 2025 edition sets the
// transitional leases apart in a group and cells of their own and shows the
// computed depreciation as booked.
#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyouHouhou.h"

// One row of the form: the cells of its lines, by print-item id in the table.
struct MEISAI1604 : HOUHOUMEISAI {
    // Assets acquired before 2007-04-01.
    double KyuSyutokukakaku = 0;
    double KyuAssyuku = 0;
    double KyuKaiteiSyutokukakaku = 0;
    double KyuZanzon = 0;
    double KyuKeisanKiso = 0;
    // Transitional leases (2025 edition).
    WAREKIDATA KeikaLeaseFromYMD;
    CQVText KeikaLeaseFrom;
    WAREKIDATA KeikaLeaseToYMD;
    CQVText KeikaLeaseTo;
    double KeikaSyutokukakaku = 0;
    double KeikaSasihiki = 0;
    double KeikaKintougaku = 0;
    double KeikaZero = 0;
    double KeikaKeisanKiso = 0;
    // Assets acquired from 2007-04-01 (in 2025 no transitional lease).
    double SinKaiteiSyutokukakaku = 0;
    double SinZanzon = 0;
    double SinKeisanKiso = 0;
    int32_t ShoukyakuTukisuu = 0;
};

// The cells of the three editions in record order; each edition's line data
// publishes those it has.
const BEPPYOUCELLS<MEISAI1604>& Cells1604();

class CQVBeppyou1604H19 : public CQVBeppyouHouhou {
    QV_DECLARE_CLASS(CQVBeppyou1604H19, CQVBeppyouHouhou)
public:
    CQVBeppyou1604H19() : CQVBeppyou1604H19(BK_1604H19) {}
    ~CQVBeppyou1604H19() override;

    void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t table) override;

protected:
    explicit CQVBeppyou1604H19(int32_t formCode);
    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<MEISAI1604>(); }
    void _fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const override;
};

class CQVBeppyou1604H34 : public CQVBeppyou1604H19 {
    QV_DECLARE_CLASS(CQVBeppyou1604H34, CQVBeppyou1604H19)
public:
    CQVBeppyou1604H34() : CQVBeppyou1604H19(BK_1604H34) {}
};

class CQVBeppyou1604H37 : public CQVBeppyou1604H19 {
    QV_DECLARE_CLASS(CQVBeppyou1604H37, CQVBeppyou1604H19)
public:
    CQVBeppyou1604H37() : CQVBeppyou1604H19(BK_1604H37) {}
};
