/*
 * Holds one small-amount asset as a plain value and names the table column behind each stored
 * field. VisitColumns hands a visitor the column name, the field and, for texts, the width; since
 * visitor and record types are both template parameters, one list can serve different uses of the
 * table. Fields ending in Keisan are left out of that list, so they exist in memory only and have
 * to be computed again for a record taken from the table. A new stored field therefore needs two
 * entries, one in the struct and one in VisitColumns, at the right place in the column order.
 */
#pragma once
// The small-amount-asset record: an asset expensed at once and still listed
// on the fixed-asset-tax declaration, with the figures the small-amount
// calculator fills in; and the one column list of its table QvShougakuSisan.
#include <cstdint>
#include <string>

#include "dataset/LedgerColumns.h"
#include "dataset/QVText.h"
#include "dataset/SisanData.h"
#include "foundation/Wareki.h"

// Pointers need no more than these names; code that looks inside the rows has to include their
// definitions.
struct SISANSYURUIDATA;
struct TIIKIDATA;

// The record of a small-amount row. A default-constructed record is all
// zero, empty and null (a new row's record). Era-part dates get their date
// numbers from the calculator.
struct SHOUGAKUSISANDATA : LEDGERIDOUDATA {
    // The byte counts in these remarks are limits of the columns, passed on by VisitColumns.
    // CQVText itself accepts longer texts, so assigning to a field checks no width.
    CQVText SisanCode;        // 12 bytes
    CQVText SisanBukatuCode;  // 4 bytes
    CQVText HonsitenCode;
    // A link is kept as a code and a pointer to the master row. The record does not own the row:
    // copying the record copies the pointer, and the row has to outlive both.
    CODEMASTERDATA* HonsitenData = nullptr;
    CQVText BumonCode;
    CODEMASTERDATA* BumonData = nullptr;
    // Unlike the other links, this one has no code field beside it, so without the pointer the
    // record does not tell its asset type.
    SISANSYURUIDATA* SisanSyuruiData = nullptr;  // may be null
    CQVText SisanMeishou;  // 50 bytes
    CQVText Kouzou;        // 16 bytes
    CQVText Saimoku;       // 16 bytes
    WAREKIDATA SyutokuNengappi;
    WAREKIDATA KyouyouNengappi;  // first business use
    int32_t KisyuchoubokakakuInputKubun = 0;
    CQVText Suuryou;  // 9 bytes
    CQVText Tanni;    // 4 bytes
    double Syutokukakaku = 0;
    // Business-use ratio of an individual, fixed-point texts of 9 bytes.
    CQVText JigyouSenyouWariaiBunsi, JigyouSenyouWariaiBunbo;
    // The numerator and denominator texts above are stored; this figure and the text after it are
    // not.
    double JigyouSenyouWariaiKeisan = 0;
    CQVText JigyouSenyouWariaiText;  // 7 bytes
    double ToukiShoukyakugakuKeisan = 0;
    int32_t TaiyouNennsuu = 0;
    CQVText Memo1, Memo2, Memo3;  // 40 bytes each
    // The three expense shares follow one pattern: numerator and denominator are stored as texts
    // of 9 bytes, and the Keisan figure beside them is memory only.
    CQVText HanbaikanrihiBunsi, HanbaikanrihiBunbo;
    double HanbaikanrihiKeisan = 0;
    CQVText SeizougenkaBunsi, SeizougenkaBunbo;
    double SeizouhiKeisan = 0;
    CQVText EigyougaihiyouBunsi, EigyougaihiyouBunbo;
    double EigyougaihiyouKeisan = 0;
    int32_t ShoukyakuSisanSyurui = 0;
    // Of these three, the Keisan amount has no column, while ShoukyakuSyutokugaku and its Input
    // field are stored.
    double ShoukyakuSyutokugakuKeisan = 0;
    double ShoukyakuSyutokugaku = 0;
    int32_t ShoukyakuSyutokugakuInput = 0;
    CQVText SinkokushoTekiyou1, SinkokushoTekiyou2, SinkokushoTekiyou3, SinkokushoTekiyou4;  // 20 bytes each
    // Here and in the three groups that follow, the input kind and the entered amount are stored
    // and the Keisan amount is not. Clearing a Keisan field thus loses nothing that was entered.
    int32_t ZenChouboInputKubun = 0;
    double ZenChouboKeisan = 0;
    double ZenChouboInputKingaku = 0;
    int32_t ZenHyoukaInputKubun = 0;
    double ZenHyoukaKeisan = 0;
    double ZenHyoukaInputKingaku = 0;
    int32_t ToukiChouboInputKubun = 0;
    double ToukiChouboKeisan = 0;
    double ToukiChouboInputKingaku = 0;
    int32_t ToukiHyoukaInputKubun = 0;
    double ToukiHyoukaKeisan = 0;
    double ToukiHyoukaInputKingaku = 0;
    int32_t KazeiHyoujyunBunsi = 0;
    int32_t KazeiHyoujyunBunbo = 0;
    int32_t KazeiZeroKubun = 0;
    WAREKIDATA TokureiTekiyouSyuryouNen;
    int32_t IdouUmu = 0;  // 1: the municipality changed against the previous declaration
    CQVText TiikiCode;
    TIIKIDATA* TiikiData = nullptr;
    CQVText TiikiCodeZenkai;
    TIIKIDATA* TiikiDataZenkai = nullptr;
    // These three have no columns, whereas the input kinds on the next line and Zoukajiyuu,
    // Genshoujiyuu and Genshoukubun below do.
    int32_t ZoukajiyuuKeisan = 0, GenshoujiyuuKeisan = 0, GenshoukubunKeisan = 0;
    int32_t ZoukajiyuuInputKubun = 0, GenshoujiyuuInputKubun = 0, GenshoukubunInputKubun = 0;
    // 1: the stored ZoukajiyuuInputKubun was 9, the calculation decides the input kinds.
    int32_t ZoukajiyuuInputKubunMitei = 0;
    int32_t Zoukajiyuu = 0, Genshoujiyuu = 0, Genshoukubun = 0;
    int32_t ZanzonRituKeisan = 0;
    int32_t ShoukyakuSisanCodeInput = 0;
    CQVText ShoukyakuSisanCode;  // 23 bytes
    WAREKIDATA SyuruibetuMeisaiSyutokuNengappi;
    // Era, year and month are three separate byte columns with no day, so this is not a WAREKIDATA
    // and does not go through EraParts.
    int32_t SyutokuNengetuGengou = 0, SyutokuNengetuYY = 0, SyutokuNengetuMM = 0;
    int32_t SyutokuNengetuInputKubun = 0;
    int32_t SyutokuNengappiInputKubun = 0;
    int32_t ZenShinkokuMijissiInputKubun = 0;
    int32_t ZenShinkokuMijissiKeisan = 0;
    int32_t GenshouSisanKubun = 0;  // 1: recorded as decreased for the declaration
    WAREKIDATA GenshouNengappi;
    int32_t KessansyoRendousaki = 0;
};

// A row of the small-amount ledger: the code head and the record.
struct SHOUGAKUSISANROWDATA : CODEMASTERDATA, SHOUGAKUSISANDATA {
    CQVText Reserve;  // the trailing text of the row; nothing fills it
};

namespace shougakusisan {

// The columns of QvShougakuSisan but SisanNaibuCode, in reading order.
template <class V, class R>
void VisitColumns(V& v, R& r) {
    // The order of the calls is the column order a visitor sees, so moving a line changes it even
    // though the names stay the same.
    v.AssetCode("SisanCode", r.SisanCode, 12);
    v.AssetCode("SisanBukatuCode", r.SisanBukatuCode, 4);
    // The column carries the internal code, while the record keeps the pointer and the display
    // code; the LedgerMaster value tells the visitor which master joins the two.
    v.Link("HonsitenNaibuCode", LedgerMaster::HONSITEN, r.HonsitenData, r.HonsitenCode);
    v.Link("BumonNaibuCode", LedgerMaster::BUMON, r.BumonData, r.BumonCode);
    v.Syurui("SisanSyuruiNaibuCode", r.SisanSyuruiData);
    v.Link("TiikiNaibuCode", LedgerMaster::TIIKI, r.TiikiData, r.TiikiCode);
    // The previous region is looked up in the same master as the current one but has its own
    // pointer and code, so the two can differ.
    v.Link("TiikiNaibuCodeZenkai", LedgerMaster::TIIKI, r.TiikiDataZenkai, r.TiikiCodeZenkai);
    v.Byte("IdouUmu", r.IdouUmu);
    v.Text("SisanMeishou", r.SisanMeishou, 50);
    v.Text("Kouzou", r.Kouzou, 16);
    v.Text("Saimoku", r.Saimoku, 16);
    v.EraParts("SyutokuNengappi", "", r.SyutokuNengappi);
    v.EraParts("KyouyouNengappi", "", r.KyouyouNengappi);
    v.Byte("KisyuchoubokakakuInputKubun", r.KisyuchoubokakakuInputKubun);
    v.Text("Suuryou", r.Suuryou, 9);
    v.Text("Tanni", r.Tanni, 4);
    v.Double("Syutokukakaku", r.Syutokukakaku);
    v.Text("JigyouSenyouWariaiBunsi", r.JigyouSenyouWariaiBunsi, 9);
    v.Text("JigyouSenyouWariaiBunbo", r.JigyouSenyouWariaiBunbo, 9);
    v.Long("TaiyouNennsuu", r.TaiyouNennsuu);
    v.Byte("GenshouSisanKubun", r.GenshouSisanKubun);
    v.EraParts("GenshouNengappi", "", r.GenshouNengappi);
    v.Byte("KessansyoRendousaki", r.KessansyoRendousaki);
    v.Text("HanbaikanrihiBunsi", r.HanbaikanrihiBunsi, 9);
    v.Text("HanbaikanrihiBunbo", r.HanbaikanrihiBunbo, 9);
    v.Text("SeizougenkaBunsi", r.SeizougenkaBunsi, 9);
    v.Text("SeizougenkaBunbo", r.SeizougenkaBunbo, 9);
    v.Text("EigyougaihiyouBunsi", r.EigyougaihiyouBunsi, 9);
    v.Text("EigyougaihiyouBunbo", r.EigyougaihiyouBunbo, 9);
    v.Byte("ShoukyakuSisanSyurui", r.ShoukyakuSisanSyurui);
    v.Text("SinkokushoTekiyou1", r.SinkokushoTekiyou1, 20);
    v.Text("SinkokushoTekiyou2", r.SinkokushoTekiyou2, 20);
    v.Text("SinkokushoTekiyou3", r.SinkokushoTekiyou3, 20);
    v.Text("SinkokushoTekiyou4", r.SinkokushoTekiyou4, 20);
    v.Byte("ZenChouboInputKubun", r.ZenChouboInputKubun);
    v.Double("ZenChouboInputKingaku", r.ZenChouboInputKingaku);
    v.Byte("ZenHyoukaInputKubun", r.ZenHyoukaInputKubun);
    v.Double("ZenHyoukaInputKingaku", r.ZenHyoukaInputKingaku);
    v.Byte("ZenShinkokuMijissiInputKubun", r.ZenShinkokuMijissiInputKubun);
    v.Byte("ToukiChouboInputKubun", r.ToukiChouboInputKubun);
    v.Double("ToukiChouboInputKingaku", r.ToukiChouboInputKingaku);
    v.Byte("ToukiHyoukaInputKubun", r.ToukiHyoukaInputKubun);
    v.Double("ToukiHyoukaInputKingaku", r.ToukiHyoukaInputKingaku);
    v.Long("KazeiHyoujyunBunsi", r.KazeiHyoujyunBunsi);
    v.Long("KazeiHyoujyunBunbo", r.KazeiHyoujyunBunbo);
    v.Byte("KazeiZeroKubun", r.KazeiZeroKubun);
    // This date goes through Date under a single column name; the other four dates of the list go
    // through EraParts.
    v.Date("TokureiTekiyouSyuryouNen", r.TokureiTekiyouSyuryouNen);
    v.Byte("ZoukajiyuuInputKubun", r.ZoukajiyuuInputKubun);
    v.Byte("GenshoujiyuuInputKubun", r.GenshoujiyuuInputKubun);
    v.Byte("GenshoukubunInputKubun", r.GenshoukubunInputKubun);
    v.Byte("Zoukajiyuu", r.Zoukajiyuu);
    v.Byte("Genshoujiyuu", r.Genshoujiyuu);
    v.Byte("Genshoukubun", r.Genshoukubun);
    v.Byte("ShoukyakuSisanCodeInput", r.ShoukyakuSisanCodeInput);
    v.Text("ShoukyakuSisanCode", r.ShoukyakuSisanCode, 23);
    v.Byte("ShoukyakuSyutokugakuInput", r.ShoukyakuSyutokugakuInput);
    v.Double("ShoukyakuSyutokugaku", r.ShoukyakuSyutokugaku);
    v.Byte("SyutokuNengappiInputKubun", r.SyutokuNengappiInputKubun);
    v.EraParts("SyuruibetuMeisaiSyutokuNengappi", "", r.SyuruibetuMeisaiSyutokuNengappi);
    v.Byte("SyutokuNengetuInputKubun", r.SyutokuNengetuInputKubun);
    v.Byte("SyutokuNengetuGengou", r.SyutokuNengetuGengou);
    v.Byte("SyutokuNengetuYY", r.SyutokuNengetuYY);
    v.Byte("SyutokuNengetuMM", r.SyutokuNengetuMM);
    v.Text("Memo1", r.Memo1, 40);
    v.Text("Memo2", r.Memo2, 40);
    v.Text("Memo3", r.Memo3, 40);
    // The move columns come after all columns named here; the call takes the same visitor and
    // record, so the order continues without a break.
    VisitMoveColumns(v, r);
}

}  // namespace shougakusisan
