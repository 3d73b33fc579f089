#include "calc/SisanCalc.h"


CQVData* CSisanCalc::SetData(CQVData* data) {
    m_pData = data;
    return m_YMDCalc.SetData(data);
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
    // No date counts from the effective start: the date of establishment
    // when the business was set up within the year.
    if (from == 18010101 || from == 29991231) from = NendoData.ToukiFrom.YMD;
    const KANYOSAKIDATA& profile = m_YMDCalc.GetProfile();
    if (kind == 99) kind = profile.TukisuuKeisanKubun;
    const int32_t months = (to / 10000 - from / 10000) * 12 + (to / 100 % 100 - from / 100 % 100);
    const int32_t fromDay = from % 100;
    const int32_t toDay = to % 100;
    switch (kind) {
    case 0:
        return fromDay <= toDay ? months + 1 : months;
    case 1:
        return CQVYMDCalc::GetLastTukiRow(profile.NendoTuki, to) - CQVYMDCalc::GetLastTukiRow(profile.NendoTuki, from) + 1;
    case 2:
        if (NendoData.MatujituKubun == 1) {
            WAREKIDATA f, t;
            f.YMD = from;
            t.YMD = to;
            m_YMDCalc.SetWareki(&f);
            m_YMDCalc.SetWareki(&t);
            return m_YMDCalc.GetTukisuu(&f, &t, 2);
        }
        if (NendoData.MatujituKubun == 2) {
            // Months by the closing day: a from day up to the closing day
            // opens a month, a to day after it opens one more.
            const int32_t closingDay = NendoData.ToukiTo.YMD % 100;
            return months + (fromDay <= closingDay ? 1 : 0) + (toDay > closingDay ? 1 : 0);
        }
        throw MakeException("末日区分の計算が正しくありません。");
    default:
        return 0;
    }
    QV_CATCH("CalcKikanTukisuu")
}
