#pragma once
// The field list of the fixed-asset record (SISANDATA) and of its table
// QvSisan: the one description that declares the record (SisanData.h),
// drives its reader and writer (SisanData.cpp) and describes the table to the
// source-table list (SourceTables.cpp). Plain macros, no includes, so that
// the source-table list can take it without the record's types.

// One line per field, in record order. Kinds and their arguments:
//   BYTE(name)          uint8 from a one-byte column of the same name
//   BYTE_IF(name, flag) the same, read only when the field `flag` is 1
//   LONG(name)          int32 from a 32-bit column
//   DBL(name)           double from a floating-point column
//   TEXT(name, width)   text column; at most width - 1 CP932 bytes are kept
//   TEXTMAX(name, width) the same, read as a text bounded to 255 bytes
//   CODE(name, width)   a code text column: trailing blanks removed; a
//                       stored code longer than width - 1 bytes is refused,
//                       not cut (a cut could give two assets one key)
//   DATE(name)          era date from a date column
//   ERA(name)           era date from the four one-byte columns <name>Gengou,
//                       <name>YY, <name>MM, <name>DD (the date number is
//                       left to the calculator)
//   LINK(code, width, data, column, MASTER) a master row named by its
//                       internal code in `column`: `data` points to it and
//                       `code` copies its external code
//   SYURUI(data, column) the asset-type row named by its internal code
//   IDOU(name)          the twelve monthly move rows (SISANIDOUROWS)
//   MEM_INT(name), MEM_DBL(name), MEM_TEXT(name, width) fields without a
//                       column: the calculator's results and marks (the
//                       last block: figures the calculator names beyond
//                       the record's own list)
#define QV_SISAN_FIELDS(X)                                                                       \
    X(MEM_INT, SakujoFlag)                                                                       \
    X(CODE, SisanCode, 13)                                                                       \
    X(CODE, SisanBukatuCode, 5)                                                                  \
    X(LINK, HonsitenCode, 9, HonsitenData, "HonsitenNaibuCode", HONSITEN)                        \
    X(LINK, BumonCode, 7, BumonData, "BumonNaibuCode", BUMON)                                    \
    X(BYTE, SihontekiSisyutuKubun)                                                               \
    X(SYURUI, SisanSyuruiData, "SisanSyuruiNaibuCode")                                           \
    X(TEXTMAX, SisanMeishou, 51)                                                                 \
    X(TEXT, Kouzou, 17)                                                                          \
    X(TEXT, Saimoku, 17)                                                                         \
    X(ERA, SyutokuNengappi)                                                                      \
    X(ERA, KyouyouNengappi)                                                                      \
    X(BYTE, CyutoKeisanKubun)                                                                    \
    X(BYTE, Shoukyakukubun)                                                                      \
    X(BYTE, SokujishoukyakuKubun)                                                                \
    X(DBL, SokujishoukyakuGaku)                                                                  \
    X(TEXT, Suuryou, 10)                                                                         \
    X(TEXT, Tanni, 5)                                                                            \
    X(BYTE, ShoukyakuHouhou)                                                                     \
    X(BYTE, ShoukyakuHouhouHenkouKubun)                                                          \
    X(LONG, TaiyouNennsuu)                                                                       \
    X(LONG, TaiyouNennsuuCihouzei)                                                               \
    X(MEM_INT, TekiyouTaiyouNennsuu)                                                             \
    X(MEM_INT, Shoukyakuritu)                                                                    \
    X(DBL, HouhouhenkouKisyuboka)                                                                \
    X(DBL, HouhouhenkouKisyuboka_Asyuku)                                                         \
    X(MEM_INT, ShoukyakurituAsyuku)                                                              \
    X(BYTE, KeikaLeaseKubun)                                                                     \
    X(DATE, KeikaLeaseFrom)                                                                      \
    X(DATE, KeikaLeaseTo)                                                                        \
    X(BYTE, TaiyouNennsuuHenkouKubun)                                                            \
    X(BYTE, HoshougakuUnderKubun)                                                                \
    X(BYTE, HoshougakuUnderKubun_Asyuku)                                                         \
    X(BYTE, KeikasotiKubun)                                                                      \
    X(BYTE, Keikasoti)                                                                           \
    X(BYTE, AssyukuKeiriKubun)                                                                   \
    X(DBL, AssyukuKichougaku)                                                                    \
    X(DBL, AssyukuKisyuhikiatekiZandaka)                                                         \
    X(DBL, AssyukuTorikuzushigaku)                                                               \
    X(MEM_DBL, AssyukuKimatuZandaka)                                                             \
    X(MEM_DBL, SyutokukakakuKeisan)                                                              \
    X(MEM_INT, SyutokugakuInputKubun9)                                                           \
    X(BYTE, SyutokugakuInputKubun)                                                               \
    X(DBL, KaiteiSyutokugaku)                                                                    \
    X(BYTE, ZanzonInputKubun)                                                                    \
    X(MEM_DBL, Zanzonkagaku)                                                                     \
    X(DBL, ZanzonInputKingaku)                                                                   \
    X(BYTE, ZanzonInputKubun_Asyuku)                                                             \
    X(MEM_DBL, ZanzonkagakuAsyuku)                                                               \
    X(DBL, ZanzonInputKingaku_Asyuku)                                                            \
    X(LONG, ZanzonInputRitu)                                                                     \
    X(BYTE, ShoukyakukanouInputKubun)                                                            \
    X(MEM_DBL, ShoukyakuKanouGendogaku)                                                          \
    X(DBL, ShoukyakukanouInputKingaku)                                                           \
    X(BYTE, ShoukyakukanouInputKubun_Asyuku)                                                     \
    X(MEM_DBL, ShoukyakuKanouGendogakuAsyuku)                                                    \
    X(DBL, ShoukyakukanouInputKingaku_Asyuku)                                                    \
    X(LONG, ShoukyakukanouInputRitu)                                                             \
    X(BYTE, ShoukyakuTukisuuInputKubun)                                                          \
    X(LONG, ShoukyakuTukisuuInput)                                                               \
    X(MEM_INT, ShoukyakuTukisuu)                                                                 \
    X(MEM_INT, ShoukyakuTukisuuZeimu)                                                            \
    X(DBL, KisyuShoukyakuKafusoku)                                                               \
    X(MEM_DBL, KimatuShoukyakuKafusoku)                                                          \
    X(MEM_DBL, ZenkiKurikosiTyoukagaku)                                                          \
    X(MEM_DBL, ZenkiKurikosiFusokugaku)                                                          \
    X(MEM_DBL, ShoukyakuFusokugaku)                                                              \
    X(MEM_DBL, ShoukyakuTyoukagaku)                                                              \
    X(MEM_DBL, KafusokuSasihikiGoukei)                                                           \
    X(MEM_DBL, KafusokuToukiNinyougaku)                                                          \
    X(MEM_DBL, KafusokuKeisangaku1)                                                              \
    X(MEM_DBL, KafusokuKeisangaku2)                                                              \
    X(BYTE, KisyuchoubokakakuInputKubun)                                                         \
    X(MEM_DBL, KintouKeisanKisogaku)                                                             \
    X(DBL, Kisyuchoubokakaku)                                                                    \
    X(MEM_DBL, KeisanKisogaku)                                                                   \
    X(MEM_DBL, KeisanKisogakuAsyuku)                                                             \
    X(MEM_DBL, KeisanKisogaku2)                                                                  \
    X(MEM_DBL, KeisanKisogakuKaikei)                                                             \
    X(MEM_DBL, SansyutuShoukyakugaku)                                                            \
    X(MEM_DBL, SansyutuShoukyakugakuZeimu)                                                       \
    X(MEM_DBL, FutuuShoukyakugakuKeisan1)                                                        \
    X(MEM_DBL, FutuuShoukyakugakuKeisan2)                                                        \
    X(BYTE, NinniShoukyakuInputKubun)                                                            \
    X(DBL, NinniShoukyakuInput)                                                                  \
    X(MEM_DBL, ShoukyakuGendogaku)                                                               \
    X(MEM_DBL, ShoukyakuGendogakuKaikei)                                                         \
    X(LONG, ShoukyakuJishiritu)                                                                  \
    X(TEXT, JigyouSenyouWariaiBunsi, 10)                                                         \
    X(TEXT, JigyouSenyouWariaiBunbo, 10)                                                         \
    X(MEM_DBL, JigyouSenyouWariaiKeisan)                                                         \
    X(MEM_TEXT, JigyouSenyouWariaiText, 8)                                                       \
    X(MEM_DBL, KeihiSannyuugaku)                                                                 \
    X(BYTE, ToukishoukyakugakuInputKubun)                                                        \
    X(MEM_DBL, ToukiShoukyakugaku)                                                               \
    X(MEM_DBL, ToukiShoukyakugakuKaikei)                                                         \
    X(DBL, ToukishoukyakugakuInput)                                                              \
    X(MEM_DBL, ToukiZoukaGaku)                                                                   \
    X(MEM_DBL, ToukiGenshouGaku)                                                                 \
    X(MEM_DBL, KimatuChoubokakaku)                                                               \
    X(MEM_DBL, ShoukyakuRuikeiGaku)                                                              \
    X(TEXT, Memo1, 41)                                                                           \
    X(TEXT, Memo2, 41)                                                                           \
    X(TEXT, Memo3, 41)                                                                           \
    X(BYTE, TeirituKintougakuKubun)                                                              \
    X(MEM_DBL, TeirituKintougaku)                                                                \
    X(DBL, TeirituKintougakuInput)                                                               \
    X(MEM_DBL, TeirituKintougakuAsyuku)                                                          \
    X(BYTE, TeirituKintougakuKubun_Asyuku)                                                       \
    X(MEM_DBL, TeirituKintougakuKeisan)                                                          \
    X(DBL, TeirituKintougakuInput_Asyuku)                                                        \
    X(MEM_DBL, FutuuShoukyakuKeisan1)                                                            \
    X(MEM_DBL, FutuuShoukyakuKeisan2)                                                            \
    X(MEM_DBL, ShoukyakuGendogakuKeisan1)                                                        \
    X(MEM_DBL, ShoukyakuGendogakuKeisan2)                                                        \
    X(MEM_DBL, Sashihikikagaku5Per)                                                              \
    X(MEM_DBL, Sashihikikagaku5PerAsyuku)                                                        \
    X(BYTE, ZanzonBokaInputKubun)                                                                \
    X(MEM_DBL, ShoukyakuKanouGendogaku2)                                                         \
    X(DBL, ZanzonBoka)                                                                           \
    X(BYTE, ZoukaJissiKubun)                                                                     \
    X(LONG, ZoukaWriai)                                                                          \
    X(BYTE, ZoukaInputKubun)                                                                     \
    X(MEM_DBL, ZoukaShoukyakugaku)                                                               \
    X(DBL, ZoukaInput)                                                                           \
    X(MEM_DBL, ZoukaShoukyakugakuZeimu)                                                          \
    X(BYTE, TokubetuJissiKubun)                                                                  \
    X(BYTE, TokubetuKubun)                                                                       \
    X(TEXT, TokubetuTekiyouJyou, 11)                                                             \
    X(TEXT, TokubetuTekiyouKou, 13)                                                              \
    X(LONG, TokubetuWariai)                                                                      \
    X(BYTE, TokubetuInputKubun)                                                                  \
    X(MEM_DBL, TokubetuShoukyakugaku)                                                            \
    X(DBL, TokubetuInput)                                                                        \
    X(BYTE, TokubetuKeiriKubun)                                                                  \
    X(MEM_DBL, TokubetuShoukyakugakuZeimu)                                                       \
    X(BYTE, JyokyakuKubun)                                                                       \
    X(BYTE, ZenkiJyokyakuKubun)                                                                  \
    X(ERA, JyokyakuNengappi)                                                                     \
    X(BYTE, JyokyakuKeisanhouhou)                                                                \
    X(BYTE, JyokyakuSyurui)                                                                      \
    X(DBL, JyobaikyakuKakaku)                                                                    \
    X(DBL, HyoukasonTouki)                                                                       \
    X(DBL, HyoukasonZenkiRuikei)                                                                 \
    X(MEM_DBL, HyoukasonKeisangaku)                                                              \
    X(TEXT, HanbaikanrihiBunsi, 10)                                                              \
    X(TEXT, HanbaikanrihiBunbo, 10)                                                              \
    X(MEM_DBL, HanbaikanrihiKeisan)                                                              \
    X(TEXT, SeizougenkaBunsi, 10)                                                                \
    X(TEXT, SeizougenkaBunbo, 10)                                                                \
    X(MEM_DBL, SeizouhiKeisan)                                                                   \
    X(TEXT, EigyougaihiyouBunsi, 10)                                                             \
    X(TEXT, EigyougaihiyouBunbo, 10)                                                             \
    X(MEM_DBL, EigyougaihiyouKeisan)                                                             \
    X(BYTE, YuushiUmn)                                                                           \
    X(ERA, YuushiJyokyaku)                                                                       \
    X(DBL, YuushiShobunkagaku)                                                                   \
    X(BYTE, YuushiShobunUmn)                                                                     \
    X(ERA, YuushiShobun)                                                                         \
    X(BYTE, YuushiKeisanhouhou)                                                                  \
    X(BYTE, ShoukyakuSisanSyurui)                                                                \
    X(MEM_DBL, ChouboKagakuKijyun)                                                               \
    X(DBL, ShoukyakuSyutokugaku)                                                                 \
    X(BYTE, ShoukyakuSyutokugakuInput)                                                           \
    X(TEXT, SinkokushoTekiyou1, 21)                                                              \
    X(TEXT, SinkokushoTekiyou2, 21)                                                              \
    X(TEXT, SinkokushoTekiyou3, 21)                                                              \
    X(TEXT, SinkokushoTekiyou4, 21)                                                              \
    X(BYTE, ZenChouboInputKubun)                                                                 \
    X(MEM_DBL, ZenkiChouboKagaku)                                                                \
    X(DBL, ZenChouboInputKingaku)                                                                \
    X(BYTE, ZenHyoukaInputKubun)                                                                 \
    X(MEM_DBL, ZenkiHyoukagaku)                                                                  \
    X(DBL, ZenHyoukaInputKingaku)                                                                \
    X(BYTE, ToukiChouboInputKubun)                                                               \
    X(MEM_DBL, ToukiChouboKagaku)                                                                \
    X(DBL, ToukiChouboInputKingaku)                                                              \
    X(BYTE, ToukiHyoukaInputKubun)                                                               \
    X(MEM_DBL, ToukiHyoukagaku)                                                                  \
    X(DBL, ToukiHyoukaInputKingaku)                                                              \
    X(LONG, KazeiHyoujyunBunsi)                                                                  \
    X(LONG, KazeiHyoujyunBunbo)                                                                  \
    X(BYTE, KazeiZeroKubun)                                                                      \
    X(DATE, TokureiTekiyouSyuryouNen)                                                            \
    X(BYTE, IdouUmu)                                                                             \
    X(LINK, TiikiCode, 6, TiikiData, "TiikiNaibuCode", TIIKI)                                    \
    X(LINK, TiikiCodeZenkai, 6, TiikiDataZenkai, "TiikiNaibuCodeZenkai", TIIKI)                  \
    X(MEM_INT, ZoukajiyuuKeisan)                                                                 \
    X(MEM_INT, GenshoujiyuuKeisan)                                                               \
    X(MEM_INT, GenshoukubunKeisan)                                                               \
    X(BYTE, ZoukajiyuuInputKubun)                                                                \
    X(BYTE, GenshoujiyuuInputKubun)                                                              \
    X(BYTE, GenshoukubunInputKubun)                                                              \
    X(MEM_INT, ZoukajiyuuInputKubun9)                                                            \
    X(BYTE, Zoukajiyuu)                                                                          \
    X(BYTE, Genshoujiyuu)                                                                        \
    X(BYTE, Genshoukubun)                                                                        \
    X(MEM_INT, ChouboHyoukaKubun)                                                                \
    X(BYTE, ShoukyakuSisanCodeInput)                                                             \
    X(TEXT, ShoukyakuSisanCode, 24)                                                              \
    X(ERA, SyuruibetuMeisaiSyutokuNengappi)                                                      \
    X(BYTE, SyutokuNengetuGengou)                                                                \
    X(BYTE, SyutokuNengetuYY)                                                                    \
    X(BYTE, SyutokuNengetuMM)                                                                    \
    X(BYTE, SyutokuNengetuInputKubun)                                                            \
    X(BYTE, SyutokuNengappiInputKubun)                                                           \
    X(BYTE, ZenShinkokuMijissiInputKubun)                                                        \
    X(MEM_INT, HyoukagakuKubun)                                                                  \
    X(BYTE, GensonToukiFlag)                                                                     \
    X(BYTE_IF, GensonThouhou, GensonToukiFlag)                                                   \
    X(ERA, GensonTNengappi)                                                                      \
    X(BYTE, GensonTMaechouboFlag)                                                                \
    X(MEM_DBL, GensonTMaechouboKeisan)                                                           \
    X(DBL, GensonTMaechoubo)                                                                     \
    X(DBL, GensonTSonsitu)                                                                       \
    X(MEM_DBL, GensonTAtochoubo)                                                                 \
    X(MEM_DBL, GensonSonsituRuikei)                                                              \
    X(BYTE, GensonTTaiyouFlag)                                                                   \
    X(MEM_INT, GensonTTaiyouKeisan)                                                              \
    X(LONG, GensonTTaiyou)                                                                       \
    X(MEM_INT, GensonShoukyakuritu)                                                              \
    X(BYTE, GensonTShoukyakuFlag)                                                                \
    X(MEM_INT, GensonTShoukyakuKeisan)                                                           \
    X(LONG, GensonTShoukyaku)                                                                    \
    X(BYTE, GensonTZanzonFlag)                                                                   \
    X(MEM_DBL, GensonTZanzonKeisan)                                                              \
    X(DBL, GensonTZanzon)                                                                        \
    X(MEM_INT, GensonKeisanKubun1)                                                               \
    X(MEM_INT, GensonKeisanKubun2)                                                               \
    X(MEM_DBL, GensonKeisan01)                                                                   \
    X(MEM_DBL, GensonMaeFutuuShoukyakugaku)                                                      \
    X(MEM_DBL, GensonKeisan02)                                                                   \
    X(MEM_DBL, GensonKeisan03)                                                                   \
    X(MEM_DBL, GensonGoFutuuShoukyakugaku)                                                       \
    X(MEM_DBL, GensonKeisan04)                                                                   \
    X(MEM_DBL, GensonKeisan05)                                                                   \
    X(MEM_DBL, GensonKeisan06)                                                                   \
    X(MEM_DBL, GensonKanendoFutuuShoukyakugaku)                                                  \
    X(MEM_DBL, GensonKeisan07)                                                                   \
    X(MEM_DBL, GensonKeisan08)                                                                   \
    X(MEM_DBL, GensonKanendoMaeFutuuShoukyakugaku)                                               \
    X(MEM_DBL, GensonKeisan09)                                                                   \
    X(MEM_DBL, GensonKeisan10)                                                                   \
    X(BYTE, GensonKanendoFlag)                                                                   \
    X(BYTE_IF, GensonKhouhou, GensonKanendoFlag)                                                 \
    X(ERA, GensonKNengappi)                                                                      \
    X(DBL, GensonKAtochoubo)                                                                     \
    X(DBL, GensonKSonsituRui)                                                                    \
    X(LONG, GensonKTaiyou)                                                                       \
    X(BYTE, GensonKShoukyakuFlag)                                                                \
    X(MEM_INT, GensonKShoukyakuKeisan)                                                           \
    X(LONG, GensonKShoukyaku)                                                                    \
    X(BYTE, GensonKZanzonFlag)                                                                   \
    X(MEM_DBL, GensonKZanzonKeisan)                                                              \
    X(DBL, GensonKZanzon)                                                                        \
    X(DBL, GensonKKaitei)                                                                        \
    X(BYTE, GensonKKisoFlag)                                                                     \
    X(MEM_DBL, GensonKeisan11)                                                                   \
    X(DBL, GensonKKiso)                                                                          \
    X(MEM_DBL, GensonKeisan12)                                                                   \
    X(MEM_DBL, GensonKeisan13)                                                                   \
    X(BYTE, GensonKeikasotiKubun)                                                                \
    X(BYTE, GensonKeikasoti)                                                                     \
    X(BYTE, GensonTaiyouNennsuuHenkouKubun)                                                      \
    X(BYTE, GensonHoshougakuUnderKubun)                                                          \
    X(DBL, GensonKisyubokaKeisan)                                                                \
    X(LONG, GensonTaiyouNennsuuKeisan)                                                           \
    X(LINK, GensonGroupCode, 6, GensonGroupData, "GensonGroupNaibuCode", GENSON)                 \
    X(BYTE, KessansyoRendousaki)                                                                 \
    X(BYTE, JyokyosaimuKeijyouFlag)                                                              \
    X(ERA, JyokyosaimuKeijyouNengappi)                                                           \
    X(BYTE, JyokyosaimuTaiyouNennsuuInputKubun)                                                  \
    X(LONG, JyokyosaimuTaiyouNennsuu)                                                            \
    X(DBL, JyokyosaimuMitumorigaku)                                                              \
    X(DBL, JyokyosaimuMitumorigakuKimatu)                                                        \
    X(LONG, JyokyosaimuWaribikiritu)                                                             \
    X(BYTE, JyokyosaimuKingakuInputKubun)                                                        \
    X(MEM_DBL, JyokyosaimuKingakuGenzaikati)                                                     \
    X(DBL, JyokyosaimuKingakuInput)                                                              \
    X(DBL, JyokyosaimuKisyuSaimugaku)                                                            \
    X(BYTE, JyokyosaimuRisokuhiyouInputKubun)                                                    \
    X(MEM_DBL, JyokyosaimuRisokuHiyou)                                                           \
    X(DBL, JyokyosaimuRisokuhiyouInput)                                                          \
    X(BYTE, JyokyosaimuHasuuRisoku)                                                              \
    X(DBL, JyokyosaimuKimatuTyouseigaku)                                                         \
    X(MEM_DBL, JyokyosaimuKimatuSaimugaku)                                                       \
    X(BYTE, JyokyosaimuKanendoTyousei)                                                           \
    X(DBL, JyokyosaimuRikouhiyou)                                                                \
    X(MEM_DBL, JyokyosaimuRikousagaku)                                                           \
    X(BYTE, JyokyosaimuSyutokukakakuInputKubun)                                                  \
    X(MEM_DBL, JyokyosaimuSyutokukakaku)                                                         \
    X(DBL, JyokyosaimuSyutokukakakuInput)                                                        \
    X(MEM_DBL, JyokyosaimuSyutokukakaku2)                                                        \
    X(BYTE, JyokyosaimuZanzonInputKubun)                                                         \
    X(DBL, JyokyosaimuZanzonInputKingaku)                                                        \
    X(BYTE, JyokyosaimuTeirituKintougakuKubun)                                                   \
    X(DBL, JyokyosaimuTeirituKintougakuInput)                                                    \
    X(DBL, JyokyosaimuHenkouKisyuchoubokakaku)                                                   \
    X(DBL, JyokyosaimuKisyuchoubokakaku)                                                         \
    X(BYTE, JyokyosaimuToukishoukyakugakuInputKubun)                                             \
    X(DBL, JyokyosaimuToukishoukyakugakuInput)                                                   \
    X(MEM_DBL, JyokyosaimuKimatuKeisan)                                                          \
    X(BYTE, JyokyosaimuHasuu1Genzaikati)                                                         \
    X(BYTE, JyokyosaimuHasuu2Genzaikati)                                                         \
    X(TEXT, JyokyosaimuBikou1, 31)                                                               \
    X(TEXT, JyokyosaimuBikou2, 31)                                                               \
    X(MEM_INT, JyokyosaimuTekiyouTaiyouNennsuu)                                                  \
    X(MEM_INT, JyokyosaimuShoukyakuritu)                                                         \
    X(MEM_DBL, JyokyosaimuKeisan1)                                                               \
    X(MEM_DBL, JyokyosaimuZanzonkagaku)                                                          \
    X(MEM_DBL, JyokyosaimuShoukyakuKanouGendogaku)                                               \
    X(MEM_DBL, JyokyosaimuSashihikikagaku5Per)                                                   \
    X(MEM_DBL, JyokyosaimuShoukyakuKanouGendogaku2)                                              \
    X(MEM_INT, JyokyosaimuShoukyakuTukisuu)                                                      \
    X(MEM_DBL, JyokyosaimuKeisan2)                                                               \
    X(MEM_DBL, JyokyosaimuHoshougaku)                                                            \
    X(MEM_DBL, JyokyosaimuKeisanKisogaku)                                                        \
    X(MEM_DBL, JyokyosaimuSansyutuShoukyakugaku)                                                 \
    X(MEM_DBL, JyokyosaimuKeisan3)                                                               \
    X(MEM_DBL, JyokyosaimuShoukyakuGendogaku)                                                    \
    X(MEM_DBL, JyokyosaimuToukiShoukyakugaku)                                                    \
    X(MEM_DBL, JyokyosaimuKimatuChoubokakaku)                                                    \
    X(MEM_DBL, JyokyosaimuShoukyakuRuikeiGaku)                                                   \
    X(MEM_DBL, JyokyosaimuToukiZoukaGaku)                                                        \
    X(MEM_DBL, JyokyosaimuToukiGenshouGaku)                                                      \
    X(MEM_TEXT, JyokyosaimuHanbaikanrihiBunsi, 10)                                               \
    X(MEM_TEXT, JyokyosaimuHanbaikanrihiBunbo, 10)                                               \
    X(MEM_DBL, JyokyosaimuHanbaikanrihiKeisan)                                                   \
    X(MEM_TEXT, JyokyosaimuSeizouhiBunsi, 10)                                                    \
    X(MEM_TEXT, JyokyosaimuSeizouhiBunbo, 10)                                                    \
    X(MEM_DBL, JyokyosaimuSeizouhiKeisan)                                                        \
    X(MEM_TEXT, JyokyosaimuEigyougaihiyouBunsi, 10)                                              \
    X(MEM_TEXT, JyokyosaimuEigyougaihiyouBunbo, 10)                                              \
    X(MEM_DBL, JyokyosaimuEigyougaihiyouKeisan)                                                  \
    X(BYTE, YuukyuuKadouYokukisyu)                                                               \
    X(BYTE, YuukyuuToukiShoukyakuGakuKeijyou)                                                    \
    X(BYTE, YuukyuuHasuuGetuji)                                                                  \
    X(BYTE, YuukyuuHasuuCalc)                                                                    \
    X(BYTE, YuukyuuHasuuMonth)                                                                   \
    X(BYTE, YuukyuuKadou1)                                                                       \
    X(BYTE, YuukyuuKadou2)                                                                       \
    X(BYTE, YuukyuuKadou3)                                                                       \
    X(BYTE, YuukyuuKadou4)                                                                       \
    X(BYTE, YuukyuuKadou5)                                                                       \
    X(BYTE, YuukyuuKadou6)                                                                       \
    X(BYTE, YuukyuuKadou7)                                                                       \
    X(BYTE, YuukyuuKadou8)                                                                       \
    X(BYTE, YuukyuuKadou9)                                                                       \
    X(BYTE, YuukyuuKadou10)                                                                      \
    X(BYTE, YuukyuuKadou11)                                                                      \
    X(BYTE, YuukyuuKadou12)                                                                      \
    X(MEM_INT, GetugakuKeisanFlag)                                                               \
    X(BYTE, IdouJissiFlag)                                                                       \
    X(LINK, IdouMaeHonsitenCode, 9, IdouMaeHonsitenData, "IdouMaeHonsitenNaibuCode", HONSITEN)   \
    X(LINK, IdouMaeBumonCode, 7, IdouMaeBumonData, "IdouMaeBumonNaibuCode", BUMON)               \
    X(LINK, IdouMaeTiikiCode, 6, IdouMaeTiikiData, "IdouMaeTiikiNaibuCode", TIIKI)               \
    X(IDOU, Idou)                                                                                \
    X(BYTE_IF, IdouTukiKeijyou, IdouJissiFlag)                                                   \
    X(MEM_DBL, KisyuchoubokakakuKyouyou)                                                     \
    X(MEM_DBL, AssyukumaeSyutokukakaku)                                                      \
    X(MEM_DBL, SyutokukakakuKaikei)                                                          \
    X(MEM_DBL, FusokuNinyougaku)                                                             \
    X(MEM_DBL, TorikuzushiNinyougaku)                                                        \
    X(MEM_DBL, TokubetuFusokugaku)                                                           \
    X(MEM_DBL, TokubetuFusokuZenki)                                                          \
    X(MEM_DBL, KeisanKisogakuHyouji)                                                         \
    X(MEM_DBL, SansyutuShoukyakugakuSeigenmae)                                               \
    X(MEM_DBL, SansyutuShoukyakugakuZeimuSeigenmae)                                          \
    X(MEM_DBL, SansyutuShoukyakugakuGoukei)                                                  \
    X(MEM_DBL, SansyutuShoukyakugakuGoukeiZeimu)                                             \
    X(MEM_DBL, ToukiShoukyakugakuJishimae)                                                   \
    X(MEM_DBL, TeirituKintougakuZeimu)                                                       \
    X(MEM_DBL, ChouseimaeShoukyakugaku)                                                      \
    X(MEM_DBL, ChouseimaeShoukyakugakuAsyuku)                                                \
    X(MEM_DBL, ShoukyakuHoshougaku)                                                          \
    X(MEM_DBL, ShoukyakuHoshougakuAsyuku)                                                    \
    X(MEM_DBL, KanouGendogakuH19)                                                            \
    X(MEM_DBL, TokubetuZoukaGoukei)                                                          \
    X(MEM_DBL, HyoukasonRuikei)                                                              \
    X(MEM_DBL, TekiyouShoukyakuSyutokugaku)                                                  \
    X(MEM_DBL, GensonTMaeFutuuShoukyakugaku)                                                 \
    X(MEM_DBL, GensonTAtoFutuuShoukyakugaku)                                                 \
    X(MEM_DBL, GensonKTMaeFutuuShoukyakugaku)                                                \
    X(MEM_DBL, GensonKFutuuShoukyakugaku)                                                    \
    X(MEM_DBL, GensonKKeisanKisogaku)                                                        \
    X(MEM_DBL, GensonKChouseimaeShoukyakugaku)                                               \
    X(MEM_DBL, GensonKShoukyakuHoshougaku)                                                   \
    X(MEM_DBL, GensonSonsituGoukei)                                                          \
    X(MEM_DBL, GensonZanzongakuKimatu)                                                       \
    X(MEM_DBL, ToukiShoukyakuGensonGoukei)                                                   \
    X(MEM_DBL, ShoukyakuRuikeiGensonGoukei)                                                  \
    X(MEM_INT, GensonTMaeTukisuu)                                                            \
    X(MEM_INT, GensonTAtoTukisuu)                                                            \
    X(MEM_INT, GensonTMaeShoukyakuritu)                                                      \
    X(MEM_DBL, GensonToukiShoukyakugaku)                                                     \
    X(MEM_DBL, GensonTMaeNenShoukyakugaku)                                                   \
    X(MEM_DBL, GensonTMaeTukiShoukyakugaku)                                                  \
    X(MEM_DBL, GensonTAtoNenShoukyakugaku)                                                   \
    X(MEM_DBL, GensonTAtoTukiShoukyakugaku)                                                  \
    X(MEM_DBL, GensonKTMaeNenShoukyakugaku)                                                  \
    X(MEM_DBL, GensonKTMaeTukiShoukyakugaku)                                                 \
    X(MEM_DBL, GensonTChouseimaeShoukyakugaku)                                               \
    X(MEM_DBL, GensonTShoukyakuHoshougaku)
