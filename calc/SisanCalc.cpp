// The fixed-asset calculator's set-up for a period and its month count.
#include "calc/SisanCalc.h"

#include "dataset/QVData.h"

CQVData* CSisanCalc::SetData(CQVData* data) {
    m_pData = data;
    m_YMDCalc.SetData(data);
    return data;
}

void CSisanCalc::SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan) {
    QV_TRY
    m_YMDCalc.SetNendoData(from, to, seturitu, cyuukan);
    m_YMDCalc.GetNendoData(&NendoData);
    m_nReady = 1;
    QV_CATCH("SetJigyounendoData")
}

int32_t CSisanCalc::CalcKikanTukisuu(int32_t from, int32_t to, int32_t kind) {
    QV_TRY
    return QvKikanTukisuu(m_YMDCalc, NendoData, from, to, kind);
    QV_CATCH("CalcKikanTukisuu")
}
