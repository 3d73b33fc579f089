#pragma once
// Small shared helpers on a fixed-asset record: indexed access to the twelve
// monthly operating statuses, the groups of fields that the calculators clear
// together, and the lists of state codes the steps test.
#include <cstdint>

#include "dataset/SisanData.h"

// Fiscal month 0 to 11.
inline uint8_t& YuukyuuKadouAt(SISANDATA& d, int i) {
    static constexpr uint8_t SISANDATA::*kFields[12] = {
        &SISANDATA::YuukyuuKadou1, &SISANDATA::YuukyuuKadou2,  &SISANDATA::YuukyuuKadou3,  &SISANDATA::YuukyuuKadou4,
        &SISANDATA::YuukyuuKadou5, &SISANDATA::YuukyuuKadou6,  &SISANDATA::YuukyuuKadou7,  &SISANDATA::YuukyuuKadou8,
        &SISANDATA::YuukyuuKadou9, &SISANDATA::YuukyuuKadou10, &SISANDATA::YuukyuuKadou11, &SISANDATA::YuukyuuKadou12,
    };
    return d.*kFields[i];
}
inline uint8_t YuukyuuKadouAt(const SISANDATA& d, int i) { return YuukyuuKadouAt(const_cast<SISANDATA&>(d), i); }

// The special-depreciation group, TokubetuJissiKubun to TokubetuShoukyakugakuZeimu.
inline void ClearTokubetuGroup(SISANDATA& d) {
    d.TokubetuJissiKubun = 0;
    d.TokubetuKubun = 0;
    d.TokubetuTekiyouJyou.clear();
    d.TokubetuTekiyouKou.clear();
    d.TokubetuWariai = 0;
    d.TokubetuInputKubun = 0;
    d.TokubetuShoukyakugaku = 0;
    d.TokubetuInput = 0;
    d.TokubetuKeiriKubun = 0;
    d.TokubetuShoukyakugakuZeimu = 0;
}

// The disposal group, JyokyakuKubun to JyobaikyakuKakaku.
inline void ClearJyokyakuGroup(SISANDATA& d) {
    d.JyokyakuKubun = 0;
    d.ZenkiJyokyakuKubun = 0;
    d.JyokyakuNengappi = WAREKIDATA();
    d.JyokyakuKeisanhouhou = 0;
    d.JyokyakuSyurui = 0;
    d.JyobaikyakuKakaku = 0;
}

// The retirement-in-place group, YuushiUmn to YuushiKeisanhouhou.
inline void ClearYuushiGroup(SISANDATA& d) {
    d.YuushiUmn = 0;
    d.YuushiJyokyaku = WAREKIDATA();
    d.YuushiShobunkagaku = 0;
    d.YuushiShobunUmn = 0;
    d.YuushiShobun = WAREKIDATA();
    d.YuushiKeisanhouhou = 0;
}

// State codes: those the driver computes, those with depreciation in the
// period, and the disposals (or retirements) by calculation method 1 and 2.
inline bool IsComputedKubun(int32_t kubun) {
    switch (kubun) {
    case 0:
    case 10000:
    case 10011:
    case 10012:
    case 11011:
    case 11012:
    case 11111:
    case 11112:
    case 20000:
    case 20011:
    case 20012:
    case 20020:
    case 21011:
    case 21012:
    case 21111:
    case 21112:
    case 22000:
    case 22100: return true;
    default: return false;
    }
}
inline bool IsDepreciatedKubun(int32_t kubun) {
    switch (kubun) {
    case 10000:
    case 10012:
    case 11012:
    case 11112:
    case 20000:
    case 20012:
    case 21012:
    case 21112: return true;
    default: return false;
    }
}
inline bool IsMethodOneKubun(int32_t kubun) {
    return kubun == 10011 || kubun == 11011 || kubun == 11111 || kubun == 20011 || kubun == 21011 || kubun == 21111;
}
inline bool IsMethodTwoKubun(int32_t kubun) {
    return kubun == 10012 || kubun == 11012 || kubun == 11112 || kubun == 20012 || kubun == 21012 || kubun == 21112;
}
