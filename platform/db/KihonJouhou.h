#pragma once
// The basic information of one business as the platform's shared basic
// information and the data-management product's business record hold it.
// Products compare their own copy against it field by field; only the
// fields that such a comparison reads or writes are kept here.
#include <cstdint>
#include <string>
#include <vector>

// One user attached to a business in the master database.
struct CZarnCMDBopDataUser {
    std::string UserId;
    std::string UserName;

    bool operator==(const CZarnCMDBopDataUser&) const = default;
};

struct KIHONJOUHOU_HEAD {
    std::string Code;  // business code
    std::string Furigana;
    std::string Name;                 // the business, or the individual
    int32_t HoujinKojinKubun = 0;     // 0 corporation, 1 individual
    std::string Yuubin1, Yuubin2;     // postal code, 3 and 4 digits
    std::string AddressFuri;
    std::string Address;
    std::string Tel1, Tel2, Tel3;
    std::string MailAddress;

    bool operator==(const KIHONJOUHOU_HEAD&) const = default;
};

struct KIHONJOUHOU_HOUJIN {
    std::string HoujinBangou;  // corporate number, 13 digits
    std::string JigyouNaiyou;
    int32_t KessanTukiFlag = 0;  // 1 when KessanTuki holds a closing month
    int32_t KessanTuki = 0;      // 1 to 12
    std::string UserIdHoujin;    // eLTAX user ID
    std::string DaiFuri;
    std::string DaiSimei;
    std::string DaiKatagaki;
    std::string DaiYuubin1, DaiYuubin2;
    std::string DaiAddressFuri;
    std::string DaiAddress;
    std::string DaiTel1, DaiTel2, DaiTel3;

    bool operator==(const KIHONJOUHOU_HOUJIN&) const = default;
};

struct KIHONJOUHOU_KOJIN {
    std::string KojinBangou;  // individual number, 12 digits
    std::string Syokugyou;
    std::string UserIdKojin;  // eLTAX user ID
    std::string YagoFurigana;
    std::string Yago;
    std::string JigyousyoYuubin1, JigyousyoYuubin2;
    std::string JigyousyoAddressFuri;
    std::string JigyousyoAddress;
    std::string JigyousyoTel1, JigyousyoTel2, JigyousyoTel3;

    bool operator==(const KIHONJOUHOU_KOJIN&) const = default;
};

struct KIHONJOUHOUDATA {
    KIHONJOUHOU_HEAD Head;
    KIHONJOUHOU_HOUJIN Houjin;
    KIHONJOUHOU_KOJIN Kojin;
    std::vector<CZarnCMDBopDataUser> Users;

    bool operator==(const KIHONJOUHOUDATA&) const = default;
};
