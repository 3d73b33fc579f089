#pragma once
// What the carry-forward into the next year does alike to the rows of the
// fixed-asset and the small-amount ledgers (their fields share the names).
#include <cstddef>
#include <cstdint>
#include <string>

#include "dataset/SisanData.h"
#include "foundation/QVUty.h"
#include "foundation/Wareki.h"

namespace ledgercarry {

// The declaration figure of the closed year becomes the previous year's: the
// worked-out one while only the previous year's was entered, the entered one
// (no longer entered for the new year) when the closed year's was. The
// input kinds are 0 or 1, a byte in the fixed-asset record.
template <class Kubun>
void CarryDeclared(Kubun& zenKubun, double& zenKingaku, Kubun& toukiKubun, double toukiKeisan, double toukiKingaku) {
    if (zenKubun == 1 && toukiKubun == 0) {
        zenKingaku = toukiKeisan;
    } else if ((zenKubun == 0 || zenKubun == 1) && toukiKubun == 1) {
        zenKingaku = toukiKingaku;
        toukiKubun = 0;
        zenKubun = 1;
    }
}

template <class R>
void ClearSpecialMeasure(R& r) {
    r.KazeiHyoujyunBunsi = r.KazeiHyoujyunBunbo = r.KazeiZeroKubun = 0;
    r.TokureiTekiyouSyuryouNen = WAREKIDATA{};
}

// The previous municipality becomes the current one.
template <class R>
void CurrentBecomesPrevious(R& r) {
    r.TiikiCodeZenkai = r.TiikiCode;
    r.TiikiDataZenkai = r.TiikiData;
}

// The municipality after the year's moves: the last entered move's, when it
// names another one than the current (IdouUmu 1); else IdouUmu 0.
template <class R>
void TakeLastMove(R& r) {
    r.IdouUmu = 0;
    if (r.IdouJissiFlag != 1) return;
    for (std::size_t i = SISANIDOUROWS::kCount; i-- > 0;) {
        const SISANIDOUDATA& move = r.Idou[i];
        if (move.IdouInputFlag != 1) continue;
        if (!move.IdouTiikiCode.empty() && !r.TiikiCode.empty() && !(move.IdouTiikiCode == r.TiikiCode)) {
            r.IdouUmu = 1;
            r.TiikiCode = CQVUty().LeftMB(move.IdouTiikiCode.str(), 5, 1);
            r.TiikiData = move.IdouTiikiData;
        }
        return;
    }
}

// The year's declaration input kinds and its moves.
template <class R>
void ClearYearInputs(R& r) {
    r.ZoukajiyuuInputKubun = r.GenshoujiyuuInputKubun = r.GenshoukubunInputKubun = 0;
    r.ZenShinkokuMijissiInputKubun = 0;
    r.IdouJissiFlag = 0;
    r.IdouMaeHonsitenCode = r.IdouMaeBumonCode = r.IdouMaeTiikiCode = "";
    r.IdouMaeHonsitenData = nullptr;
    r.IdouMaeBumonData = nullptr;
    r.IdouMaeTiikiData = nullptr;
    r.Idou.Clear();
    r.IdouTukiKeijyou = 0;
}

}  // namespace ledgercarry
