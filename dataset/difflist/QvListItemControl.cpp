// The difference list of basic information: item sets, comparison, display forms and write-back.
#include "dataset/difflist/QvListItemControl.h"

#include <cstdio>

#include "foundation/QVFunc.h"
#include "foundation/QVUty.h"
#include "platform/settings/HultMaskMode.h"
#include "platform/text/LCMapString.h"
#include "platform/text/Sjis.h"

namespace difflist {

// The text fields of KIHONJOUHOUDATA that the item sets name.
enum class Fld {
    // Marks an unused slot of an ItemDef; CopyFields skips it.
    None,
    Code, Furigana, Name, Yuubin1, Yuubin2, AddressFuri, Address, Tel1, Tel2, Tel3, MailAddress,
    HoujinBangou, JigyouNaiyou, UserIdHoujin, DaiFuri, DaiSimei, DaiKatagaki, DaiYuubin1, DaiYuubin2,
    DaiAddressFuri, DaiAddress, DaiTel1, DaiTel2, DaiTel3,
    KojinBangou, Syokugyou, UserIdKojin, YagoFurigana, Yago, JigyousyoYuubin1, JigyousyoYuubin2,
    JigyousyoAddressFuri, JigyousyoAddress, JigyousyoTel1, JigyousyoTel2, JigyousyoTel3,
};

// Gives a reference into the record, so one mapping serves reading, normalizing and copying. A new
// Fld value needs its case here, or reads and writes of it end in the scratch string below.
std::string& Text(KIHONJOUHOUDATA& r, Fld f) {
    switch (f) {
        case Fld::Code: return r.Head.Code;
        case Fld::Furigana: return r.Head.Furigana;
        case Fld::Name: return r.Head.Name;
        case Fld::Yuubin1: return r.Head.Yuubin1;
        case Fld::Yuubin2: return r.Head.Yuubin2;
        case Fld::AddressFuri: return r.Head.AddressFuri;
        case Fld::Address: return r.Head.Address;
        case Fld::Tel1: return r.Head.Tel1;
        case Fld::Tel2: return r.Head.Tel2;
        case Fld::Tel3: return r.Head.Tel3;
        case Fld::MailAddress: return r.Head.MailAddress;
        case Fld::HoujinBangou: return r.Houjin.HoujinBangou;
        case Fld::JigyouNaiyou: return r.Houjin.JigyouNaiyou;
        case Fld::UserIdHoujin: return r.Houjin.UserIdHoujin;
        case Fld::DaiFuri: return r.Houjin.DaiFuri;
        case Fld::DaiSimei: return r.Houjin.DaiSimei;
        case Fld::DaiKatagaki: return r.Houjin.DaiKatagaki;
        case Fld::DaiYuubin1: return r.Houjin.DaiYuubin1;
        case Fld::DaiYuubin2: return r.Houjin.DaiYuubin2;
        case Fld::DaiAddressFuri: return r.Houjin.DaiAddressFuri;
        case Fld::DaiAddress: return r.Houjin.DaiAddress;
        case Fld::DaiTel1: return r.Houjin.DaiTel1;
        case Fld::DaiTel2: return r.Houjin.DaiTel2;
        case Fld::DaiTel3: return r.Houjin.DaiTel3;
        case Fld::KojinBangou: return r.Kojin.KojinBangou;
        case Fld::Syokugyou: return r.Kojin.Syokugyou;
        case Fld::UserIdKojin: return r.Kojin.UserIdKojin;
        case Fld::YagoFurigana: return r.Kojin.YagoFurigana;
        case Fld::Yago: return r.Kojin.Yago;
        case Fld::JigyousyoYuubin1: return r.Kojin.JigyousyoYuubin1;
        case Fld::JigyousyoYuubin2: return r.Kojin.JigyousyoYuubin2;
        case Fld::JigyousyoAddressFuri: return r.Kojin.JigyousyoAddressFuri;
        case Fld::JigyousyoAddress: return r.Kojin.JigyousyoAddress;
        case Fld::JigyousyoTel1: return r.Kojin.JigyousyoTel1;
        case Fld::JigyousyoTel2: return r.Kojin.JigyousyoTel2;
        case Fld::JigyousyoTel3: return r.Kojin.JigyousyoTel3;
        case Fld::None: break;
    }
    static std::string none;  // never reached: every item names its fields
    // Emptied on each call so that text written through one returned reference does not show up in
    // the next.
    none.clear();
    return none;
}

// How an item shows its value: the field itself or a display form.
enum class Form { Text, Postal, Phone, CorpNo, IndivNo, Kind, Letter, Month };

// The business kind that lets a group or an item run.
enum class Cond { Any, Is0, Is1, Not0, Not1 };

// Is0 and Not1 are not the same test, nor are Is1 and Not0: a kind of 2 passes both Not tests and
// fails both Is tests. Pairs such as Is0 with Not0 therefore cover every kind exactly once.
bool Holds(Cond c, int32_t kind) {
    switch (c) {
        case Cond::Is0: return kind == 0;
        case Cond::Is1: return kind == 1;
        case Cond::Not0: return kind != 0;
        case Cond::Not1: return kind != 1;
        case Cond::Any: break;
    }
    return true;
}

enum class Kana { None, Katakana, Hiragana };

// One step of preparing a record before the comparison: the kana conversion, if any, then a cut to
// the limit. The unit of the limit depends on the builder's direction, see _Build.
struct NormDef {
    Fld field;
    Kana kana;
    int limit;
};

// One row to compare. The form decides how many fields count: Text and the two number forms use
// f1, Postal uses f1 and f2, Phone uses all three. Kind, Letter and Month name none, because
// ValueOf and CopyFields reach their members directly.
struct ItemDef {
    Cond cond;
    const char* targetLabel;
    const char* sourceLabel;
    Form form;
    Fld f1 = Fld::None, f2 = Fld::None, f3 = Fld::None;
};

// Items that are listed together under one heading. The group's condition is tested before the
// heading is added, and the heading is dropped again when no item below it differs.
struct GroupDef {
    const char* name;  // null: the builder has no groups
    Cond cond;
    std::vector<ItemDef> items;
};

// Everything that sets one list apart from another; _Build does the work for all of them. The
// builders below fill the first eight members by position, so a member added or moved here shifts
// the flags in each of them.
struct BuilderDef {
    const char* method;  // its error-trail text
    // True: the own record is the source, and the listed differences are written into the partner
    // at once. False: the partner is the source and the items are only listed.
    bool exportDirection;
    const char* titleTarget;
    const char* titleSource;
    int32_t titleKind;
    bool appends;           // the result list is not emptied first
    bool normalizePartner;  // else the depreciation record
    bool kindOfPartner;     // the kind that picks groups and items; else the depreciation record's
    // These edits are made in the record itself, so the shortened and converted text is also what
    // gets listed and copied.
    std::vector<NormDef> normalize;
    std::vector<GroupDef> groups;
};

constexpr const char* kBelmo = "データ管理のベルモ";
constexpr const char* kZudaride = "zudaride";
constexpr const char* kKyoutuu = "共通基本情報";
constexpr const char* kGenka = "減価償却";

// The two-step pattern of these helpers: the overload without a condition passes Cond::Any on.
// Labels go target first, then source, as in ItemDef.
ItemDef Txt(Cond c, const char* t, const char* s, Fld f) { return {c, t, s, Form::Text, f}; }
ItemDef Txt(const char* t, const char* s, Fld f) { return Txt(Cond::Any, t, s, f); }
ItemDef Postal(Cond c, const char* t, const char* s, Fld a, Fld b) { return {c, t, s, Form::Postal, a, b}; }
ItemDef Postal(const char* t, const char* s, Fld a, Fld b) { return Postal(Cond::Any, t, s, a, b); }
ItemDef Phone(Cond c, const char* t, const char* s, Fld a, Fld b, Fld d) { return {c, t, s, Form::Phone, a, b, d}; }
ItemDef Phone(const char* t, const char* s, Fld a, Fld b, Fld d) { return Phone(Cond::Any, t, s, a, b, d); }

// Export to the data-management record; E7 adds the mail address and writes
// the trade-name labels with the half-width middle dot.
BuilderDef ExportToBelmo(bool e7) {
    // The three flags at the end say that the old list is emptied, that the own record (the
    // source) is normalized, and that the partner's kind picks the groups.
    BuilderDef d{e7 ? "_SetListItemArrayE7()" : "_SetListItemArrayE4()", true, kBelmo, kZudaride, 1, false, false,
                 true, {}, {}};
    // Readings become katakana here and hiragana in the imports, to match the form the receiving
    // side keeps. Without this, the same reading in the other kana would be listed as a
    // difference.
    d.normalize = {{Fld::Name, Kana::None, 52},          {Fld::Furigana, Kana::Katakana, 104},
                   {Fld::Address, Kana::None, 80},       {Fld::AddressFuri, Kana::Katakana, 160},
                   {Fld::JigyouNaiyou, Kana::None, 30},  {Fld::DaiSimei, Kana::None, 32},
                   {Fld::DaiFuri, Kana::Katakana, 64},   {Fld::DaiKatagaki, Kana::None, 20},
                   {Fld::DaiAddress, Kana::None, 80},    {Fld::Syokugyou, Kana::None, 30},
                   {Fld::Yago, Kana::None, 30},          {Fld::YagoFurigana, Kana::Katakana, 60},
                   {Fld::JigyousyoAddress, Kana::None, 80}, {Fld::JigyousyoAddressFuri, Kana::Katakana, 160}};
    GroupDef basic{"基本情報", Cond::Any,
                   {Txt("事業者コード", "事業者コード", Fld::Code),
                    Txt("事業者名フリガナ", "事業者名ふりがな", Fld::Furigana),
                    Txt("事業者名", "事業者名", Fld::Name),
                    {Cond::Any, "法人個人区分", "法人個人区分", Form::Kind},
                    Postal("郵便番号", "郵便番号", Fld::Yuubin1, Fld::Yuubin2),
                    Txt("所在地フリガナ", "住所ふりがな", Fld::AddressFuri),
                    Txt("所在地", "住所", Fld::Address),
                    Phone("電話番号", "電話番号", Fld::Tel1, Fld::Tel2, Fld::Tel3)}};
    // Must come after the kind item: an export copies a differing kind at once, so this condition
    // already sees the new kind of the partner.
    if (e7) basic.items.push_back(Txt(Cond::Is1, "メールアドレス", "メールアドレス", Fld::MailAddress));
    d.groups.push_back(std::move(basic));
    // This and the groups after it depend on the basic group having run first. If the partner is
    // kind 1 and the own record kind 0, the kind item sets the partner to 0, and the corporate
    // groups run instead of those for individuals.
    d.groups.push_back({"法人情報", Cond::Is0,
                        {{Cond::Any, "法人番号", "法人番号", Form::CorpNo, Fld::HoujinBangou},
                         Txt("事業内容", "事業種目", Fld::JigyouNaiyou),
                         {Cond::Any, "決算月", "事業年度終了月", Form::Month},
                         Txt("利用者ID(eLTAX)", "利用者ID(eLTax)", Fld::UserIdHoujin)}});
    // Copying the representative's address from this group also empties its reading in the
    // partner, see CopyFields.
    d.groups.push_back({"代表者情報", Cond::Is0,
                        {Txt("代表者氏名フリガナ", "代表者の氏名ふりがな", Fld::DaiFuri),
                         Txt("代表者氏名", "代表者の氏名", Fld::DaiSimei),
                         Txt("役職名", "代表者役職名", Fld::DaiKatagaki),
                         Postal("代表者郵便番号", "代表者の郵便番号", Fld::DaiYuubin1, Fld::DaiYuubin2),
                         Txt("代表者住所", "代表者の住所", Fld::DaiAddress),
                         Phone("代表者電話番号", "代表者の電話番号", Fld::DaiTel1, Fld::DaiTel2, Fld::DaiTel3)}});
    // The source label for the line of business is the same as in the corporate group, but the
    // text comes from Syokugyou here and from JigyouNaiyou there.
    d.groups.push_back({"個人情報", Cond::Is1,
                        {Txt("職業", "事業種目", Fld::Syokugyou),
                         Txt("利用者ID(eLTAX)", "利用者ID(eLTax)", Fld::UserIdKojin)}});
    // These labels repeat those of the basic group while the fields are the Jigyousyo ones; only
    // the heading tells the rows apart in the list.
    d.groups.push_back(
        {"事業所情報", Cond::Is1,
         {Txt(e7 ? "屋号･雅号フリガナ" : "屋号・雅号フリガナ", "屋号ふりがな", Fld::YagoFurigana),
          Txt(e7 ? "屋号･雅号" : "屋号・雅号", "屋号", Fld::Yago),
          Postal("郵便番号", "郵便番号", Fld::JigyousyoYuubin1, Fld::JigyousyoYuubin2),
          Txt("所在地フリガナ", "住所ふりがな", Fld::JigyousyoAddressFuri),
          Txt("所在地", "住所", Fld::JigyousyoAddress),
          Phone("電話番号", "電話番号", Fld::JigyousyoTel1, Fld::JigyousyoTel2, Fld::JigyousyoTel3)}});
    return d;
}

BuilderDef ExportToKyoutuu() {
    // The flags differ from the other export: rows are appended to the existing list, the partner
    // is the record that is normalized, and the own record's kind picks the items. An export
    // writes to the partner only, so that kind stays the same for the whole run and the order of
    // the items does not affect their conditions.
    BuilderDef d{"SetListItemArrayER4()", true, kKyoutuu, kGenka, 0, true, true, false, {}, {}};
    d.normalize = {{Fld::Name, Kana::None, 52},         {Fld::Furigana, Kana::Katakana, 104},
                   {Fld::Address, Kana::None, 88},      {Fld::AddressFuri, Kana::Katakana, 176},
                   {Fld::Yago, Kana::None, 30},         {Fld::YagoFurigana, Kana::Katakana, 60},
                   {Fld::JigyouNaiyou, Kana::None, 32}, {Fld::DaiSimei, Kana::None, 40},
                   {Fld::DaiFuri, Kana::Katakana, 80},  {Fld::DaiKatagaki, Kana::None, 20},
                   {Fld::DaiAddress, Kana::None, 80}};
    // Without a name there is no heading, so a single differing item is enough for the rows to be
    // kept. The last two items share their labels; their conditions let at most one of them run
    // and so choose the field the user ID comes from.
    d.groups.push_back(
        {nullptr, Cond::Any,
         {{Cond::Any, "法人個人区分", "事業者法人個人区分", Form::Letter},
          Txt("共通基本情報コード", "事業者コード", Fld::Code),
          Txt("共通基本情報フリガナ名", "氏名ﾌﾘｶﾞﾅ", Fld::Furigana),
          Postal("共通基本情報郵便番号", "郵便番号", Fld::Yuubin1, Fld::Yuubin2),
          Txt("共通基本情報住所１行目", "住所(上段)", Fld::Address),
          Txt("共通基本情報住所１フリガナ名", "住所ふりがな(上段)", Fld::AddressFuri),
          Phone("共通基本情報電話番号", "電話番号(住所)", Fld::Tel1, Fld::Tel2, Fld::Tel3),
          Txt(Cond::Is1, "屋号", "屋号", Fld::Yago),
          Txt(Cond::Is1, "屋号フリガナ名", "屋号ふりがな", Fld::YagoFurigana),
          Txt("事業内容", "事業種目", Fld::JigyouNaiyou),
          Txt(Cond::Is0, "代表者氏名", "代表者の氏名", Fld::DaiSimei),
          Txt(Cond::Is0, "代表者フリガナ名", "代表者の氏名ﾌﾘｶﾞﾅ", Fld::DaiFuri),
          Txt(Cond::Is0, "代表者肩書名", "代表者役職名", Fld::DaiKatagaki),
          Postal(Cond::Is0, "代表者郵便番号", "代表者の郵便番号", Fld::DaiYuubin1, Fld::DaiYuubin2),
          Txt(Cond::Is0, "代表者住所１行目", "代表者の住所", Fld::DaiAddress),
          Phone(Cond::Is0, "代表者電話番号", "代表者の電話番号", Fld::DaiTel1, Fld::DaiTel2, Fld::DaiTel3),
          Txt(Cond::Is0, "利用者ID(事業者用)", "地方税利用者ID", Fld::UserIdHoujin),
          Txt(Cond::Is1, "利用者ID(事業者用)", "地方税利用者ID", Fld::UserIdKojin)}});
    return d;
}

// The groups that the two imports from the data-management record share.
GroupDef ImportAddressGroup() {
    return {"住所", Cond::Any,
            {Postal("郵便番号", "郵便番号", Fld::Yuubin1, Fld::Yuubin2),
             Txt("住所ふりがな(上段)", "所在地フリガナ", Fld::AddressFuri), Txt("住所(上段)", "所在地", Fld::Address),
             Phone("電話番号", "電話番号", Fld::Tel1, Fld::Tel2, Fld::Tel3)}};
}
// Is0 and Not0 exclude each other and leave no gap, so exactly one of the two items runs whatever
// the kind.
GroupDef ImportBusinessGroup() {
    return {"事業種目", Cond::Any,
            {Txt(Cond::Is0, "事業種目", "事業内容", Fld::JigyouNaiyou),
             Txt(Cond::Not0, "事業種目", "職業", Fld::Syokugyou)}};
}
GroupDef ImportRepresentativeGroup() {
    return {"代表者情報（電子申告付加情報）", Cond::Is0,
            {Postal("代表者の郵便番号", "代表者郵便番号", Fld::DaiYuubin1, Fld::DaiYuubin2),
             Txt("代表者の住所", "代表者所在地", Fld::DaiAddress),
             Phone("代表者の電話番号", "代表者電話番号", Fld::DaiTel1, Fld::DaiTel2, Fld::DaiTel3)}};
}
// Two items with the same labels but different fields. A kind other than 0 and 1 takes the
// individual's field here.
std::vector<ItemDef> ImportUserIdItems() {
    return {Txt(Cond::Is0, "利用者ID(eLTAX)", "利用者ID(eLTax)", Fld::UserIdHoujin),
            Txt(Cond::Not0, "利用者ID(eLTAX)", "利用者ID(eLTax)", Fld::UserIdKojin)};
}
std::vector<ItemDef> ImportRepresentativeNameItems() {
    return {Txt(Cond::Is0, "代表者の氏名ふりがな", "代表者氏名フリガナ", Fld::DaiFuri),
            Txt(Cond::Is0, "代表者の氏名", "代表者氏名", Fld::DaiSimei),
            Txt(Cond::Is0, "代表者役職名", "役職名", Fld::DaiKatagaki)};
}

// T is deduced from `to` alone, which is what allows a braced list of items to be passed as
// `from`.
template <class T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

BuilderDef ImportFromBelmoI4() {
    // As in every import here, the partner is the source: it is normalized to suit the own record,
    // and its kind picks groups and items. An import copies nothing into the own record, so that
    // kind cannot change during the run.
    BuilderDef d{"_SetListItemArrayI4()", false, kZudaride, kBelmo, 1, false, true, true, {}, {}};
    d.normalize = {{Fld::Address, Kana::None, 88},       {Fld::AddressFuri, Kana::Hiragana, 176},
                   {Fld::Name, Kana::None, 52},          {Fld::Furigana, Kana::Hiragana, 104},
                   {Fld::DaiSimei, Kana::None, 40},      {Fld::DaiFuri, Kana::Hiragana, 80},
                   {Fld::DaiKatagaki, Kana::None, 20},   {Fld::YagoFurigana, Kana::Hiragana, 60},
                   {Fld::Yago, Kana::None, 30},          {Fld::JigyouNaiyou, Kana::None, 32},
                   {Fld::Syokugyou, Kana::None, 32},     {Fld::DaiAddress, Kana::None, 160}};
    // The order in which items are added is the order of the rows in the list: user ID, name,
    // representative, then trade name.
    GroupDef name{"氏名", Cond::Any, ImportUserIdItems()};
    name.items.push_back(Txt("氏名ふりがな", "事業者名フリガナ", Fld::Furigana));
    name.items.push_back(Txt("氏名", "事業者名", Fld::Name));
    Append(name.items, ImportRepresentativeNameItems());
    name.items.push_back(Txt(Cond::Not0, "屋号ふりがな", "屋号・雅号フリガナ", Fld::YagoFurigana));
    name.items.push_back(Txt(Cond::Not0, "屋号", "屋号・雅号", Fld::Yago));
    d.groups = {ImportAddressGroup(), std::move(name), ImportBusinessGroup(), ImportRepresentativeGroup()};
    return d;
}

BuilderDef ImportFromBelmoI7() {
    BuilderDef d{"_SetListItemArrayI7()", false, kZudaride, kBelmo, 1, false, true, true, {}, {}};
    d.normalize = {{Fld::Name, Kana::None, 52},         {Fld::Furigana, Kana::Hiragana, 104},
                   {Fld::MailAddress, Kana::None, 50},  {Fld::Address, Kana::None, 88},
                   {Fld::AddressFuri, Kana::Hiragana, 176}, {Fld::DaiSimei, Kana::None, 40},
                   {Fld::DaiFuri, Kana::Hiragana, 80},  {Fld::DaiKatagaki, Kana::None, 20},
                   {Fld::YagoFurigana, Kana::Hiragana, 60}, {Fld::Yago, Kana::None, 30},
                   {Fld::JigyouNaiyou, Kana::None, 32}, {Fld::Syokugyou, Kana::None, 32},
                   {Fld::DaiAddress, Kana::None, 160}};
    // Holds the name, trade name and mail address along with code, kind and corporate number.
    GroupDef basic{"基本情報", Cond::Any,
                   {Txt("事業者コード", "事業者コード", Fld::Code),
                    Txt("ふりがな", "事業者名フリガナ", Fld::Furigana),
                    Txt("事業者名", "事業者名", Fld::Name),
                    {Cond::Any, "法人個人区分", "法人個人区分", Form::Kind},
                    {Cond::Is0, "法人番号", "法人番号", Form::CorpNo, Fld::HoujinBangou},
                    Txt(Cond::Is1, "屋号ふりがな", "屋号･雅号フリガナ", Fld::YagoFurigana),
                    Txt(Cond::Is1, "屋号", "屋号･雅号", Fld::Yago),
                    Txt(Cond::Is1, "メールアドレス", "メールアドレス", Fld::MailAddress)}};
    // Left without the name and trade name, which the basic group above already lists; adding them
    // here as in I4 would show them twice.
    GroupDef name{"氏名", Cond::Any, ImportUserIdItems()};
    Append(name.items, ImportRepresentativeNameItems());
    d.groups = {std::move(basic), ImportAddressGroup(), std::move(name), ImportBusinessGroup(),
                ImportRepresentativeGroup()};
    return d;
}

// Imports from the shared basic information; I7 adds kind, code and the
// numbers first, and lists the trade name for individuals only.
BuilderDef ImportFromKyoutuu(bool i7) {
    BuilderDef d{i7 ? "SetListItemArrayI7_R4()" : "SetListItemArrayI4_R4()", false, kGenka, kKyoutuu, 1, false, true,
                 true, {}, {}};
    d.normalize = {{Fld::Name, Kana::None, 52},         {Fld::Furigana, Kana::Hiragana, 104},
                   {Fld::Address, Kana::None, 88},      {Fld::AddressFuri, Kana::Hiragana, 176},
                   {Fld::Yago, Kana::None, 30},         {Fld::YagoFurigana, Kana::Hiragana, 60},
                   {Fld::DaiSimei, Kana::None, 40},     {Fld::DaiFuri, Kana::Hiragana, 80},
                   {Fld::DaiKatagaki, Kana::None, 20},  {Fld::DaiAddress, Kana::None, 160}};
    std::vector<ItemDef> items;
    // The kind comes first in the list, but nothing depends on that: the conditions read the
    // partner, which an import does not write to after normalizing it.
    if (i7)
        items = {{Cond::Any, "事業者法人個人区分", "法人個人区分", Form::Kind},
                 Txt("事業者コード", "共通基本情報コード", Fld::Code),
                 {Cond::Is0, "法人番号", "法人番号", Form::CorpNo, Fld::HoujinBangou},
                 {Cond::Is1, "個人番号", "個人番号", Form::IndivNo, Fld::KojinBangou}};
    Append(items, {Txt("氏名", "共通基本情報名", Fld::Name), Txt("氏名ふりがな", "共通基本情報フリガナ名", Fld::Furigana),
                   Postal("郵便番号", "共通基本情報郵便番号", Fld::Yuubin1, Fld::Yuubin2),
                   Txt("住所", "共通基本情報住所", Fld::Address),
                   Txt("住所ふりがな", "共通基本情報住所フリガナ名", Fld::AddressFuri),
                   Phone(i7 ? "電話番号(住所)" : "電話番号", "共通基本情報電話番号", Fld::Tel1, Fld::Tel2, Fld::Tel3)});
    // I4 compares the trade name for every kind, I7 only when the partner's kind is 1.
    const Cond tradeName = i7 ? Cond::Is1 : Cond::Any;
    // The user ID pair at the end is split by Is1 and Not1, so a kind other than 0 and 1 takes the
    // corporate field here, unlike in ImportUserIdItems.
    Append(items, {Txt(tradeName, "屋号", "屋号", Fld::Yago),
                   Txt(tradeName, "屋号ふりがな", "屋号フリガナ名", Fld::YagoFurigana),
                   Txt(Cond::Is0, "代表者の氏名", "代表者氏名", Fld::DaiSimei),
                   Txt(Cond::Is0, "代表者の氏名ふりがな", "代表者フリガナ名", Fld::DaiFuri),
                   Txt(Cond::Is0, "代表者役職名", "代表者肩書名", Fld::DaiKatagaki),
                   Postal(Cond::Is0, "代表者の郵便番号", "代表者郵便番号", Fld::DaiYuubin1, Fld::DaiYuubin2),
                   Txt(Cond::Is0, "代表者の住所", "代表者住所１行目", Fld::DaiAddress),
                   Phone(Cond::Is0, "代表者の電話番号", "代表者電話番号", Fld::DaiTel1, Fld::DaiTel2, Fld::DaiTel3),
                   Txt(Cond::Is1, "利用者ID(eLTAX)", "地方税利用者ID", Fld::UserIdKojin),
                   Txt(Cond::Not1, "利用者ID(eLTAX)", "地方税利用者ID", Fld::UserIdHoujin)});
    // One group without a name: no heading is shown and any single difference is listed.
    d.groups.push_back({nullptr, Cond::Any, std::move(items)});
    return d;
}

// Trailing white space as the framework's right trim sees it.
void TrimRight(std::string& s) {
    while (!s.empty()) {
        const char c = s.back();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') break;
        s.pop_back();
    }
}

// No quote characters, no trailing white space or full-width spaces.
void CleanValue(std::string& s) {
    // Quotes go first, because a closing quote would hide the space before it: "abc " in quotes
    // becomes abc with a trailing space, which the trim then removes. Leading and inner spaces
    // stay.
    std::erase_if(s, [](char c) { return c == '\'' || c == '"'; });
    static constexpr std::string_view kFullWidthSpace = "\u3000";
    TrimRight(s);
    // Both kinds of space may alternate at the end, so the ordinary trim runs again after each
    // full-width space; one pass of each would stop at the first change.
    while (s.ends_with(kFullWidthSpace)) {
        s.resize(s.size() - kFullWidthSpace.size());
        TrimRight(s);
    }
}

std::string KindLetter(int32_t kind) { return kind == 1 ? "K" : "H"; }

std::string MonthText(const KIHONJOUHOUDATA& r) {
    // A month that is not flagged as set reads as empty, and an empty source value is not listed
    // by _CompareAddItem.
    if (r.Houjin.KessanTukiFlag != 1) return {};
    char buf[16];
    // Two digits, so month 3 shows as 03. The buffer holds any int value.
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(r.Houjin.KessanTuki));
    return buf;
}

// The text by which an item is both compared and shown. The record is taken as non-const only
// because Text returns a writable reference; nothing is changed here.
std::string ValueOf(const ItemDef& item, KIHONJOUHOUDATA& r) {
    switch (item.form) {
        case Form::Text: return Text(r, item.f1);
        case Form::Postal: return CQvListItemControl::_EditYuubinNo(Text(r, item.f1), Text(r, item.f2));
        case Form::Phone:
            return CQvListItemControl::_EditTelNo(Text(r, item.f1), Text(r, item.f2), Text(r, item.f3));
        case Form::CorpNo: return CQvListItemControl::_EditHoujinBangou(Text(r, item.f1));
        case Form::IndivNo: return CQvListItemControl::_EditKojinBangou(Text(r, item.f1));
        case Form::Kind: return CQvListItemControl::_GetKubunText(r.Head.HoujinKojinKubun);
        case Form::Letter: return KindLetter(r.Head.HoujinKojinKubun);
        case Form::Month: return MonthText(r);
    }
    return {};
}

// The source's fields behind an item, copied into the target.
void CopyFields(const ItemDef& item, KIHONJOUHOUDATA& target, KIHONJOUHOUDATA& source) {
    switch (item.form) {
        case Form::Kind:
        case Form::Letter: target.Head.HoujinKojinKubun = source.Head.HoujinKojinKubun; return;
        case Form::Month:
            target.Houjin.KessanTuki = source.Houjin.KessanTuki;
            // Can be set without looking at the source's flag: a month is copied only after it was
            // listed, and MonthText gives text only when the source's flag is 1.
            target.Houjin.KessanTukiFlag = 1;
            return;
        default: break;
    }
    for (Fld f : {item.f1, item.f2, item.f3})
        if (f != Fld::None) Text(target, f) = Text(source, f);
    // The reading of the old address would no longer fit the new one.
    if (item.f1 == Fld::DaiAddress) target.Houjin.DaiAddressFuri.clear();
}

}  // namespace difflist

using namespace difflist;

CQvListItemControl::CQvListItemControl() = default;
CQvListItemControl::~CQvListItemControl() = default;

void CQvListItemControl::SetParameters(int32_t p1, int32_t p2, int32_t p3) {
    m_nParameter1 = p1;
    m_nParameter2 = p2;
    m_nParameter3 = p3;
}

void CQvListItemControl::ClearItemArray() { m_ItemArray.clear(); }

// Rows wait in the pending array; _FlushItems decides whether they reach the list.
void CQvListItemControl::_AddItem(const std::string& targetLabel, const std::string& targetValue,
                                  const std::string& sourceLabel, const std::string& sourceValue, int32_t kind) {
    auto item = std::make_unique<CQvListItem>();
    item->TargetLabel = targetLabel;
    item->TargetValue = targetValue;
    item->SourceLabel = sourceLabel;
    item->SourceValue = sourceValue;
    item->Kind = kind;
    m_PendingArray.push_back(std::move(item));
}

void CQvListItemControl::_FlushItems(std::size_t threshold) {
    // The threshold is the number of rows that do not count as content. For a named group it is 1:
    // the heading alone (1 > 1 fails) is dropped, while a heading with one difference (2 > 1) is
    // kept.
    if (m_PendingArray.size() > threshold)
        for (auto& item : m_PendingArray) m_ItemArray.push_back(std::move(item));
    // Needed in both cases: dropped rows must not join the next group, and after a move the array
    // holds only null pointers.
    m_PendingArray.clear();
}

// Takes the values as copies, since they are cleaned before the comparison; the list shows the
// cleaned text. The result tells _RunItem whether the difference was listed and so whether an
// export copies the fields.
bool CQvListItemControl::_CompareAddItem(const std::string& targetLabel, std::string targetValue,
                                         const std::string& sourceLabel, std::string sourceValue) {
    CleanValue(targetValue);
    CleanValue(sourceValue);
    // Compared after cleaning, so values that differ only in quotes or trailing spaces count as
    // equal.
    if (targetValue == sourceValue) return false;
    if (sourceValue.empty()) return false;  // an item is never listed for clearing a value
    _AddItem(targetLabel, targetValue, sourceLabel, sourceValue, CQvListItem::kDifference);
    return true;
}

std::string CQvListItemControl::_PadLeft(const std::string& text, int width) { return sjis::PadLeft(text, width); }

std::string CQvListItemControl::_EditYuubinNo(const std::string& a, const std::string& b) {
    // Without this, an unset code would become a hyphen with padding and be taken for a value.
    // Otherwise 100 and 0001 give 100-0001.
    if (a.empty() && b.empty()) return {};
    return _PadLeft(a, 3) + "-" + _PadLeft(b, 4);
}

std::string CQvListItemControl::_EditTelNo(const std::string& a, const std::string& b, const std::string& c) {
    if (a.empty() && b.empty() && c.empty()) return {};
    if (!a.empty() && !b.empty() && !c.empty()) return a + "-" + b + "-" + c;
    // Only the first part is missing: 1234 and 5678 give 1234-5678, without a leading hyphen.
    if (a.empty() && !b.empty() && !c.empty()) return b + "-" + c;
    // Some other part is missing. Both hyphens stay and the last two parts are padded to width 4,
    // so that the gap shows which part is empty.
    return a + "-" + _PadLeft(b, 4) + "-" + _PadLeft(c, 4);
}

std::string CQvListItemControl::_EditHoujinBangou(const std::string& number) {
    if (number.empty()) return {};
    // Groups of 1, 4, 4 and 4: 1234567890123 becomes 1-2345-6789-0123. The length is not checked,
    // so the form suits 13-digit numbers only.
    return sjis::MidBytes(number, 0, 1) + "-" + sjis::MidBytes(number, 1, 4) + "-" + sjis::MidBytes(number, 5, 4) +
           "-" + sjis::MidBytes(number, 9, 4);
}

std::string CQvListItemControl::_EditKojinBangou(const std::string& number) {
    // An empty number stays empty even when masking is on, so that an unset number is still seen
    // as having no value. The mask has the same length for every number.
    if (!number.empty() && HultBWGetViewMaskMode() == 1) return "****-****-****";
    return number;
}

// Every kind but 1 gets the corporate text, and KindLetter draws the same line with H. Kinds 0 and
// 2 therefore compare as equal and are not listed.
std::string CQvListItemControl::_GetKubunText(int32_t kind) { return kind == 1 ? "個人" : "法人"; }

std::string CQvListItemControl::_ConvertKana(const std::string& text, bool katakana) {
    if (text.empty()) return text;
    // The inner call runs first and widens the text, so that half-width kana reaches the second
    // mapping in full width. Letters and digits are widened along with it.
    return MapCharText(katakana ? LCMAP_KATAKANA : LCMAP_HIRAGANA, MapCharText(LCMAP_FULLWIDTH, text));
}

void CQvListItemControl::_RunItem(const ItemDef& item, KIHONJOUHOUDATA& target, KIHONJOUHOUDATA& source,
                                  bool exportDirection) {
    if (item.form == Form::Postal && exportDirection) {
        // A source without a postal code leaves the target's alone; one with
        // it always overwrites the target's parts, listed or not.
        if (Text(source, item.f1).empty() && Text(source, item.f2).empty()) return;
        _CompareAddItem(item.targetLabel, ValueOf(item, target), item.sourceLabel, ValueOf(item, source));
        CopyFields(item, target, source);
        return;
    }
    // Both values are taken before anything is copied, so the list shows the target's value as it
    // was before the export.
    const bool listed =
        _CompareAddItem(item.targetLabel, ValueOf(item, target), item.sourceLabel, ValueOf(item, source));
    // A source value that is empty is not listed and so does not erase the target's. In an import
    // the fields stay as they are, whatever is listed.
    if (listed && exportDirection) CopyFields(item, target, source);
}

// Runs one definition: it normalizes one of the records, adds the title, then takes each group
// whose condition holds, compares its items through _RunItem and flushes the rows that are worth
// keeping. Both records must be set beforehand, and both directions change one: normalizing edits
// it in place, and an export also writes to the partner. When an error interrupts the run, groups
// already flushed stay in the list and fields already copied stay in the partner.
void CQvListItemControl::_Build(const BuilderDef& def) {
    // Rows of an interrupted run must not reach a later list.
    struct PendingGuard {
        // A reference, so the destructor empties the member itself, on a normal return as well as
        // when an exception leaves the function.
        ItemArray& pending;
        ~PendingGuard() { pending.clear(); }
    } guard{m_PendingArray};
    try {
        // Tested inside the try block so that this error also gets the builder's name in its
        // trail.
        if (!m_pCompareData || !m_pBasicData) {
            CQVException e;
            e.SetMessage("CQvListItemControl: the records to compare are not set");
            throw e;
        }
        KIHONJOUHOUDATA& partner = *m_pCompareData;
        KIHONJOUHOUDATA& own = *m_pBasicData;
        const CQVUty uty;
        for (const NormDef& n : def.normalize) {
            std::string& text = Text(def.normalizePartner ? partner : own, n.field);
            // Kana is converted before the cut because widening changes the length: a half-width
            // kana takes one Shift_JIS byte and its full-width form two, so text cut first could
            // end up over the limit again.
            if (n.kana != Kana::None) text = _ConvertKana(text, n.kana == Kana::Katakana);
            // Exports count characters, imports Shift_JIS bytes.
            text = def.exportDirection ? LeftMBCount(text, n.limit) : uty.LeftMB(text, n.limit, 1);
        }
        if (!def.appends) ClearItemArray();
        _AddItem(def.titleTarget, "", def.titleSource, "", def.titleKind);
        // Flushed on its own with threshold 0, so the title is listed even when nothing differs.
        // Left pending, it would count as a row of the first group and keep a heading that has no
        // items.
        _FlushItems(0);

        KIHONJOUHOUDATA& target = def.exportDirection ? partner : own;
        KIHONJOUHOUDATA& source = def.exportDirection ? own : partner;
        // Read afresh at every test: an export's kind item may change the partner's kind.
        const KIHONJOUHOUDATA& kindRecord = def.kindOfPartner ? partner : own;
        for (const GroupDef& group : def.groups) {
            // The group's condition is read once, before its first item; the items' conditions are
            // read one by one, so a kind copied by one item already counts for the next.
            if (!Holds(group.cond, kindRecord.Head.HoujinKojinKubun)) continue;
            if (group.name) _AddItem(group.name, "", "", "", CQvListItem::kGroupHeading);
            for (const ItemDef& item : group.items)
                if (Holds(item.cond, kindRecord.Head.HoujinKojinKubun))
                    _RunItem(item, target, source, def.exportDirection);
            // A named group needs one row besides its heading; a nameless one has no heading to
            // discount.
            _FlushItems(group.name ? 1 : 0);
        }
    } catch (CQVException& e) {
        AddErrorTrail(e, def.method);
        // Rethrows the same object, which was caught by reference, so the trail added above goes
        // with it.
        throw;
    }
}

void CQvListItemControl::_SetListItemArrayE4() {
    // Built on the first call and then shared by all instances; _Build takes it as const, so a run
    // leaves nothing behind in it.
    static const BuilderDef def = ExportToBelmo(false);
    _Build(def);
}
void CQvListItemControl::_SetListItemArrayE7() {
    static const BuilderDef def = ExportToBelmo(true);
    _Build(def);
}
void CQvListItemControl::SetListItemArrayER4() {
    // This definition appends, so the rows follow whatever the list already holds. Call
    // ClearItemArray first when a list of its own is wanted.
    static const BuilderDef def = ExportToKyoutuu();
    _Build(def);
}
void CQvListItemControl::_SetListItemArrayI4() {
    static const BuilderDef def = ImportFromBelmoI4();
    _Build(def);
}
void CQvListItemControl::_SetListItemArrayI7() {
    static const BuilderDef def = ImportFromBelmoI7();
    _Build(def);
}
void CQvListItemControl::SetListItemArrayI4_R4() {
    // I4 and I7 each need a static of their own: the argument is used only when the static is
    // first built, so a shared one would keep the form of whichever call came first.
    static const BuilderDef def = ImportFromKyoutuu(false);
    _Build(def);
}
void CQvListItemControl::SetListItemArrayI7_R4() {
    static const BuilderDef def = ImportFromKyoutuu(true);
    _Build(def);
}
