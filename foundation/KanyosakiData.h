#pragma once
// The business profile record: the business master, the settings row of the
// profile table with its fiscal months, and the blocks of the report settings.
#include <cstdint>
#include <string>

#include "foundation/KomonsakiData.h"
#include "foundation/Wareki.h"

// One fiscal month of the business year; rows after the year's end are zero.
struct NENDOTUKIDATA {
    int32_t HyoudaiMonth = 0;  // calendar month (1 to 12) that labels the row
    WAREKIDATA NendoFrom;      // first day of the fiscal month
    WAREKIDATA NendoTo;        // last day of the fiscal month
    bool operator==(const NENDOTUKIDATA&) const = default;
};
static_assert(sizeof(NENDOTUKIDATA) == sizeof(int32_t) + 2 * sizeof(WAREKIDATA));

inline constexpr int kNendoTukiCount = 12;

// ---- Report settings: the blocks of the thirteen report-setting tables.
// Codes are 32-bit fields holding a one-byte column (0 to 255); an "era-part
// date" is stored as four one-byte columns and keeps its date number 0.

// The three grouping levels of a list: key, subtotal flag and page break each.
#define QV_GROUPING_RUN_FIELDS                                         \
    int32_t SyuukeiKubun1 = 0, SyuukeiUmu1 = 0, Kaipage1 = 0;         \
    int32_t SyuukeiKubun2 = 0, SyuukeiUmu2 = 0, Kaipage2 = 0;         \
    int32_t SyuukeiKubun3 = 0, SyuukeiUmu3 = 0, Kaipage3 = 0;

// The narrowing of a lease list by asset code, asset name and contract number.
#define QV_LEASE_FILTER_FIELDS                                       \
    int32_t ShiborikomiSisanCodeKubun = 0;                           \
    std::string ShiborikomiSisanCode1;       /* 12 bytes */          \
    std::string ShiborikomiSisanBukatuCode1; /* 4 bytes */           \
    std::string ShiborikomiSisanCode2;       /* 12 bytes */          \
    std::string ShiborikomiSisanBukatuCode2; /* 4 bytes */           \
    int32_t ShiborikomiSisanMeishouKubun = 0;                        \
    std::string ShiborikomiSisanMeishou;     /* 50 bytes */          \
    int32_t ShiborikomiKeiyakubangouKubun = 0;                       \
    std::string ShiborikomiKeiyakubangou;    /* 20 bytes */

// Output of journal data.
struct SHIWAKEDATA {
    int32_t OutputKikan = 0;
    WAREKIDATA OutputKikanFrom;
    WAREKIDATA OutputKikanTo;
    int32_t TyouseigakuKubun = 0;
    int32_t DenpyouNumber = 0;
    int32_t HozyoKamoku = 0;
    int32_t Tekiyou = 0;
    int32_t KingakuZero = 0;
    int32_t Jyokyosaimu = 0;
    int32_t OutputFile = 0;
    bool operator==(const SHIWAKEDATA&) const = default;
};

// List of small-amount assets.
struct SHOUGAKUINFO {
    WAREKIDATA KeisanSiteibi;
    QV_GROUPING_RUN_FIELDS
    int32_t Syuturyokujyun = 0;
    int32_t SyutuYmdSort = 0;
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t ToukiSyuturyokuKubun = 0;
    int32_t ZenkiJyokyakuDispKubun = 0;
    int32_t IdouDispKubun = 0;
    bool operator==(const SHOUGAKUINFO&) const = default;
};

// List of asset retirement obligations.
struct JYOKYOSAIMUINFO {
    int32_t TaisyouKikan = 0;  // fiscal month 1 to 12
    WAREKIDATA KeisanSiteibi;
    QV_GROUPING_RUN_FIELDS
    int32_t Syuturyokujyun = 0;
    int32_t SyutuYmdSort = 0;
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t ToukiSyuturyokuKubun = 0;
    int32_t ZenkiJyokyakuDispKubun = 0;
    bool operator==(const JYOKYOSAIMUINFO&) const = default;
};

// Lease property ledger.
struct LEASEBUKKENDAICHOINFO {
    int32_t TaisyouKikan = 0;  // fiscal month 1 to 12
    WAREKIDATA KeisanSiteibi;  // read by the lease calculator
    QV_GROUPING_RUN_FIELDS
    int32_t Syuturyokujyun = 0;
    int32_t SyutuYmdSort = 0;
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t ShoyuukenitenKubun = 0;
    int32_t ShoyuukennitengaiBaibaiKubun = 0;
    int32_t ShoyuukennitengaiChintaishakuKubun = 0;
    int32_t OperatingKubun = 0;
    int32_t MikeikaTaishougaiDispKubun = 0;  // read by the lease calculator
    QV_LEASE_FILTER_FIELDS
    int32_t ShiborikomiKeiyakuKaishibiKubun = 0;
    WAREKIDATA ShiborikomiKeiyakuKaishibi1, ShiborikomiKeiyakuKaishibi2;
    int32_t ShiborikomiKeiyakuShuuryoubiKubun = 0;
    WAREKIDATA ShiborikomiKeiyakuShuuryoubi1, ShiborikomiKeiyakuShuuryoubi2;
    int32_t ShiborikomiShiharaiKaishibiKubun = 0;
    WAREKIDATA ShiborikomiShiharaiKaishibi1, ShiborikomiShiharaiKaishibi2;
    int32_t ShiborikomiKaiyakuNengappiKubun = 0;
    WAREKIDATA ShiborikomiKaiyakuNengappi1, ShiborikomiKaiyakuNengappi2;
    int32_t ShiborikomiBikou1Kubun = 0;
    std::string ShiborikomiBikou1;  // 40 bytes
    int32_t ShiborikomiBikou2Kubun = 0;
    std::string ShiborikomiBikou2;  // 40 bytes
    int32_t ShiborikomiBikou3Kubun = 0;
    std::string ShiborikomiBikou3;  // 40 bytes
    int32_t ShiborikomiBikouKubun = 0;
    bool operator==(const LEASEBUKKENDAICHOINFO&) const = default;
};

// Monthly lease report.
struct GETUJILEASEINFO {
    WAREKIDATA KeisanSiteibiFrom;
    WAREKIDATA KeisanSiteibiTo;
    QV_GROUPING_RUN_FIELDS
    int32_t Syuturyokujyun = 0;
    int32_t SyutuYmdSort = 0;
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t SisanBunruiSyukei = 0;
    int32_t MeisaishuturyokuKubun = 0;
    int32_t IdouDispChange = 0;
    int32_t ShoyuukenitenKubun = 0;
    int32_t ShoyuukennitengaiBaibaiKubun = 0;
    int32_t ShoyuukennitengaiChintaishakuKubun = 0;
    int32_t OperatingKubun = 0;
    QV_LEASE_FILTER_FIELDS
    bool operator==(const GETUJILEASEINFO&) const = default;
};

// Repayment schedule of lease debts.
struct LEASESAIMUHENSAIYOTEIINFO {
    int32_t Syuturyokujyun = 0;
    int32_t SyutuYmdSort = 0;
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t ShoyuukenitenKubun = 0;
    int32_t ShoyuukennitengaiBaibaiKubun = 0;
    int32_t ShoyuukennitengaiChintaishakuKubun = 0;
    int32_t OperatingKubun = 0;
    QV_LEASE_FILTER_FIELDS
    int32_t ShiborikomiKeiyakuKaishibiKubun = 0;
    WAREKIDATA ShiborikomiKeiyakuKaishibi1, ShiborikomiKeiyakuKaishibi2;
    bool operator==(const LEASESAIMUHENSAIYOTEIINFO&) const = default;
};

// Monthly depreciation report.
struct GETUGAKUINFO {
    WAREKIDATA KeisanSiteibiFrom;  // read by the fixed-asset calculator
    WAREKIDATA KeisanSiteibiTo;
    QV_GROUPING_RUN_FIELDS
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t CalcGetujiRuikei = 0;
    int32_t CalcKessannKubun = 0;
    int32_t JyokyoSaimuKubun = 0;  // read by the fixed-asset calculator
    int32_t IkkatuKubun = 0;
    int32_t ShougakuKubun = 0;
    int32_t SisanBunruiSyukei = 0;
    int32_t MeisaUsed = 0;
    int32_t IdouDispChange = 0;
    int32_t SelectGetugaku1 = 0, SelectGetugaku2 = 0, SelectGetugaku3 = 0, SelectGetugaku4 = 0;
    bool operator==(const GETUGAKUINFO&) const = default;
};

// Depreciation forecast.
struct SHOUKYAKUYOTEIINFO {
    int32_t SyuturyokuKikan = 0;
    QV_GROUPING_RUN_FIELDS
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t IkkatuKubun = 0;
    int32_t ShougakuKubun = 0;
    int32_t SisanBunruiSyukei = 0;
    int32_t MeisaUsed = 0;
    int32_t JyokyakuUsed = 0;
    int32_t JyokyoSaimuKubun = 0;
    int32_t SelectYotei1 = 0, SelectYotei2 = 0, SelectYotei3 = 0, SelectYotei4 = 0;
    bool operator==(const SHOUKYAKUYOTEIINFO&) const = default;
};

// List of assets acquired in the period.
struct KICYUSYUTOKUINFO {
    QV_GROUPING_RUN_FIELDS
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t CalcKessannKubun = 0;
    int32_t HishoukyakuKubun = 0;
    int32_t SisanBunruiSyukei = 0;
    int32_t Syuturyokujyun = 0;
    int32_t SyutuYmdSort = 0;
    int32_t SouzokuGappeiSisanSyuturyoku = 0;
    bool operator==(const KICYUSYUTOKUINFO&) const = default;
};

// List of assets disposed of in the period.
struct KICYUJYOKYAKUKUINFO {
    QV_GROUPING_RUN_FIELDS
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t CalcKessannKubun = 0;
    int32_t SisanBunruiSyukei = 0;
    int32_t Syuturyokujyun = 0;
    int32_t SyutuYmdSort = 0;
    bool operator==(const KICYUJYOKYAKUKUINFO&) const = default;
};

// List of impaired assets.
struct GENSONINFO {
    WAREKIDATA KeisanSiteibi;
    QV_GROUPING_RUN_FIELDS
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t PRChoiceGenson = 0;
    int32_t ToukiGensonBunruiSyukei = 0;
    int32_t Syuturyokujyun = 0;
    int32_t SyutuYmdSort = 0;
    bool operator==(const GENSONINFO&) const = default;
};

// Saved asset search conditions.
struct KENSAKUJOUKEN {
    int32_t SisanCodeJyouken = 0;
    std::string SisanCodeFrom;        // 12 bytes
    std::string SisanBukatuCodeFrom;  // 4 bytes
    std::string SisanCodeTo;          // 12 bytes
    std::string SisanBukatuCodeTo;    // 4 bytes
    int32_t SisanMeishouJyouken = 0;
    std::string SisanMeishou;  // 50 bytes
    int32_t KouzouMeiJyouken = 0;
    std::string KouzouMei;  // 16 bytes
    int32_t SaimokuMeiJyouken = 0;
    std::string SaimokuMei;  // 16 bytes
    int32_t SyutokuNengappiJyouken = 0;
    WAREKIDATA SyutokuNengappiFrom, SyutokuNengappiTo;
    int32_t KyouyouNengappiJyouken = 0;
    WAREKIDATA KyouyouNengappiFrom, KyouyouNengappiTo;
    std::string TaiyouNennsuuTani;  // 2 bytes; no column
    int32_t TaiyouNennsuuJyouken = 0;
    int32_t TaiyouNennsuuFrom = 0;
    int32_t TaiyouNennsuuTo = 0;
    int32_t TaiyouNennsuuHenkouKubun = 0;
    int32_t SyutokukakakuJyouken = 0;
    double SyutokukakakuFrom = 0;
    double SyutokukakakuTo = 0;
    int32_t AssyukuKichou = 0;
    int32_t KisyuchoubokakakuJyouken = 0;
    double KisyuchoubokakakuFrom = 0;
    double KisyuchoubokakakuTo = 0;
    int32_t ShoukyakuJyoukyouJyouken = 0;
    int32_t ToukishoukyakugakuJyouken1 = 0;
    int32_t ToukishoukyakugakuJyouken2 = 0;
    double ToukishoukyakugakuFrom = 0;
    double ToukishoukyakugakuTo = 0;
    int32_t JyokyosaimuJyouken = 0;
    int32_t JyokyakuNengappiJyouken = 0;
    WAREKIDATA JyokyakuNengappiFrom, JyokyakuNengappiTo;
    int32_t Memo1Jyouken = 0;
    std::string Memo1;  // 40 bytes
    int32_t Memo2Jyouken = 0;
    std::string Memo2;  // 40 bytes
    int32_t Memo3Jyouken = 0;
    std::string Memo3;  // 40 bytes
    int32_t MemoKubetu = 0;
    int32_t PRChoiceSisansyurui = 0;
    int32_t PRChoiceShoukyakuHouhou = 0;
    int32_t PRChoiceHonsiten = 0;
    int32_t PRChoiceBumon = 0;
    int32_t PRChoiceTiiki = 0;
    int32_t PRChoiceTiikiZenkai = 0;
    int32_t ChoiceHonsitenNasiFlag = 0;
    int32_t ChoiceBumonNasiFlag = 0;
    int32_t ChoiceTiikiNasiFlag = 0;
    int32_t ChoiceTiikiZenkaiNasiFlag = 0;
    int32_t GonenKintouKaiteiShoukyakuJyouken = 0;
    int32_t TokubetuShoukyakuJyouken = 0;
    int32_t GensonSonsituJyouken = 0;
    int32_t YuuKyuuJyouken = 0;
    int32_t ShoukyakuSisanSyuruiJyouken = 0;
    int32_t KazeiHyoujyunJyouken = 0;
    int32_t IdouUmuJyouken = 0;
    int32_t SisanIdouJyouken = 0;
    int32_t ShoukyakuhouhouPRFlag[12] = {};  // columns ShoukyakuhouhouPRFlag1..12, one per method
    bool operator==(const KENSAKUJOUKEN&) const = default;
};

// Asset-label printing of one target asset kind (a row of QvTepraPrint).
struct TEPRAPRINTDATA {
    int32_t TapeSize = 0;
    int32_t ItemSelect[5] = {};  // columns ItemSelect1..5
    std::string ItemName[5];     // columns ItemName1..5, 14 bytes each
    bool operator==(const TEPRAPRINTDATA&) const = default;
};
inline constexpr int kTepraPrintRows = 4;  // TaisyouSisan 0 to 3

struct KANYOSAKIDATA {
    // The business-master part: one field per field of KOMONSAKIDATA, of the
    // same name and kind (the business year JigyonendoFrom and JigyonendoTo
    // and the kind HojinKojinKubun among them); CQVDB::CopyDataInfo
    // overwrites it after the profile's read.
    QV_KOMONSAKI_DECLARE_FIELDS

    // ---- The settings row of QvKanyosaki
    WAREKIDATA CyuukannYMD;       // last day of the interim (first six-month) period
    int32_t CyukanCalcKubun = 0;  // interim calculation kind 1 or 2
    WAREKIDATA SeturituYMD;       // founding date

    // Code lengths of the code-keyed tables.
    int32_t SisanSyuruiLength = 0;
    int32_t SisanLength = 0;
    int32_t IkkatuSisanLength = 0;
    int32_t HonsitenLength = 0;
    int32_t BumonLength = 0;
    int32_t GensonGroupLength = 0;
    int32_t TiikiLength = 0;

    int32_t HasuuSyoukyaku = 0;  // rounding code 1, 2, 3 of depreciation amounts (ENZAN_HASUU_KUBUN)
    int32_t HasuuZanzon = 0;
    int32_t HasuuLease = 0;      // rounding code of the lease calculator
    int32_t BukatsuLength = 0;   // sub-code of the asset ledgers
    int32_t IdouTukiKeijyou = 0;
    // Month-count kinds: 0 calendar months, 1 the fiscal-month table,
    // 2 by the month-end rule; the second one is the reports' kind.
    int32_t TukisuuKeisanKubun = 0;
    int32_t TukisuuKeisanKubun_Chouhyou = 0;
    int32_t SisanListNarabijyun = 0;
    int32_t SisanListCodeBunrui = 0;
    int32_t LeaseSisanListNarabijyun = 0;
    int32_t LeaseSisanListCodeBunrui = 0;

    SHIWAKEDATA ShiwakeData;

    // Asset register.
    int32_t DaiChouhyouSyurui = 0;
    WAREKIDATA DaiKeisanSiteibiYMD;
    int32_t DaiSyuukeiKubun1 = 0, DaiSyuukeiUmu1 = 0, DaiKaipage1 = 0;
    int32_t DaiSyuukeiKubun2 = 0, DaiSyuukeiUmu2 = 0, DaiKaipage2 = 0;
    int32_t DaiSyuukeiKubun3 = 0, DaiSyuukeiUmu3 = 0, DaiKaipage3 = 0;
    int32_t DaiSyuturyokujyun = 0;
    int32_t DaiSyutuYmdSort = 0;
    int32_t DaiSisanBunruiSyukei = 0;
    int32_t DaiHishoukyakuKubun = 0;
    int32_t DaiPRChoiceSisansyurui = 0;
    int32_t DaiPRChoiceHonsiten = 0;
    int32_t DaiPRChoiceBumon = 0;
    int32_t DaiSyukeiJyokyakuKubun = 0;
    std::string DaiChouhyoumei[8];  // columns DaiChouhyoumei1..8: report titles of at most 60 bytes
    int32_t DaiCalcKessannKubun = 0;
    int32_t DaiPRKafusokuKubun = 0;
    int32_t DaiPRKubun1 = 0;
    int32_t DaiSouzokuGappeiKubun = 0;
    int32_t DaiJyokyosaimuKubun = 0;

    // Schedules.
    WAREKIDATA BepKeisanSiteibi;
    int32_t BepMeishouJyoudan = 0;
    int32_t BepMeishouGedan = 0;
    int32_t BepSyuukeiKubun1 = 0, BepSyuukeiUmu1 = 0, BepKaipage1 = 0;
    int32_t BepSyuukeiKubun2 = 0, BepSyuukeiUmu2 = 0, BepKaipage2 = 0;
    int32_t BepSyuukeiKubun3 = 0, BepSyuukeiUmu3 = 0, BepKaipage3 = 0;
    int32_t BepPRChoiceSisansyurui = 0;
    int32_t BepPRIkkatuShoukyaku = 0;
    int32_t BepSyuturyokujyun = 0;
    int32_t BepSyutuYmdSort = 0;
    int32_t BepSyukeiJyokyakuKubun = 0;
    int32_t BepPRShougakuKubun = 0;
    int32_t ShoukyakuHousiki = 0;  // the lump-sum method of the business

    // Lump-sum assets.
    WAREKIDATA IkkatuKeisanSiteibi;  // lump-sum calculation date
    int32_t IkkatuSyuukeiKubun1 = 0, IkkatuSyuukeiUmu1 = 0, IkkatuKaipage1 = 0;
    int32_t IkkatuSyuukeiKubun2 = 0, IkkatuSyuukeiUmu2 = 0, IkkatuKaipage2 = 0;
    int32_t IkkatuSyuukeiKubun3 = 0, IkkatuSyuukeiUmu3 = 0, IkkatuKaipage3 = 0;
    int32_t IkkatuSyuturyokujyun = 0;
    int32_t IkkatuSyutuYmdSort = 0;
    int32_t IkkatuSonkinPRUmu = 0;
    int32_t IkkatuShoukyakuzumiPRUmu = 0;
    int32_t IkkatuSougouPRUmu = 0;
    int32_t IkkatuPRChoiceHonsiten = 0;
    int32_t IkkatuPRChoiceBumon = 0;
    int32_t IkkatuIdouDispKubun = 0;

    SHOUGAKUINFO ShougakuInfo;
    JYOKYOSAIMUINFO JyokyosaimuInfo;
    LEASEBUKKENDAICHOINFO LeaseBukkenDaichoInfo;
    GETUJILEASEINFO GetujiLeaseInfo;
    LEASESAIMUHENSAIYOTEIINFO LeaseSaimuHensaiyoteiInfo;
    GETUGAKUINFO GetugakuInfo;
    SHOUKYAKUYOTEIINFO ShoukyakuyoteiInfo;
    KICYUSYUTOKUINFO KicyuSyutokuInfo;
    KICYUJYOKYAKUKUINFO KicyuJyokyakukuInfo;
    GENSONINFO GensonInfo;
    KENSAKUJOUKEN Kensakujouken;
    TEPRAPRINTDATA TepraPrint[kTepraPrintRows];  // by TaisyouSisan 0 to 3

    int32_t SisanCodeAutoInput = 0;
    int32_t UseBunkatuCode = 0;
    int32_t UseKouzou = 0;
    int32_t UseSaimoku = 0;
    int32_t UseTanni = 0;
    // 1: the lump-sum limit absorbs a remaining balance above 0 and at most 2.
    int32_t IkkatuAutoCalc = 0;
    int32_t ShokyakuSisanCalcH19 = 0;
    int32_t SyokitiTeiritu250 = 0;
    int32_t KessansyoRendousaki = 0;

    // Columns "HyoudaiMonth1".."12", "NendoFrom1".."12", "NendoTo1".."12".
    NENDOTUKIDATA NendoTuki[kNendoTukiCount];

    // Highest DataCounter of the lump-sum totals rows of method 1 and 2
    // (no column: the totals read sets them).
    int32_t IkkatuGoukeiMaxCounter1 = 0;
    int32_t IkkatuGoukeiMaxCounter2 = 0;

    // Submission date as era code, era year, month and day.
    int32_t TeisyutuGengou = 0, TeisyutuYY = 0, TeisyutuMM = 0, TeisyutuDD = 0;
    int32_t TokubetuShoukyakuKeijyouMonth = 0;
    // Monthly amounts: rounding rule, computation, idle months, idle-asset spread.
    int32_t HasuuGetujiSyori = 0;
    int32_t HasuuGetujiCalc = 0;
    int32_t HasuuYuukyuuMonth = 0;
    int32_t YuukyuuSisanHaifu = 0;
    bool operator==(const KANYOSAKIDATA&) const = default;
};
