#pragma once
// Rules of the depreciable-asset declaration that the fixed-asset and the
// small-amount calculators share: the valuation chain and the increase and
// decrease reasons (on records whose fields carry the same names).
#include <cstdint>
#include <string_view>

#include "foundation/CalcNumber.h"

// The valuation of a declaration: the first-year ratio f x cost / 1000, then
// `years` later-year steps at the ratio g, each cut to whole yen.
inline double DeclarationValuation(int32_t f, int32_t g, double cost, int32_t years) {
    CCalcNumber v = CCalcNumber(f) * cost / 1000;
    for (int32_t i = 0; i < years; ++i) v = CCalcNumber(RoundAmount(CCalcNumber(g) * v / 1000, 1));
    return RoundAmount(v, 1);
}

// The increase and decrease reasons. The caller hands in its declaration
// class of a region, its declaration status and the current assessment window.

// `tekiyouFlag` is the record's flag that the entered increase reason is in
// use; `sikokubunrui(region)` gives the declaration class of a region,
// `status()` the declaration status of the record and `mijissi()`, asked
// after the class of the record's own region, whether its mark "not declared
// last year" holds.
template <class R, class Class, class Status, class Mijissi>
void ApplyZougenJiyuu(R& d, int32_t& tekiyouFlag, std::string_view tiiki, int32_t windowFrom, int32_t windowTo,
                      Class&& sikokubunrui, Status&& status, Mijissi&& mijissi) {
    const bool moved = d.IdouUmu == 1;
    auto inputKinds = [&](uint8_t genshou, uint8_t zouka) {
        d.GenshoujiyuuInputKubun = d.GenshoukubunInputKubun = genshou;
        d.ZoukajiyuuInputKubun = zouka;
    };
    if (d.ZoukajiyuuInputKubun == 1) {
        // The entered reasons go where the class of the region says.
        const int32_t c = sikokubunrui(tiiki);
        const int32_t kyouyou = d.KyouyouNengappi.YMD;
        const bool kyouyouInWindow = kyouyou >= windowFrom && kyouyou <= windowTo;
        if (c == 3 || (c == 1 && kyouyouInWindow && d.KisyuchoubokakakuInputKubun == 1)) {
            tekiyouFlag = 1;
            inputKinds(moved ? 1 : 0, 0);
        } else {
            tekiyouFlag = moved ? 1 : 0;
            inputKinds(c == 2 || moved ? 1 : 0, 0);
        }
    }
    if (status() == 0) {
        tekiyouFlag = 0;
        d.GenshoujiyuuInputKubun = d.GenshoukubunInputKubun = 0;
        d.Zoukajiyuu = d.Genshoujiyuu = d.Genshoukubun = 0;
        d.ZoukajiyuuKeisan = d.GenshoujiyuuKeisan = d.GenshoukubunKeisan = 0;
        return;
    }
    const int32_t c = sikokubunrui(d.TiikiCode.view());
    if (tekiyouFlag == 1) {
        d.ZoukajiyuuKeisan = d.Zoukajiyuu;
    } else {
        int32_t z = 0;
        if (c == 3)
            z = d.KisyuchoubokakakuInputKubun == 1 ? 4 : 1;
        else if (mijissi())
            z = 4;
        d.ZoukajiyuuKeisan = moved ? 3 : z;
    }
    if (d.GenshoujiyuuInputKubun == 1)
        d.GenshoujiyuuKeisan = d.Genshoujiyuu;
    else
        d.GenshoujiyuuKeisan = moved ? 3 : (c == 2 ? 1 : 0);
    if (d.GenshoukubunInputKubun == 1)
        d.GenshoukubunKeisan = d.Genshoukubun;
    else
        d.GenshoukubunKeisan = moved ? 1 : (c == 2 ? 1 : 0);
}

// The same with the mark as the record holds it.
template <class R, class Class, class Status>
void ApplyZougenJiyuu(R& d, int32_t& tekiyouFlag, std::string_view tiiki, int32_t windowFrom, int32_t windowTo,
                      Class&& sikokubunrui, Status&& status) {
    ApplyZougenJiyuu(d, tekiyouFlag, tiiki, windowFrom, windowTo, sikokubunrui, status,
                     [&] { return d.ZenShinkokuMijissiInputKubun == 1; });
}
