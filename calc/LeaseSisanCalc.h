#pragma once
// The lease-asset calculator: completes one lease record in place for the
// open fiscal year: present value and recorded value, the implicit annual
// interest rate, opening balances, the payment, tax, principal and interest
// of each fiscal month with the balances after it, the year's totals and the
// lease-ledger figures up to the ledger's calculation date.
//
// Arithmetic as in calc/SisanCalc.h: exact CCalcNumber, each figure rounded
// once. The record's figures are named as the record names them (its Keisan
// fields are the figures in use). A payment-interval code outside 1..6 is an
// interval of 0 months: no payment is scheduled, no rate is searched and
// nothing falls due within a year; no step divides by it.
#include <cstdint>

#include "calc/CalcContext.h"
#include "calc/IdouTuki.h"
#include "dataset/LeaseSisanData.h"
#include "foundation/ComObject.h"
#include "foundation/QVYMDCalc.h"
#include "foundation/Wareki.h"

// ---- The lease math on its own --------------------------------------------

// Present value of `count` payments of `payment` every `months` months and of
// a guarantee paid with the last, at a yearly discount rate of `waribikiritu`
// percent x 10000. In advance, the first payment is not discounted. Where
// the value is rounded (in `mode`, see CLeaseSisanCalc::ChangeBcdMode):
// `hasuu1` 0 every discounted value (each step from the rounded one before),
// 1 the total only, any other value nowhere.
struct LEASEGENZAIKATI {
    double Genzaikati = 0;       // payments and guarantee
    double ZankaGenzaikati = 0;  // the guarantee alone
};
LEASEGENZAIKATI CalcLeaseGenzaikati(double payment, double guarantee, int32_t count, int32_t months,
                                    int32_t waribikiritu, bool inAdvance, int32_t hasuu1, int32_t mode);

// The rate per payment interval at which `count` payments of `payment` (in
// arrears or in advance) pay off `value` down to `guarantee`: bisection over
// 0..1 from 0.01, ending when the balance left is within payment x 5e-8 of
// the guarantee, after at most kMaxTrials trials.
struct LEASERATESEARCH {
    static constexpr int32_t kMaxTrials = 40;
    bool Converged = false;
    int32_t Trials = 0;
    double Rate = 0;  // per interval; meaningful only when converged
};
LEASERATESEARCH SearchLeaseRate(double value, double payment, double guarantee, int32_t count, bool inAdvance);

// The yearly rate, percent x 10000, of a rate per interval of `months`
// months, rounded away from zero; 0 for an interval of 0 months.
int32_t LeaseNenrisiritu(double ratePerInterval, int32_t months);

// ---- The calculator --------------------------------------------------------

class CLeaseSisanCalc : public CComObject {
    QV_DECLARE_CLASS(CLeaseSisanCalc, CComObject)
public:
    CLeaseSisanCalc() = default;
    ~CLeaseSisanCalc() override = default;

    // Keeps the context (its profile, date calculator and masters).
    void SetData(const CALCCONTEXT& context);
    // The period: fiscal-year start, fiscal-year end, establishment date,
    // interim date. Marks the calculator ready.
    void SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan);
    int32_t IsReady() const { return m_nReady; }

    // Computes every figure of the record; refuses before SetJigyounendoData.
    void CalcAll(LEASESISANDATA* data);

    // The record's first input error, 0 when it has none. The tests in order:
    // 1 no asset type or one the context's type table does not hold; 28 a
    // lease kind outside 1..4 or an asset type that is neither tangible nor
    // intangible; 4 no asset code; 18 a payment count below 0 or beyond what
    // a calculation can follow; 11, 12, 13 an unusable contract start,
    // contract end or first-payment date; 26 the first payment outside the
    // contract; 22 a payment below its tax; 32, 33 a negative payment or tax.
    // Then, on the figures in use (the record's steps of CalcAll run on a
    // copy): 15 total payments below total tax; 30 total payments of 10^12 or
    // more; 34, 35 a negative total of payments or tax; 36 a negative
    // guarantee; 23 a negative discount rate; 43 a present value of 10^12 or
    // more; 29, 44 kinds 1 and 2: a recorded value of 0 or less, or 10^12 or
    // more; 37 negative payments made before the period; 16 unpaid payments
    // at the start below the unpaid tax; 38 to 41 a negative opening unpaid
    // payments, unpaid tax, principal or tax debt; 42 a negative yearly rate;
    // 17, 24 a cancellation date given but unusable, or outside the contract;
    // 2, 3 a head-office/branch or department code its master does not hold.
    // Refuses as CalcAll does before SetJigyounendoData; changes nothing in
    // the record.
    int32_t ErrorCheck(LEASESISANDATA* data);

    // ---- Steps of CalcAll --------------------------------------------------
    void CalcGenzaikati(LEASESISANDATA* data);
    void CalcKeijyoukagaku(LEASESISANDATA* data);
    // 0 when the rate search ran and did not converge (the discount rate is
    // then taken), else 1.
    int32_t CalcNennrisiritu(LEASESISANDATA* data);
    void CalcShiharaiLeaseSougaku(LEASESISANDATA* data);
    void CalcShouhizeiShiharaiLeaseSougaku(LEASESISANDATA* data);
    void CalcKisyuZandakaUmu(LEASESISANDATA* data);
    void CalcKisyuShiharaiKaisuu(LEASESISANDATA* data);
    void CalcKisyuShiharaiLeaseZandaka(LEASESISANDATA* data);
    void CalcShouhizeiKisyuShiharaiLeaseZandaka(LEASESISANDATA* data);
    void CalcKisyuGanponSoutougaku(LEASESISANDATA* data);
    void CalcKisyuRisokuSoutougaku(LEASESISANDATA* data);
    void CalcKisyuShouhizeiSaimu(LEASESISANDATA* data);
    // The month dates from the profile's month table; a month that cannot
    // carry a payment loses its manual flag.
    void CalcTukiNengappi(LEASESISANDATA* data);
    void CalcShiharaiKaisuu(LEASESISANDATA* data, int32_t month);
    void CalcShiharaiLease(LEASESISANDATA* data, int32_t month);
    void CalcShouhizeiShiharaiLease(LEASESISANDATA* data, int32_t month);
    void CalcRisokuSoutougaku(LEASESISANDATA* data, int32_t month);
    void CalcGanponSoutougaku(LEASESISANDATA* data, int32_t month);
    void CalcShouhizeiSaimu(LEASESISANDATA* data, int32_t month);
    void CalcShiharaiLeaseZandaka(LEASESISANDATA* data, int32_t month);
    void CalcShouhizeiShiharaiLeaseZandaka(LEASESISANDATA* data, int32_t month);
    void CalcGanponZandaka(LEASESISANDATA* data, int32_t month);
    void CalcLeaseUtiwake(LEASESISANDATA* data);
    void CalcLeaseDaichou(LEASESISANDATA* data);

    // 1 when a payment falls in the month of `tuki`, given the payments
    // unpaid before it.
    int32_t CalcLeaseShiharai(LEASESISANDATA* data, double zandaka, WAREKIDATA tuki);
    // Interest of one payment on the principal owed before it.
    double CalcRisokuSoutougakuCalc(LEASESISANDATA* data, double ganpon, int32_t bangou);
    // Straight-line interest per payment; 0 without payments.
    double CalcTeigakuRisokuSoutougaku(LEASESISANDATA* data);
    // Interval in months of the record's interval code: 1, 2, 3, 4, 6, 12, else 0.
    static int32_t GetShiharaiKankaku(const LEASESISANDATA* data);
    // Rounding mode of a lease rounding code: 1 → 256, 2 → 512, any other → 1024.
    static int32_t ChangeBcdMode(int32_t code);

    // The record's place in each fiscal month after its moves (calc/IdouTuki.h);
    // a lease row has no region of its own, only the one before its moves.
    IDOUTUKIROWS CalcIdou(const LEASESISANDATA* data);

private:
    // Steps 2 and 3 of CalcAll: the date numbers, then the record's figures
    // before the months.
    void _CalcRecordSteps(LEASESISANDATA& d);
    const KANYOSAKIDATA& Profile() const { return m_YMDCalc.GetProfile(); }
    CQVYMDCalc* DataYMDCalc() const;
    // Figures before month n: the row before, or the opening figure.
    double ZandakaBefore(const LEASESISANDATA& d, int32_t month) const;
    double ShouhizeiZandakaBefore(const LEASESISANDATA& d, int32_t month) const;
    double GanponBefore(const LEASESISANDATA& d, int32_t month) const;
    static bool IsManual(const LEASESISANDATA& d, int32_t month) { return d.Getuji[month].InputKubun == 1; }
    static bool HasInterest(const LEASESISANDATA& d) { return d.LeaseSisanKubun == 1 || d.LeaseSisanKubun == 2; }
    // The interest a month carries by the schedule.
    double ScheduledRisoku(LEASESISANDATA& d, int32_t month);

    int32_t m_nReady = 0;
    CALCCONTEXT m_Context;
    CQVYMDCalc m_YMDCalc;
    NENDODATA NendoData;
};
