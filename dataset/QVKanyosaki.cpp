// The business profile's rebuild of its fiscal-month table.
#include "dataset/QVKanyosaki.h"

#include "foundation/QVYMDCalc.h"

int32_t CQVKanyosaki::RebuildTukiTable(CQVYMDCalc& calc) {
    QV_TRY
    if (m_Data.TukisuuKeisanKubun != 2 || m_Data.TukisuuKeisanKubun_Chouhyou != 2) return 0;
    m_Data.TukisuuKeisanKubun = 1;
    m_Data.TukisuuKeisanKubun_Chouhyou = 1;
    calc.SetFromToData(m_Data.NendoTuki, m_Data.JigyonendoFrom, m_Data.JigyonendoTo, &m_Data.SeturituYMD, 1, 1);
    calc.RenumberMonthTable(m_Data.NendoTuki);
    return 1;
    QV_CATCH("RebuildTukiTable")
}
