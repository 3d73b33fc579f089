#pragma once
// The row builders of schedules 16(1) and 16(2) in the editions before 2007
// (the base edition and H18): the old straight-line assets with, on 16(1),
// the lease-period ones as a second method group, and the old
// declining-balance assets, by asset type and code, with totals and pages of
// five rows as from 2007. The editions of a form differ only in their
// settings block.
#include <cstdint>
#include <string>

#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyouHouhou.h"

// One row of either form: the cells of both, each form's table naming its own.
struct MEISAIKYU : HOUHOUMEISAI {
    double KanouGendogaku = 0;
    double Zanzonkagaku = 0;
    double KeisanKisogaku = 0;  // 16(1): the calculation's base; 16(2): the form's own
    CQVText Ritu;
    CQVText Tukisuu;
    int32_t LeaseTaiyouNennsuu = 0;
    int32_t LeaseTukisuu = 0;
    double Sansyutugaku = 0;
    CQVText ZoukaWariai;
    double Zoukagaku = 0;
    double SansyutuGoukei = 0;
    // Special depreciation of kind 2 (kind 1 in the shared cells), the amount
    // of each kind; their sum goes to Tokubetu1 or Tokubetu2 by how it was booked.
    CQVText Tokubetu2Jyou;
    CQVText Tokubetu2Kou;
    CQVText Tokubetu2Wariai;
    double TokubetuGaku2 = 0;
    double TokubetuGaku1 = 0;
    double ZenkiFusokugaku = 0;
    // 16(2): the shortfall carried in as entered, on two lines of the form.
    double KisyuFusokugaku = 0;
    double KisyuFusokugaku2 = 0;
};

// The cells of each form by print-item id.
const BEPPYOUCELLS<MEISAIKYU>& Cells1601Kyu();
const BEPPYOUCELLS<MEISAIKYU>& Cells1602Kyu();

class CQVBeppyouKyu : public CQVBeppyouHouhou {
    QV_DECLARE_CLASS(CQVBeppyouKyu, CQVBeppyouHouhou)
public:
    ~CQVBeppyouKyu() override;

    void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t table) override;

protected:
    // `teiritu`: the declining-balance form 16(2), else 16(1).
    CQVBeppyouKyu(int32_t formCode, bool teiritu);
    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<MEISAIKYU>(); }
    bool RecalcLeases() const override { return false; }
    void _fnAddGoukei(HOUHOUMEISAI& total, const HOUHOUMEISAI& row) const override;

private:
    const BEPPYOUCELLS<MEISAIKYU>& Cells() const { return m_bTeiritu ? Cells1602Kyu() : Cells1601Kyu(); }

    bool m_bTeiritu;
};

#define QV_BEPPYOU_KYU(cls, code, teiritu)      \
    class cls : public CQVBeppyouKyu {          \
        QV_DECLARE_CLASS(cls, CQVBeppyouKyu)    \
    public:                                     \
        cls() : CQVBeppyouKyu(code, teiritu) {} \
    };

QV_BEPPYOU_KYU(CQVBeppyou1601, BK_1601, false)
QV_BEPPYOU_KYU(CQVBeppyou1601H18, BK_1601H18, false)
QV_BEPPYOU_KYU(CQVBeppyou1602, BK_1602, true)
QV_BEPPYOU_KYU(CQVBeppyou1602H18, BK_1602H18, true)

#undef QV_BEPPYOU_KYU
