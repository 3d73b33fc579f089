#pragma once
// The business master of one data, as the data manager keeps it, and the
// field list that the reader, the profile copy and the writer share.
#include <cstdint>
#include <string>

#include "foundation/Wareki.h"

// One line per field, in declaration order. TEXT(name, width): Shift_JIS text
// of `width` bytes with its terminator, so at most width - 1 CP932 bytes;
// DATE(name): era date; INT(name): 32-bit integer; FLAG(name): 32-bit integer
// read from a one-byte column (0 when null).
#define QV_KOMONSAKI_FIELDS(TEXT, DATE, INT, FLAG) \
    TEXT(KomonsakiCode, 11)                        \
    TEXT(CmENEA_KomonsakiNameFurigana, 105)        \
    TEXT(CmEN16_KomonsakiName, 53)                 \
    DATE(JigyonendoFrom)                           \
    DATE(JigyonendoTo)                             \
    INT(HojinKojinKubun)                           \
    TEXT(CmENEA_KojinBangou, 13)                   \
    TEXT(CmENEA_HoujinBangou, 14)                  \
    TEXT(CmENEA_MailAddress, 51)                   \
    TEXT(CmENEA_PdfPassword, 21)                   \
    TEXT(CmENEA_Yago, 31)                          \
    TEXT(CmENEA_YagoFurigana, 61)                  \
    TEXT(CmENEA_Yuubin1, 4)                        \
    TEXT(CmENEA_Yuubin2, 5)                        \
    TEXT(CmENEA_AddressFuri1, 89)                  \
    TEXT(CmENEA_Address1, 45)                      \
    TEXT(CmENEA_AddressFuri2, 89)                  \
    TEXT(CmENEA_Address2, 45)                      \
    TEXT(CmENEA_SyoyuuTel1, 7)                     \
    TEXT(CmENEA_SyoyuuTel2, 5)                     \
    TEXT(CmENEA_SyoyuuTel3, 5)                     \
    TEXT(CmENEA_UserId, 21)                        \
    TEXT(CmENEA_SimeiFuri2, 81)                    \
    TEXT(CmENEA_Simei2, 41)                        \
    TEXT(DaiYakusyoku, 21)                         \
    TEXT(JigyouSyumoku, 33)                        \
    TEXT(SihontouKingaku, 14)                      \
    DATE(JigyoukaisiYMD)                           \
    TEXT(CmENEA_SinkokuKakari1, 21)                \
    TEXT(CmENEA_SinkokuKakari2, 33)                \
    TEXT(CmENEA_KakariTel1, 7)                     \
    TEXT(CmENEA_KakariTel2, 5)                     \
    TEXT(CmENEA_KakariTel3, 5)                     \
    TEXT(CmENEA_UserIdZeirishi, 21)                \
    TEXT(CmENEA_ZeirisiName1, 27)                  \
    TEXT(CmENEA_ZeirisiName2, 27)                  \
    TEXT(CmENEA_ZeirisiTel1, 7)                    \
    TEXT(CmENEA_ZeirisiTel2, 5)                    \
    TEXT(CmENEA_ZeirisiTel3, 5)                    \
    FLAG(TansyukuUmu)                              \
    FLAG(ZoukaUmu)                                 \
    FLAG(HikazeiUmu)                               \
    FLAG(KazeihyoujunnUmu)                         \
    FLAG(TokubetuUmu)                              \
    FLAG(ZeimuUmu)                                 \
    FLAG(AoiroUmu)                                 \
    TEXT(CmENEA_DaiFuri, 81)                       \
    TEXT(CmENEA_DaiSimei, 61)                      \
    TEXT(CmENEA_DaiYuubin1, 4)                     \
    TEXT(CmENEA_DaiYuubin2, 5)                     \
    TEXT(CmENEA_DaiAddress, 161)                   \
    TEXT(CmENEA_DaiTel1, 7)                        \
    TEXT(CmENEA_DaiTel2, 5)                        \
    TEXT(CmENEA_DaiTel3, 5)                        \
    FLAG(SavingOption)

// Declares the fields of the list as members (texts are UTF-8 internally;
// their width bounds the CP932 length, see FitKomonsakiText).
#define QV_KOMONSAKI_DECL_TEXT(name, width) std::string name;
#define QV_KOMONSAKI_DECL_DATE(name) WAREKIDATA name;
#define QV_KOMONSAKI_DECL_INT(name) int32_t name = 0;
#define QV_KOMONSAKI_DECLARE_FIELDS                                                      \
    QV_KOMONSAKI_FIELDS(QV_KOMONSAKI_DECL_TEXT, QV_KOMONSAKI_DECL_DATE, QV_KOMONSAKI_DECL_INT, \
                        QV_KOMONSAKI_DECL_INT)

struct KOMONSAKIDATA {
    QV_KOMONSAKI_DECLARE_FIELDS
};
