#pragma once
// The columns of the region table QvTiiki beyond the code-master head, as
// field lists: they declare the region's declaration header and print options
// (QVTiiki.h), drive the reader and describe the table to the source-table
// list. Plain macros, no includes.

// The declaration header of the depreciable-asset declaration, 85 texts in
// field order. Kinds:
//   TEXT(name)    the text column of the same name
//   FLAG(name)    a one-byte column of the same name, as a decimal text
//   GENGOU(name)  a one-byte era code as "%d"; 0 gives the empty text
//   PART(name)    a one-byte era year, month or day as "%02d"; 0 gives the empty text
//   YMD(name)     one of the four texts of the date column JigyoukaisiYMD
#define QV_SINKOKUSHO_FIELDS(X)  \
    X(TEXT, SyoyuusyaCode)       \
    X(FLAG, TeisyutuInput)       \
    X(GENGOU, TeisyutuGengou)    \
    X(PART, TeisyutuYY)          \
    X(PART, TeisyutuMM)          \
    X(PART, TeisyutuDD)          \
    X(TEXT, CmENEA_Atesaki)      \
    X(TEXT, CmENEA_Yuubin1)      \
    X(TEXT, CmENEA_Yuubin2)      \
    X(FLAG, AddressInput)        \
    X(TEXT, CmENEA_AddressFuri1) \
    X(TEXT, CmENEA_Address1)     \
    X(TEXT, CmENEA_AddressFuri2) \
    X(TEXT, CmENEA_Address2)     \
    X(TEXT, CmENEA_SyoyuuTel1)   \
    X(TEXT, CmENEA_SyoyuuTel2)   \
    X(TEXT, CmENEA_SyoyuuTel3)   \
    X(FLAG, SimeInput)           \
    X(TEXT, CmENEA_SimeiFuri1)   \
    X(TEXT, CmENEA_Simei1)       \
    X(TEXT, CmENEA_SimeiFuri2)   \
    X(TEXT, CmENEA_Simei2)       \
    X(TEXT, CmENEA_YagouFuri)    \
    X(TEXT, CmENEA_Yagou)        \
    X(FLAG, JigyouSyumokuInput)  \
    X(TEXT, JigyouSyumoku)       \
    X(TEXT, SihontouKingaku)     \
    X(FLAG, JigyoukaisiYMDInput) \
    X(YMD, JigyoukaisiGengou)    \
    X(YMD, JigyoukaisiYY)        \
    X(YMD, JigyoukaisiMM)        \
    X(YMD, JigyoukaisiDD)        \
    X(FLAG, SinkokuKakariInput)  \
    X(TEXT, CmENEA_SinkokuKakari1) \
    X(TEXT, CmENEA_SinkokuKakari2) \
    X(TEXT, CmENEA_KakariTel1)   \
    X(TEXT, CmENEA_KakariTel2)   \
    X(TEXT, CmENEA_KakariTel3)   \
    X(FLAG, ZeirisiNameInput)    \
    X(TEXT, CmENEA_ZeirisiName1) \
    X(TEXT, CmENEA_ZeirisiName2) \
    X(TEXT, CmENEA_ZeirisiTel1)  \
    X(TEXT, CmENEA_ZeirisiTel2)  \
    X(TEXT, CmENEA_ZeirisiTel3)  \
    X(FLAG, UmuInput)            \
    X(FLAG, TansyukuUmu)         \
    X(FLAG, ZoukaUmu)            \
    X(FLAG, HikazeiUmu)          \
    X(FLAG, KazeihyoujunnUmu)    \
    X(FLAG, TokubetuUmu)         \
    X(FLAG, ZeimuUmu)            \
    X(FLAG, AoiroUmu)            \
    X(TEXT, CmENEA_JigyousyoAdd1) \
    X(TEXT, CmENEA_JigyousyoAdd2) \
    X(TEXT, CmENEA_JigyousyoAdd3) \
    X(FLAG, SyakuyouUmu)         \
    X(TEXT, CmENEA_KasinusiMei1) \
    X(TEXT, CmENEA_KasinusiMei2) \
    X(FLAG, SyoyuuKubun)         \
    X(TEXT, Bikou1)              \
    X(TEXT, Bikou2)              \
    X(TEXT, Bikou3)              \
    X(TEXT, Bikou4)              \
    X(TEXT, Bikou5)              \
    X(TEXT, Bikou6)              \
    X(TEXT, CmENEA_UserId)       \
    X(TEXT, CmENEA_UserIdZeirishi) \
    X(FLAG, HonKubun)            \
    X(TEXT, CmENEA_HonYuubin1)   \
    X(TEXT, CmENEA_HonYuubin2)   \
    X(TEXT, CmENEA_HonAddress)   \
    X(TEXT, CmENEA_HonTel1)      \
    X(TEXT, CmENEA_HonTel2)      \
    X(TEXT, CmENEA_HonTel3)      \
    X(FLAG, DaiInfoInput)        \
    X(TEXT, CmENEA_DaiFuri)      \
    X(TEXT, CmENEA_DaiSimei)     \
    X(TEXT, CmENEA_DaiYuubin1)   \
    X(TEXT, CmENEA_DaiYuubin2)   \
    X(TEXT, CmENEA_DaiAddress)   \
    X(TEXT, CmENEA_DaiTel1)      \
    X(TEXT, CmENEA_DaiTel2)      \
    X(TEXT, CmENEA_DaiTel3)      \
    X(TEXT, ShichousonCode)      \
    X(TEXT, DaiYakusyoku)

// The region's print options, 19 one-byte columns, with the defaults of a new
// region.
#define QV_TIIKIPRINFO_FIELDS(X)    \
    X(KazeiSinkokuNendo, 1)         \
    X(KazeiChouboHyouka, 1)         \
    X(KazeiKetteikagaku, 1)         \
    X(KazeiKazeihyoujyungaku, 1)    \
    X(KazeiGoukeiKirisute, 1)       \
    X(KazeiGoukeiZero, 0)           \
    X(MeisaiGengouHyouji, 1)        \
    X(MeisaiZanzonrituHyouji, 2)    \
    X(MeisaiSinkokuNendo, 1)        \
    X(MeisaiSisanCode, 1)           \
    X(MeisaiSisanName, 1)           \
    X(MeisaiMeishouKubun, 1)        \
    X(MeisaiSuuryou, 1)             \
    X(MeisaiSuuryouKubun, 1)        \
    X(MeisaiKagaku, 1)              \
    X(MeisaiKazeiRitu, 1)           \
    X(KazeiZeroKubun, 0)            \
    X(MeisaiKazeiGaku, 1)           \
    X(MeisaiTekiyou, 1)
