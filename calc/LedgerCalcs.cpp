// Adapters of the three calculators for the data set's ledgers.
#include "calc/LedgerCalcs.h"

#include "calc/LeaseSisanCalc.h"
#include "calc/ShougakuSisanCalc.h"
#include "calc/SisanCalc.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVDataParts.h"

namespace {

// Binds a ledger to its calculators through interfaces. Each part owns one calculator, takes its
// context from the data set when built and forwards calls unchanged, so the rules stay in the
// calculators. A ledger obtains a part from the registered makers, sets the fiscal period and then
// calculates records in place.
class CSisanCalcPart final : public IQVSisanCalc {
public:
    explicit CSisanCalcPart(CQVData& data) { m_Calc.SetData(MakeCalcContext(data)); }
    void SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan) override {
        m_Calc.SetJigyounendoData(from, to, seturitu, cyuukan);
    }
    void SetKeisanJouken(int32_t keisanSiteibi, int32_t cyukanCalcKubun, int32_t kessannKubun) override {
        m_Calc.SetKeisanJouken(keisanSiteibi, cyukanCalcKubun, kessannKubun);
    }
    const NENDODATA& GetNendo() const override { return m_Calc.GetNendo(); }
    SISANCALCSETUP GetSetUp() const override { return m_Calc.GetSetUp(); }
    void CalcAll(SISANDATA* data) override { m_Calc.CalcAll(data); }
    int32_t DataCase(SISANDATA* data) override { return m_Calc.DataCase(data); }
    int32_t GetDataKubunKyouyou(SISANDATA* data) override { return m_Calc.GetDataKubunKyouyou(data); }
    int32_t GetTeirituShoukyakuritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun,
                                    int32_t keikasoti) override {
        return m_Calc.GetTeirituShoukyakuritu(life, syutoku, keikasotiKubun, keikasoti);
    }
    int32_t GetHoshouritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun, int32_t keikasoti) override {
        return m_Calc.GetHoshouritu(life, syutoku, keikasotiKubun, keikasoti);
    }
    double RoundSyoukyaku(const CCalcNumber& x) override { return m_Calc.RoundSyoukyaku(x); }
    double CalcGensonChouseimaeShoukyakugaku(SISANDATA* data) override {
        return m_Calc.CalcGensonChouseimaeShoukyakugaku(data);
    }
    double CalcGensonShoukyakuHoshougaku(SISANDATA* data) override {
        return m_Calc.CalcGensonShoukyakuHoshougaku(data);
    }

private:
    CSisanCalc m_Calc;
};

class CLeaseCalcPart final : public IQVLeaseCalc {
public:
    explicit CLeaseCalcPart(CQVData& data) { m_Calc.SetData(MakeCalcContext(data)); }
    void SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan) override {
        m_Calc.SetJigyounendoData(from, to, seturitu, cyuukan);
    }
    void CalcAll(LEASESISANDATA* data) override { m_Calc.CalcAll(data); }

private:
    CLeaseSisanCalc m_Calc;
};

class CShougakuCalcPart final : public IQVShougakuCalc {
public:
    // CShougakuSisanCalc takes its context together with the period, so the part keeps the context
    // until SetJigyounendoData hands it over.
    explicit CShougakuCalcPart(CQVData& data) : m_Context(MakeCalcContext(data)) {}
    void SetJigyounendoData(WAREKIDATA seturitu, WAREKIDATA from, WAREKIDATA to, WAREKIDATA keisanSiteibi) override {
        // This interface puts the establishment date first, unlike the other two. The dates share
        // one type, so the compiler would not notice a swap. The local struct may end with this
        // call because the calculator copies it.
        const SHOUGAKUCALCKIKAN kikan{seturitu, from, to, keisanSiteibi, m_Context};
        m_Calc.SetJigyounendoData(&kikan);
    }
    void CalcAll(SHOUGAKUSISANDATA* data) override { m_Calc.CalcAll(data); }

private:
    CALCCONTEXT m_Context;
    CShougakuSisanCalc m_Calc;
};

// One maker per pair of part and interface, usable as a plain function pointer. The part is later
// deleted through the interface, which therefore needs a virtual destructor.
template <class Part, class Interface>
std::unique_ptr<Interface> Make(CQVData& data) {
    return std::make_unique<Part>(data);
}

}  // namespace

// The profile, date calculator and masters are held as pointers into the data set, while the
// calculation switch is read once here. A later change of the switch needs a new context to take
// effect.
CALCCONTEXT MakeCalcContext(const CQVData& data) {
    CALCCONTEXT context;
    context.pProfile = &data;
    context.nKeisanSyoriHouhou = data.IsKeisanSyoriHouhou();
    context.pYMDCalc = data.GetYMDCalc();
    context.pSisanSyurui = data.GetSisanSyurui();
    context.pHonsiten = data.GetHonsiten();
    context.pBumon = data.GetBumon();
    return context;
}

void RegisterCalcParts() {
    // Starts from the parts already registered, so setting the three makers leaves the other
    // members as they were.
    QVDATAPARTS parts = QvDataParts();
    parts.makeSisanCalc = &Make<CSisanCalcPart, IQVSisanCalc>;
    parts.makeLeaseCalc = &Make<CLeaseCalcPart, IQVLeaseCalc>;
    parts.makeShougakuCalc = &Make<CShougakuCalcPart, IQVShougakuCalc>;
    QvSetDataParts(parts);
}
