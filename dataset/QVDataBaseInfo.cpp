// The business's base information: items for the platform's shared base information, and the comparison.
#include "dataset/QVData.h"

#include <string>

#include "dataset/QVKanyosaki.h"
#include "dataset/difflist/QvListItemControl.h"
#include "foundation/QVFunc.h"
#include "foundation/QVUty.h"
#include "platform/text/LCMapString.h"
#include "platform/text/Sjis.h"

namespace {

// The item names, in list order, with their labels.
struct ItemDef {
    // The key that ties an entry to its value: ValueOf and MakeBaseInfoItems compare it as text,
    // so a name changed here must change there too, or the item goes out without a value.
    const char* name;
    // The default label. MakeBaseInfoItems replaces it for "Number" by kind, and
    // MakeBaseInfoItemsFromRecord blanks or shortens a few.
    const char* label;
};
const ItemDef kItems[] = {
    {"HkKbn", "事業者法人個人区分"},
    {"Cd", "事業者コード"},
    {"Number", "法人番号・個人番号"},
    {"Name", "氏名"},
    {"KkanaName", "氏名ふりがな"},
    {"PostNo", "郵便番号"},
    {"Adrs1", "住所(上段)"},
    {"Adrs2", "住所(下段)"},
    {"AdrsKkanaName1", "住所ふりがな(上段)"},
    {"AdrsKkanaName2", "住所ふりがな(下段)"},
    {"TelNo", "電話番号(住所)"},
    {"YagoName", "屋号"},
    {"YagoKkanaName", "屋号ふりがな"},
    {"DaihyoName", "代表者の氏名"},
    {"DaihyoKkanaName", "代表者の氏名ふりがな"},
    {"DaihyoKatagakiName", "代表者役職名"},
    {"DaihyoPostNo", "代表者の郵便番号"},
    {"DaihyoAdrs1", "代表者の住所"},
    {"DaihyoTelNo", "代表者の電話番号"},
    {"LtRiyoushaId", "利用者ID(eLTAX)"},
};
// A zero-based position in kItems: "HkKbn", "Cd" and "Number" are 0 to 2. An entry added or
// removed before "Name" must move this number as well.
constexpr int kFromRecordFirst = 3;  // the record's list starts at "Name"

// The text padded on the right with spaces to `width` Shift_JIS bytes; a
// longer text is not cut.
std::string PadRight(const std::string& text, int width) {
    const int length = sjis::ByteLength(text);
    // The length test also guards the cast: a negative difference would turn into a huge count of
    // spaces.
    return length >= width ? text : text + std::string(static_cast<std::size_t>(width - length), ' ');
}

std::string Katakana(const std::string& text) { return MapCharText(LCMAP_KATAKANA, text); }

// Both parts empty give an empty text, which Append turns into an item without a value. Otherwise
// the padding keeps the hyphen in fourth place even when a part is short or missing.
std::string PostalCode(const std::string& part1, const std::string& part2) {
    if (part1.empty() && part2.empty()) return "";
    return PadRight(part1, 3) + "-" + PadRight(part2, 4);
}

// Only the first part is cut, to 5 bytes. "03", "1234", "5678" give "03-1234-5678", and without
// the first part "-1234-5678".
std::string Telephone(const std::string& first, const std::string& part2, const std::string& part3) {
    const std::string part1 = CQVUty().LeftMB(first, 5, 1);
    if (!part1.empty() && !part2.empty() && !part3.empty()) return part1 + "-" + part2 + "-" + part3;
    if (part1.empty() && !part2.empty() && !part3.empty()) return "-" + part2 + "-" + part3;
    if (part1.empty() && part2.empty() && part3.empty()) return "";
    // Reached when some parts are filled and some are empty, other than the first alone being
    // empty. Each part is padded to its full width, so the hyphens stay in fixed columns.
    return PadRight(part1, 5) + "-" + PadRight(part2, 4) + "-" + PadRight(part3, 4);
}

// Line 1 or 2 of the kana address: 48 Shift_JIS bytes each, never splitting a character.
std::string KanaAddressLine(const std::string& furi1, const std::string& furi2, int line) {
    const CQVUty uty;
    // Both fields are joined and converted before the cut, so the lines break by length and not
    // where the fields did: 30 and 40 single-byte characters become lines of 48 and 22.
    const std::string joined = Katakana(furi1 + furi2);
    if (line == 1) return uty.LeftMB(joined, 48, 1);
    // The inner call, with 0, takes what follows the first line, and the outer one cuts that to 48
    // bytes. Text beyond the second line is dropped.
    return uty.LeftMB(uty.LeftMB(joined, 48, 0), 48, 1);
}

// The value of an item from the business's texts; `kind` the business kind.
template <class Source>
std::string ValueOf(const std::string& name, const Source& s, int32_t kind) {
    // Source is the profile or a record, so a field read in this function must exist under the
    // same name in both types.
    const bool corporation = kind == 1;
    if (name == "Name") return s.CmEN16_KomonsakiName;
    if (name == "KkanaName") return Katakana(s.CmENEA_KomonsakiNameFurigana);
    if (name == "PostNo") return PostalCode(s.CmENEA_Yuubin1, s.CmENEA_Yuubin2);
    if (name == "Adrs1") return s.CmENEA_Address1;
    if (name == "Adrs2") return s.CmENEA_Address2;
    if (name == "AdrsKkanaName1") return KanaAddressLine(s.CmENEA_AddressFuri1, s.CmENEA_AddressFuri2, 1);
    if (name == "AdrsKkanaName2") return KanaAddressLine(s.CmENEA_AddressFuri1, s.CmENEA_AddressFuri2, 2);
    if (name == "TelNo") return Telephone(s.CmENEA_SyoyuuTel1, s.CmENEA_SyoyuuTel2, s.CmENEA_SyoyuuTel3);
    if (name == "YagoName") return s.CmENEA_Yago;
    if (name == "YagoKkanaName") return Katakana(s.CmENEA_YagoFurigana);
    if (name == "LtRiyoushaId") return s.CmENEA_UserId;
    // The names below belong to the representative and stay empty unless the kind is 1. A name
    // that applies to every kind has to be tested above this line.
    if (!corporation) return "";
    if (name == "DaihyoName") return s.CmENEA_Simei2;
    if (name == "DaihyoKkanaName") return Katakana(s.CmENEA_SimeiFuri2);
    if (name == "DaihyoKatagakiName") return s.DaiYakusyoku;
    if (name == "DaihyoPostNo") return PostalCode(s.CmENEA_DaiYuubin1, s.CmENEA_DaiYuubin2);
    if (name == "DaihyoAdrs1") return s.CmENEA_DaiAddress;
    if (name == "DaihyoTelNo") return Telephone(s.CmENEA_DaiTel1, s.CmENEA_DaiTel2, s.CmENEA_DaiTel3);
    return "";
}

void Append(CZarnCOSECommonBaseInfoCompItemArray& list, const char* name, const std::string& label,
            const std::string& value) {
    CZarnCOSECommonBaseInfoCompItem item;
    item.ItemName = name;
    item.Flag = 1;
    item.Label = label;
    // An empty value still yields an item with its name and label, but HasValue is not set, so the
    // list keeps its length and order.
    if (!value.empty()) {
        item.Value = value;
        item.HasValue = 1;
    }
    list.push_back(std::move(item));
}

}  // namespace

// Gives all 20 items whatever the kind. WriteData and CopyData pass the list to the platform after
// their commit.
void CQVData::MakeBaseInfoItems(CZarnCOSECommonBaseInfoCompItemArray& list, const KANYOSAKIDATA& profile) {
    list.clear();
    const int32_t kind = profile.HojinKojinKubun;
    for (const ItemDef& def : kItems) {
        const std::string name = def.name;
        std::string label = def.label;
        std::string value;
        if (name == "HkKbn") {
            value = kind == 1 ? "H" : kind == 2 ? "K" : "";
        } else if (name == "Cd") {
            value = profile.KomonsakiCode;
        } else if (name == "Number") {
            // The label narrows to the number that applies. With any other kind the combined label
            // stays and the item has no value.
            if (kind == 1) {
                label = "法人番号";
                value = profile.CmENEA_HoujinBangou;
            } else if (kind == 2) {
                label = "個人番号";
                value = profile.CmENEA_KojinBangou;
            }
        } else {
            value = ValueOf(name, profile, kind);
        }
        Append(list, def.name, label, value);
    }
}

void CQVData::MakeBaseInfoItemsFromRecord(CZarnCOSECommonBaseInfoCompItemArray& list, const BASEINFORECORD& record) {
    QV_TRY
    list.clear();
    if (!m_pKanyosaki) throw MakeException("CREATECLASS NOT CALLED");
    // The kind comes from the open profile, not from the record, so the record's representative
    // texts are left out unless the profile's kind is 1.
    const int32_t kind = m_pKanyosaki->GetKanyosakiData()->HojinKojinKubun;
    for (std::size_t i = kFromRecordFirst; i < std::size(kItems); ++i) {
        const std::string name = kItems[i].name;
        // The second address lines carry no label of their own here, and the telephone's label
        // loses its address note.
        const std::string label = name == "Adrs2" || name == "AdrsKkanaName2" ? ""
                                  : name == "TelNo"                          ? "電話番号"
                                                                             : kItems[i].label;
        Append(list, kItems[i].name, label, ValueOf(name, record, kind));
    }
    QV_CATCH("MakeBaseInfoItemsFromRecord")
}

KIHONJOUHOUDATA CQVData::MakeBasicInfo() const {
    if (!m_pKanyosaki) throw MakeException("CREATECLASS NOT CALLED");
    const KANYOSAKIDATA& p = *m_pKanyosaki->GetKanyosakiData();
    KIHONJOUHOUDATA k;
    k.Head.Code = p.KomonsakiCode;
    k.Head.Furigana = p.CmENEA_KomonsakiNameFurigana;
    k.Head.Name = p.CmEN16_KomonsakiName;
    // The kind is recoded: 2 becomes 1, and everything else, 1 included, becomes 0.
    k.Head.HoujinKojinKubun = p.HojinKojinKubun == 2 ? 1 : 0;
    k.Head.Yuubin1 = p.CmENEA_Yuubin1;
    k.Head.Yuubin2 = p.CmENEA_Yuubin2;
    // Both address lines are joined without a separator, so where the first one ended can't be
    // recovered from the result.
    k.Head.AddressFuri = p.CmENEA_AddressFuri1 + p.CmENEA_AddressFuri2;
    k.Head.Address = p.CmENEA_Address1 + p.CmENEA_Address2;
    k.Head.Tel1 = p.CmENEA_SyoyuuTel1;
    k.Head.Tel2 = p.CmENEA_SyoyuuTel2;
    k.Head.Tel3 = p.CmENEA_SyoyuuTel3;
    // Just one of the two numbers is filled. The trade name, representative and user ID below are
    // copied whatever the kind.
    if (p.HojinKojinKubun == 1)
        k.Houjin.HoujinBangou = p.CmENEA_HoujinBangou;
    else
        k.Kojin.KojinBangou = p.CmENEA_KojinBangou;
    k.Kojin.Yago = p.CmENEA_Yago;
    k.Kojin.YagoFurigana = p.CmENEA_YagoFurigana;
    k.Houjin.DaiSimei = p.CmENEA_Simei2;
    k.Houjin.DaiFuri = p.CmENEA_SimeiFuri2;
    k.Houjin.DaiKatagaki = p.DaiYakusyoku;
    k.Houjin.DaiYuubin1 = p.CmENEA_DaiYuubin1;
    k.Houjin.DaiYuubin2 = p.CmENEA_DaiYuubin2;
    k.Houjin.DaiAddress = p.CmENEA_DaiAddress;
    k.Houjin.DaiTel1 = p.CmENEA_DaiTel1;
    k.Houjin.DaiTel2 = p.CmENEA_DaiTel2;
    k.Houjin.DaiTel3 = p.CmENEA_DaiTel3;
    // The one user ID goes to both the Houjin and the Kojin side.
    k.Houjin.UserIdHoujin = p.CmENEA_UserId;
    k.Kojin.UserIdKojin = p.CmENEA_UserId;
    return k;
}

int32_t CQVData::CompareBasicInfo(KIHONJOUHOUDATA* compare, int32_t direction) {
    // The control is given this local's address, so it must stay alive until the item count has
    // been read.
    KIHONJOUHOUDATA basic = MakeBasicInfo();
    CQvListItemControl control;
    control.SetData(this);
    control.SetBasicData(&basic);
    control.SetCompareData(compare);
    // Any direction other than 1 builds the list the From way.
    if (direction == 1)
        control.MakeSabunListToKyoutuu();
    else
        control.MakeSabunListFromKyoutuu();
    // A list with a single item counts as no difference; 1 is returned from two items up.
    return control.GetItemCount() > 1 ? 1 : 0;
}
