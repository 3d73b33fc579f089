#pragma once
// One row of the asset types (CQVSisanSyurui, dataset/QVSisanSyurui.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dataset/QVCodeData.h"
#include "platform/base/KeyedHash.h"

// Input-history list kinds kept per asset type (0 to 6); 3 and 5 stay empty.
inline constexpr int kRirekiKindCount = 7;

struct SISANSYURUIDATA : CODEMASTERDATA {
    // Field widths in Shift_JIS bytes.
    static constexpr int kRatioBytes = 9;
    static constexpr int kAccountCodeBytes = 8;
    static constexpr int kAccountNameBytes = 24;

    int32_t BunriuKubun = 0;     // 1 tangible, 2 intangible, 3 investments and the like, 4 deferred
    int32_t Shoukyakukubun = 0;  // 1 depreciable, 2 non-depreciable
    int32_t ShoukyakuHouhou = 0;  // default depreciation method 0..6
    int32_t JhokyakuHouhou = 0;   // disposal method 0..2
    int32_t ZanzonWariai = 0;     // residual-value ratio in percent
    int32_t KanouGendogaku = 0;   // depreciation-limit ratio in percent
    int32_t ShoukyakuSisanSyurui = 0;  // declaration kind 0..6
    // Shares of the depreciation expense, fixed-point texts such as "000100.00".
    std::string HanbaikanrihiBunsi, HanbaikanrihiBunbo;
    std::string SeizougenkaBunsi, SeizougenkaBunbo;
    std::string EigyougaihiyouBunsi, EigyougaihiyouBunbo;
    int32_t SeibutuKubun = 0;  // 1 living assets
    // Accounts the shares are booked to (code, name), and the credit account.
    std::string HanbaikanrihiCode, HanbaikanrihiName;
    std::string SeizougenkaCode, SeizougenkaName;
    std::string EigyougaihiyouCode, EigyougaihiyouName;
    std::string KasikataCode, KasikataName;

    // Per list kind: the texts in list order, and the same texts as a set.
    std::array<platform::KeyedTextSet, kRirekiKindCount> RirekiMap;
    std::array<std::vector<std::string>, kRirekiKindCount> RirekiArray;
};
