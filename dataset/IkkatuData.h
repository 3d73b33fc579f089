/*
 * Plain record types for the lump-sum calculation, with no code of their own: their numbers start
 * at zero and their pointers at null, and whatever fills the rows must keep related fields in
 * step. An IKKATUMEISAIDATA detail row carries a whole IKKATUGOUKEIDATA and a set of
 * IKKATUIDOUDATA moves inside it. Where a code text has a CODEMASTERDATA pointer beside it, the
 * record does not free the target, so that entry has to outlive every use of the pointer.
 */
#pragma once
// Rows of the lump-sum tables: one totals row per acquisition-year group and
// method, and one detail row per lump-sum asset.
#include <array>
#include <cstdint>
#include <string>

#include "dataset/MoveRows.h"
#include "dataset/QVCodeData.h"
#include "dataset/QVText.h"
#include "foundation/Wareki.h"

// Method of a lump-sum group.
enum : int32_t { IKKATU_KESSAN = 1 /* 決算調整方式 */, IKKATU_SINKOKU = 2 /* 申告調整方式 */ };

struct IKKATUGOUKEIDATA {
    int32_t SonotaFlag = 0;  // 1: the "other" row that gathers unclaimed assets
    // Takes an IKKATU_ value; the initial 0 is neither of them, so a new row has no method yet.
    int32_t ShoukyakuHousiki = 0;
    WAREKIDATA NendoFrom;
    WAREKIDATA NendoTo;
    int32_t SyutokukakakuInputKubun = 0;
    double SyutokukakakuGoukei = 0;
    double JigyouSyutokukakakuGoukei = 0;
    // Separate from SyutokukakakuGoukei: setting either leaves the other unchanged. The same holds
    // for the other amounts that have a twin ending in Input.
    double SyutokukakakuInput = 0;
    int32_t ShoukyakuTukisuuInputKubun = 0;
    int32_t ShoukyakuTukisuuInput = 0;
    int32_t ShoukyakuTukisuu = 0;
    double KisyuMisannyugaku = 0;
    int32_t ToukiGendogakuInputKubun = 0;
    double ToukiGendogaku = 0;
    double ToukiGendogakuInput = 0;
    int32_t ToukiSannyuugakuInputKubun = 0;
    double ToukiSannyuugaku = 0;
    double ToukiSannyuugakuInput = 0;
    double SasihikiGaku = 0;
    double Zenkikurikosi = 0;
    int32_t YouninngakuInputKubun = 0;
    double Youninngaku = 0;
    double YouninngakuInput = 0;
    double Yokikurikosi = 0;
    double KimatuMisannyugaku = 0;
    double SannyuuRuikei = 0;
    double KurikosiSasihiki = 0;
    std::string CmEN16_HisouzokuHiGappeiHojin;
    int32_t KisyuchoubokakakuInputKubun = 0;
    int32_t DataCounter = 0;
    int32_t KessansyoRendousaki = 0;
};

// One recorded move of an asset between locations.
struct IKKATUIDOUDATA {
    int32_t IdouInputFlag = 0;
    WAREKIDATA IdouNengappi;
    CQVText IdouHonsitenCode;
    // Null until the filling code sets it, so test it before use. Changing IdouHonsitenCode does
    // not update it.
    CODEMASTERDATA* IdouHonsitenData = nullptr;
    CQVText IdouBumonCode;
    CODEMASTERDATA* IdouBumonData = nullptr;
};

struct IKKATUMEISAIDATA : CODEMASTERDATA {
    int32_t KasanFlag = 0;
    CQVText NendoSortKey;
    CQVText SisanCodeText;
    int32_t ShoukyakuHousiki = 0;
    CQVText HonsitenCode;
    CODEMASTERDATA* HonsitenData = nullptr;
    CQVText BumonCode;
    CODEMASTERDATA* BumonData = nullptr;
    CQVText SisanMeishou;
    WAREKIDATA SyutokuNengappi;
    WAREKIDATA KyouyouNengappi;
    int32_t KisyuchoubokakakuInputKubun = 0;
    int32_t IkkatuGoukeiDataCounter = 0;
    CQVText GoukeiSortKey;
    CQVText Suuryou;
    CQVText Tanni;
    double Syutokukakaku = 0;
    double JigyouSyutokukakaku = 0;
    CQVText JigyouSenyouWariaiBunsi;
    CQVText JigyouSenyouWariaiBunbo;
    double JigyouSenyouWariai = 0;
    CQVText JigyouSenyouWariaiText;
    CQVText Memo1, Memo2, Memo3;
    // Held by value, so each detail row has its own amounts and changing them does not touch a
    // totals row.
    IKKATUGOUKEIDATA AnbunData;
    CQVText HanbaikanrihiBunsi, HanbaikanrihiBunbo;
    CQVText SeizougenkaBunsi, SeizougenkaBunbo;
    CQVText EigyougaihiyouBunsi, EigyougaihiyouBunbo;
    int32_t IdouJissiFlag = 0;
    CQVText IdouMaeHonsitenCode;
    CODEMASTERDATA* IdouMaeHonsitenData = nullptr;
    CQVText IdouMaeBumonCode;
    CODEMASTERDATA* IdouMaeBumonData = nullptr;
    CQVMoveRows<IKKATUIDOUDATA, 12> Idou;
    int32_t IdouTukiKeijyou = 0;
    CQVText Reserve;  // the trailing text that nothing fills
};
