/*
 * Walks a visitor over the columns of each settings record. Each Visit function takes a visitor v
 * and a record or its members, and hands v the column name and the member through calls such as
 * v.Byte, v.Text or v.Date. The visitor decides what happens to the value; the lists here decide
 * name, kind, width and order. Block functions combine shared runs with their own columns, and a
 * run is shared only where its columns stand in the same order. The record type is a template
 * parameter, so a const record can also be walked by a visitor that does not write.
 */
#pragma once
// The columns of the profile table QvKanyosaki and of the thirteen
// report-setting tables, each listed once (see dataset/Columns.h). The
// order is the order in which the reader takes them.
#include <string>

#include "dataset/Columns.h"
#include "foundation/KanyosakiData.h"

namespace kanyosaki {

// Callers pass i + 1, so column numbers start at 1 while array indexes start at 0: N("ItemSelect",
// 1) is ItemSelect1, paired with ItemSelect[0].
inline std::string N(const char* stem, int n) { return stem + std::to_string(n); }

// ---- Runs shared by several blocks

template <class V, class B>
void VisitGrouping(V& v, B& b) {
    // Goes level by level, three columns each, not stem by stem. The names carry no prefix, so
    // this run fits once in a table; the profile row, which holds three such sets, uses
    // VisitPrefixedGrouping.
    v.Byte("SyuukeiKubun1", b.SyuukeiKubun1);
    v.Byte("SyuukeiUmu1", b.SyuukeiUmu1);
    v.Byte("Kaipage1", b.Kaipage1);
    v.Byte("SyuukeiKubun2", b.SyuukeiKubun2);
    v.Byte("SyuukeiUmu2", b.SyuukeiUmu2);
    v.Byte("Kaipage2", b.Kaipage2);
    v.Byte("SyuukeiKubun3", b.SyuukeiKubun3);
    v.Byte("SyuukeiUmu3", b.SyuukeiUmu3);
    v.Byte("Kaipage3", b.Kaipage3);
}

// Output order, date sort and the three print selections, in the order of
// the lists that begin with them.
template <class V, class B>
void VisitOrderAndChoices(V& v, B& b) {
    // Fits only where these five columns are adjacent; a block that places the first two elsewhere
    // lists them by hand and takes VisitChoices.
    v.Byte("Syuturyokujyun", b.Syuturyokujyun);
    v.Byte("SyutuYmdSort", b.SyutuYmdSort);
    v.Byte("PRChoiceSisansyurui", b.PRChoiceSisansyurui);
    v.Byte("PRChoiceHonsiten", b.PRChoiceHonsiten);
    v.Byte("PRChoiceBumon", b.PRChoiceBumon);
}

// The last three columns of VisitOrderAndChoices alone. VisitGetugakuInfo lists no output order
// and VisitGensonInfo has it further down, so neither can take the longer run.
template <class V, class B>
void VisitChoices(V& v, B& b) {
    v.Byte("PRChoiceSisansyurui", b.PRChoiceSisansyurui);
    v.Byte("PRChoiceHonsiten", b.PRChoiceHonsiten);
    v.Byte("PRChoiceBumon", b.PRChoiceBumon);
}

// Shared by the three lease blocks. It stays apart from VisitLeaseFilter because
// VisitLeaseBukkenDaichoInfo has a column of its own between the two.
template <class V, class B>
void VisitLeaseKinds(V& v, B& b) {
    v.Byte("ShoyuukenitenKubun", b.ShoyuukenitenKubun);
    v.Byte("ShoyuukennitengaiBaibaiKubun", b.ShoyuukennitengaiBaibaiKubun);
    v.Byte("ShoyuukennitengaiChintaishakuKubun", b.ShoyuukennitengaiChintaishakuKubun);
    v.Byte("OperatingKubun", b.OperatingKubun);
}

template <class V, class B>
void VisitLeaseFilter(V& v, B& b) {
    v.Byte("ShiborikomiSisanCodeKubun", b.ShiborikomiSisanCodeKubun);
    // The last argument is the width handed to the visitor: 12 and 4 for the two code parts, as in
    // VisitKensakujouken, so a change of code length concerns both places. The codes go in pairs,
    // code 1 with its Bukatu code 1, then the same for 2.
    v.Code("ShiborikomiSisanCode1", b.ShiborikomiSisanCode1, 12);
    v.Code("ShiborikomiSisanBukatuCode1", b.ShiborikomiSisanBukatuCode1, 4);
    v.Code("ShiborikomiSisanCode2", b.ShiborikomiSisanCode2, 12);
    v.Code("ShiborikomiSisanBukatuCode2", b.ShiborikomiSisanBukatuCode2, 4);
    v.Byte("ShiborikomiSisanMeishouKubun", b.ShiborikomiSisanMeishouKubun);
    v.Text("ShiborikomiSisanMeishou", b.ShiborikomiSisanMeishou, 50);
    v.Byte("ShiborikomiKeiyakubangouKubun", b.ShiborikomiKeiyakubangouKubun);
    v.Text("ShiborikomiKeiyakubangou", b.ShiborikomiKeiyakubangou, 20);
}

// A date range of the lease lists: stem+"Kubun", then two era-part dates
// whose columns end in "1" and "2".
template <class V, class I, class D>
void VisitLeaseRange(V& v, const char* stem, I& kubun, D& from, D& to) {
    // For the stem ShiborikomiKeiyakuKaishibi this column is ShiborikomiKeiyakuKaishibiKubun. The
    // members are passed separately from the stem and nothing compares the two, so a call with the
    // wrong stem still compiles and pairs the members with other columns.
    v.Byte(std::string(stem) + "Kubun", kubun);
    v.EraParts(stem, "1", from);
    v.EraParts(stem, "2", to);
}

// A date range of the search conditions: stem+"Jyouken", then two era-part
// dates whose columns end in "From" and "To".
template <class V, class I, class D>
void VisitSearchRange(V& v, const char* stem, I& jouken, D& from, D& to) {
    // Same shape as VisitLeaseRange with other endings: SyutokuNengappi gives
    // SyutokuNengappiJyouken here. Both dates share the parameter D, so they must have one type.
    v.Byte(std::string(stem) + "Jyouken", jouken);
    v.EraParts(stem, "From", from);
    v.EraParts(stem, "To", to);
}

// ---- The thirteen blocks

template <class V, class B>
void VisitShiwakeData(V& v, B& b) {
    // Uses none of the shared runs. DenpyouNumber goes through v.Long while its neighbours use
    // v.Byte; the call chosen has to fit both the column and the member.
    v.Byte("OutputKikan", b.OutputKikan);
    v.Date("OutputKikanFrom", b.OutputKikanFrom);
    v.Date("OutputKikanTo", b.OutputKikanTo);
    v.Byte("TyouseigakuKubun", b.TyouseigakuKubun);
    v.Long("DenpyouNumber", b.DenpyouNumber);
    v.Byte("HozyoKamoku", b.HozyoKamoku);
    v.Byte("Tekiyou", b.Tekiyou);
    v.Byte("KingakuZero", b.KingakuZero);
    v.Byte("Jyokyosaimu", b.Jyokyosaimu);
    v.Byte("OutputFile", b.OutputFile);
}

template <class V, class B>
void VisitShougakuInfo(V& v, B& b) {
    v.Date("KeisanSiteibi", b.KeisanSiteibi);
    VisitGrouping(v, b);
    VisitOrderAndChoices(v, b);
    v.Byte("ToukiSyuturyokuKubun", b.ToukiSyuturyokuKubun);
    v.Byte("ZenkiJyokyakuDispKubun", b.ZenkiJyokyakuDispKubun);
    v.Byte("IdouDispKubun", b.IdouDispKubun);
}

// Matches VisitShougakuInfo except for TaisyouKikan in front and no IdouDispKubun at the end. A
// change to the columns they have in common concerns both.
template <class V, class B>
void VisitJyokyosaimuInfo(V& v, B& b) {
    v.Byte("TaisyouKikan", b.TaisyouKikan);
    v.Date("KeisanSiteibi", b.KeisanSiteibi);
    VisitGrouping(v, b);
    VisitOrderAndChoices(v, b);
    v.Byte("ToukiSyuturyokuKubun", b.ToukiSyuturyokuKubun);
    v.Byte("ZenkiJyokyakuDispKubun", b.ZenkiJyokyakuDispKubun);
}

// The lease list with the most filters: after the common runs it adds four date ranges and three
// remark texts. Of these, VisitLeaseSaimuHensaiyoteiInfo has just the first range and
// VisitGetujiLeaseInfo none.
template <class V, class B>
void VisitLeaseBukkenDaichoInfo(V& v, B& b) {
    v.Byte("TaisyouKikan", b.TaisyouKikan);
    v.Date("KeisanSiteibi", b.KeisanSiteibi);
    VisitGrouping(v, b);
    VisitOrderAndChoices(v, b);
    VisitLeaseKinds(v, b);
    v.Byte("MikeikaTaishougaiDispKubun", b.MikeikaTaishougaiDispKubun);
    VisitLeaseFilter(v, b);
    VisitLeaseRange(v, "ShiborikomiKeiyakuKaishibi", b.ShiborikomiKeiyakuKaishibiKubun, b.ShiborikomiKeiyakuKaishibi1,
                    b.ShiborikomiKeiyakuKaishibi2);
    VisitLeaseRange(v, "ShiborikomiKeiyakuShuuryoubi", b.ShiborikomiKeiyakuShuuryoubiKubun,
                    b.ShiborikomiKeiyakuShuuryoubi1, b.ShiborikomiKeiyakuShuuryoubi2);
    VisitLeaseRange(v, "ShiborikomiShiharaiKaishibi", b.ShiborikomiShiharaiKaishibiKubun,
                    b.ShiborikomiShiharaiKaishibi1, b.ShiborikomiShiharaiKaishibi2);
    VisitLeaseRange(v, "ShiborikomiKaiyakuNengappi", b.ShiborikomiKaiyakuNengappiKubun, b.ShiborikomiKaiyakuNengappi1,
                    b.ShiborikomiKaiyakuNengappi2);
    v.Byte("ShiborikomiBikou1Kubun", b.ShiborikomiBikou1Kubun);
    v.Text("ShiborikomiBikou1", b.ShiborikomiBikou1, 40);
    v.Byte("ShiborikomiBikou2Kubun", b.ShiborikomiBikou2Kubun);
    v.Text("ShiborikomiBikou2", b.ShiborikomiBikou2, 40);
    v.Byte("ShiborikomiBikou3Kubun", b.ShiborikomiBikou3Kubun);
    v.Text("ShiborikomiBikou3", b.ShiborikomiBikou3, 40);
    // Has no number and no text column beside it; it is a separate flag after the three numbered
    // pairs.
    v.Byte("ShiborikomiBikouKubun", b.ShiborikomiBikouKubun);
}

// Takes a From and a To date in place of the single KeisanSiteibi of VisitLeaseBukkenDaichoInfo,
// and puts three flags between the order run and the lease kinds, so the two blocks cannot share
// one opening run.
template <class V, class B>
void VisitGetujiLeaseInfo(V& v, B& b) {
    v.Date("KeisanSiteibiFrom", b.KeisanSiteibiFrom);
    v.Date("KeisanSiteibiTo", b.KeisanSiteibiTo);
    VisitGrouping(v, b);
    VisitOrderAndChoices(v, b);
    v.Byte("SisanBunruiSyukei", b.SisanBunruiSyukei);
    v.Byte("MeisaishuturyokuKubun", b.MeisaishuturyokuKubun);
    v.Byte("IdouDispChange", b.IdouDispChange);
    VisitLeaseKinds(v, b);
    VisitLeaseFilter(v, b);
}

// Lists neither a calculation date nor grouping columns, so its record type need not have those
// members: a template body needs just the members it names.
template <class V, class B>
void VisitLeaseSaimuHensaiyoteiInfo(V& v, B& b) {
    VisitOrderAndChoices(v, b);
    VisitLeaseKinds(v, b);
    VisitLeaseFilter(v, b);
    VisitLeaseRange(v, "ShiborikomiKeiyakuKaishibi", b.ShiborikomiKeiyakuKaishibiKubun, b.ShiborikomiKeiyakuKaishibi1,
                    b.ShiborikomiKeiyakuKaishibi2);
}

template <class V, class B>
void VisitGetugakuInfo(V& v, B& b) {
    v.Date("KeisanSiteibiFrom", b.KeisanSiteibiFrom);
    v.Date("KeisanSiteibiTo", b.KeisanSiteibiTo);
    VisitGrouping(v, b);
    VisitChoices(v, b);
    v.Byte("CalcGetujiRuikei", b.CalcGetujiRuikei);
    v.Byte("CalcKessannKubun", b.CalcKessannKubun);
    v.Byte("JyokyoSaimuKubun", b.JyokyoSaimuKubun);
    v.Byte("IkkatuKubun", b.IkkatuKubun);
    v.Byte("ShougakuKubun", b.ShougakuKubun);
    v.Byte("SisanBunruiSyukei", b.SisanBunruiSyukei);
    v.Byte("MeisaUsed", b.MeisaUsed);
    v.Byte("IdouDispChange", b.IdouDispChange);
    // Four separate members and not an array, so they are written out where ShoukyakuhouhouPRFlag
    // uses a loop.
    v.Byte("SelectGetugaku1", b.SelectGetugaku1);
    v.Byte("SelectGetugaku2", b.SelectGetugaku2);
    v.Byte("SelectGetugaku3", b.SelectGetugaku3);
    v.Byte("SelectGetugaku4", b.SelectGetugaku4);
}

// Resembles VisitGetugakuInfo, but JyokyoSaimuKubun comes after JyokyakuUsed here and before
// IkkatuKubun there. Pulling the similar flags into one shared run would put a column in the wrong
// place.
template <class V, class B>
void VisitShoukyakuyoteiInfo(V& v, B& b) {
    v.Long("SyuturyokuKikan", b.SyuturyokuKikan);
    VisitGrouping(v, b);
    VisitChoices(v, b);
    v.Byte("IkkatuKubun", b.IkkatuKubun);
    v.Byte("ShougakuKubun", b.ShougakuKubun);
    v.Byte("SisanBunruiSyukei", b.SisanBunruiSyukei);
    v.Byte("MeisaUsed", b.MeisaUsed);
    v.Byte("JyokyakuUsed", b.JyokyakuUsed);
    v.Byte("JyokyoSaimuKubun", b.JyokyoSaimuKubun);
    v.Byte("SelectYotei1", b.SelectYotei1);
    v.Byte("SelectYotei2", b.SelectYotei2);
    v.Byte("SelectYotei3", b.SelectYotei3);
    v.Byte("SelectYotei4", b.SelectYotei4);
}

// Puts Syuturyokujyun and SyutuYmdSort behind SisanBunruiSyukei, so VisitOrderAndChoices does not
// fit even though all five of its columns are present.
template <class V, class B>
void VisitKicyuSyutokuInfo(V& v, B& b) {
    VisitGrouping(v, b);
    VisitChoices(v, b);
    v.Byte("CalcKessannKubun", b.CalcKessannKubun);
    v.Byte("HishoukyakuKubun", b.HishoukyakuKubun);
    v.Byte("SisanBunruiSyukei", b.SisanBunruiSyukei);
    v.Byte("Syuturyokujyun", b.Syuturyokujyun);
    v.Byte("SyutuYmdSort", b.SyutuYmdSort);
    v.Byte("SouzokuGappeiSisanSyuturyoku", b.SouzokuGappeiSisanSyuturyoku);
}

// The columns of VisitKicyuSyutokuInfo without HishoukyakuKubun and SouzokuGappeiSisanSyuturyoku,
// in the same relative order.
template <class V, class B>
void VisitKicyuJyokyakukuInfo(V& v, B& b) {
    VisitGrouping(v, b);
    VisitChoices(v, b);
    v.Byte("CalcKessannKubun", b.CalcKessannKubun);
    v.Byte("SisanBunruiSyukei", b.SisanBunruiSyukei);
    v.Byte("Syuturyokujyun", b.Syuturyokujyun);
    v.Byte("SyutuYmdSort", b.SyutuYmdSort);
}

// PRChoiceGenson stands between the grouping and the three common choices, and
// ToukiGensonBunruiSyukei between those choices and the two order columns, so the block is put
// together from the short runs.
template <class V, class B>
void VisitGensonInfo(V& v, B& b) {
    v.Date("KeisanSiteibi", b.KeisanSiteibi);
    VisitGrouping(v, b);
    v.Byte("PRChoiceGenson", b.PRChoiceGenson);
    VisitChoices(v, b);
    v.Byte("ToukiGensonBunruiSyukei", b.ToukiGensonBunruiSyukei);
    v.Byte("Syuturyokujyun", b.Syuturyokujyun);
    v.Byte("SyutuYmdSort", b.SyutuYmdSort);
}

// Search conditions as one flat list. Where a column ending in Jyouken has operands, it comes
// before them, be it one text or a From and To pair; a new condition should keep that order and
// match the table's columns.
template <class V, class B>
void VisitKensakujouken(V& v, B& b) {
    v.Byte("SisanCodeJyouken", b.SisanCodeJyouken);
    v.Code("SisanCodeFrom", b.SisanCodeFrom, 12);
    v.Code("SisanBukatuCodeFrom", b.SisanBukatuCodeFrom, 4);
    v.Code("SisanCodeTo", b.SisanCodeTo, 12);
    v.Code("SisanBukatuCodeTo", b.SisanBukatuCodeTo, 4);
    v.Byte("SisanMeishouJyouken", b.SisanMeishouJyouken);
    v.Text("SisanMeishou", b.SisanMeishou, 50);
    v.Byte("KouzouMeiJyouken", b.KouzouMeiJyouken);
    v.Text("KouzouMei", b.KouzouMei, 16);
    v.Byte("SaimokuMeiJyouken", b.SaimokuMeiJyouken);
    v.Text("SaimokuMei", b.SaimokuMei, 16);
    VisitSearchRange(v, "SyutokuNengappi", b.SyutokuNengappiJyouken, b.SyutokuNengappiFrom, b.SyutokuNengappiTo);
    VisitSearchRange(v, "KyouyouNengappi", b.KyouyouNengappiJyouken, b.KyouyouNengappiFrom, b.KyouyouNengappiTo);
    v.Byte("TaiyouNennsuuJyouken", b.TaiyouNennsuuJyouken);
    v.Long("TaiyouNennsuuFrom", b.TaiyouNennsuuFrom);
    v.Long("TaiyouNennsuuTo", b.TaiyouNennsuuTo);
    v.Byte("TaiyouNennsuuHenkouKubun", b.TaiyouNennsuuHenkouKubun);
    v.Byte("SyutokukakakuJyouken", b.SyutokukakakuJyouken);
    v.Double("SyutokukakakuFrom", b.SyutokukakakuFrom);
    v.Double("SyutokukakakuTo", b.SyutokukakakuTo);
    v.Byte("AssyukuKichou", b.AssyukuKichou);
    v.Byte("KisyuchoubokakakuJyouken", b.KisyuchoubokakakuJyouken);
    v.Double("KisyuchoubokakakuFrom", b.KisyuchoubokakakuFrom);
    v.Double("KisyuchoubokakakuTo", b.KisyuchoubokakakuTo);
    v.Byte("ShoukyakuJyoukyouJyouken", b.ShoukyakuJyoukyouJyouken);
    // Two condition columns share the one From and To range that follows.
    v.Byte("ToukishoukyakugakuJyouken1", b.ToukishoukyakugakuJyouken1);
    v.Byte("ToukishoukyakugakuJyouken2", b.ToukishoukyakugakuJyouken2);
    v.Double("ToukishoukyakugakuFrom", b.ToukishoukyakugakuFrom);
    v.Double("ToukishoukyakugakuTo", b.ToukishoukyakugakuTo);
    VisitSearchRange(v, "JyokyakuNengappi", b.JyokyakuNengappiJyouken, b.JyokyakuNengappiFrom, b.JyokyakuNengappiTo);
    v.Byte("JyokyosaimuJyouken", b.JyokyosaimuJyouken);
    v.Byte("Memo1Jyouken", b.Memo1Jyouken);
    v.Text("Memo1", b.Memo1, 40);
    v.Byte("Memo2Jyouken", b.Memo2Jyouken);
    v.Text("Memo2", b.Memo2, 40);
    v.Byte("Memo3Jyouken", b.Memo3Jyouken);
    v.Text("Memo3", b.Memo3, 40);
    v.Byte("MemoKubetu", b.MemoKubetu);
    // VisitChoices cannot be used, because PRChoiceShoukyakuHouhou stands between
    // PRChoiceSisansyurui and PRChoiceHonsiten. The NasiFlag columns follow as a group after all
    // six choices.
    v.Byte("PRChoiceSisansyurui", b.PRChoiceSisansyurui);
    v.Byte("PRChoiceShoukyakuHouhou", b.PRChoiceShoukyakuHouhou);
    v.Byte("PRChoiceHonsiten", b.PRChoiceHonsiten);
    v.Byte("PRChoiceBumon", b.PRChoiceBumon);
    v.Byte("PRChoiceTiiki", b.PRChoiceTiiki);
    v.Byte("PRChoiceTiikiZenkai", b.PRChoiceTiikiZenkai);
    v.Byte("ChoiceHonsitenNasiFlag", b.ChoiceHonsitenNasiFlag);
    v.Byte("ChoiceBumonNasiFlag", b.ChoiceBumonNasiFlag);
    v.Byte("ChoiceTiikiNasiFlag", b.ChoiceTiikiNasiFlag);
    v.Byte("ChoiceTiikiZenkaiNasiFlag", b.ChoiceTiikiZenkaiNasiFlag);
    v.Byte("GonenKintouKaiteiShoukyakuJyouken", b.GonenKintouKaiteiShoukyakuJyouken);
    v.Byte("TokubetuShoukyakuJyouken", b.TokubetuShoukyakuJyouken);
    v.Byte("GensonSonsituJyouken", b.GensonSonsituJyouken);
    v.Byte("YuuKyuuJyouken", b.YuuKyuuJyouken);
    v.Byte("ShoukyakuSisanSyuruiJyouken", b.ShoukyakuSisanSyuruiJyouken);
    v.Byte("KazeiHyoujyunJyouken", b.KazeiHyoujyunJyouken);
    v.Byte("IdouUmuJyouken", b.IdouUmuJyouken);
    v.Byte("SisanIdouJyouken", b.SisanIdouJyouken);
    // Columns ShoukyakuhouhouPRFlag1 to ShoukyakuhouhouPRFlag12 pair with elements 0 to 11, so the
    // array needs at least twelve elements.
    for (int i = 0; i < 12; ++i) v.Byte(N("ShoukyakuhouhouPRFlag", i + 1), b.ShoukyakuhouhouPRFlag[i]);
}

// One row of QvTepraPrint (its TaisyouSisan column picks the row).
template <class V, class B>
void VisitTepraPrint(V& v, B& b) {
    // TaisyouSisan is not visited here, so the caller has to deal with that column itself.
    v.Byte("TapeSize", b.TapeSize);
    // Two loops, because all five ItemSelect columns come before the first ItemName column; one
    // joint loop would give ItemSelect1, ItemName1, ItemSelect2.
    for (int i = 0; i < 5; ++i) v.Byte(N("ItemSelect", i + 1), b.ItemSelect[i]);
    for (int i = 0; i < 5; ++i) v.Text(N("ItemName", i + 1), b.ItemName[i], 14);
}

// ---- The profile row of QvKanyosaki (IsConvertData aside: it only steers the read).

// The three grouping levels of the register, the schedules or the lump-sum list.
template <class V, class I>
void VisitPrefixedGrouping(V& v, const char* prefix, I* const (&fields)[9]) {
    // Names are built from prefix, stem and level, while the members arrive as bare pointers, so
    // the pointer order is the contract: the three stems in this order for level 1, then for
    // levels 2 and 3. All nine must be given, since each is dereferenced.
    static const char* const kStems[3] = {"SyuukeiKubun", "SyuukeiUmu", "Kaipage"};
    // i % 3 picks the stem and i / 3 + 1 the level. For i = 4 and the prefix Dai that is
    // SyuukeiUmu at level 2, DaiSyuukeiUmu2, which has to be the fifth pointer.
    for (int i = 0; i < 9; ++i) v.Byte(std::string(prefix) + kStems[i % 3] + std::to_string(i / 3 + 1), *fields[i]);
}

// Walks one profile row, in which the settings of several reports lie side by side, told apart by
// the prefixes Dai, Bep and Ikkatu. Those prefixes are why the unprefixed runs above do not serve
// here.
template <class V, class K>
void VisitKanyosaki(V& v, K& k) {
    v.Date("SeturituYMD", k.SeturituYMD);
    v.Date("CyuukannYMD", k.CyuukannYMD);
    v.Byte("CyukanCalcKubun", k.CyukanCalcKubun);
    v.Byte("SisanSyuruiLength", k.SisanSyuruiLength);
    v.Byte("SisanLength", k.SisanLength);
    v.Byte("IkkatuSisanLength", k.IkkatuSisanLength);
    v.Byte("HonsitenLength", k.HonsitenLength);
    v.Byte("BumonLength", k.BumonLength);
    v.Byte("GensonGroupLength", k.GensonGroupLength);
    v.Byte("TiikiLength", k.TiikiLength);
    v.Byte("BukatsuLength", k.BukatsuLength);
    v.Byte("IdouTukiKeijyou", k.IdouTukiKeijyou);
    v.Byte("HasuuSyoukyaku", k.HasuuSyoukyaku);
    v.Byte("HasuuZanzon", k.HasuuZanzon);
    v.Byte("TukisuuKeisanKubun", k.TukisuuKeisanKubun);
    v.Byte("TukisuuKeisanKubun_Chouhyou", k.TukisuuKeisanKubun_Chouhyou);
    v.Byte("ShokyakuSisanCalcH19", k.ShokyakuSisanCalcH19);
    v.Byte("SyokitiTeiritu250", k.SyokitiTeiritu250);
    v.Byte("KessansyoRendousaki", k.KessansyoRendousaki);
    v.Byte("TokubetuShoukyakuKeijyouMonth", k.TokubetuShoukyakuKeijyouMonth);
    v.Byte("HasuuGetujiSyori", k.HasuuGetujiSyori);
    v.Byte("HasuuGetujiCalc", k.HasuuGetujiCalc);
    v.Byte("HasuuYuukyuuMonth", k.HasuuYuukyuuMonth);
    v.Byte("YuukyuuSisanHaifu", k.YuukyuuSisanHaifu);
    // Three columns per element, interleaved: HyoudaiMonth1, NendoFrom1, NendoTo1, then
    // HyoudaiMonth2. kNendoTukiCount sets both how many columns are visited and how far NendoTuki
    // is indexed, so changing it changes the expected table layout too.
    for (int i = 0; i < kNendoTukiCount; ++i) {
        v.Byte(N("HyoudaiMonth", i + 1), k.NendoTuki[i].HyoudaiMonth);
        v.Date(N("NendoFrom", i + 1), k.NendoTuki[i].NendoFrom);
        v.Date(N("NendoTo", i + 1), k.NendoTuki[i].NendoTo);
    }
    // The four parts are Byte columns of their own, not one v.Date or v.EraParts call.
    v.Byte("TeisyutuGengou", k.TeisyutuGengou);
    v.Byte("TeisyutuYY", k.TeisyutuYY);
    v.Byte("TeisyutuMM", k.TeisyutuMM);
    v.Byte("TeisyutuDD", k.TeisyutuDD);
    v.Byte("SisanListNarabijyun", k.SisanListNarabijyun);
    v.Byte("SisanListCodeBunrui", k.SisanListCodeBunrui);
    v.Byte("HasuuLease", k.HasuuLease);
    v.Byte("LeaseSisanListNarabijyun", k.LeaseSisanListNarabijyun);
    v.Byte("LeaseSisanListCodeBunrui", k.LeaseSisanListCodeBunrui);
    v.Byte("SisanCodeAutoInput", k.SisanCodeAutoInput);
    v.Byte("UseBunkatuCode", k.UseBunkatuCode);
    v.Byte("UseKouzou", k.UseKouzou);
    v.Byte("UseSaimoku", k.UseSaimoku);
    v.Byte("UseTanni", k.UseTanni);
    v.Byte("IkkatuAutoCalc", k.IkkatuAutoCalc);
    v.Byte("DaiChouhyouSyurui", k.DaiChouhyouSyurui);
    v.Date("DaiKeisanSiteibiYMD", k.DaiKeisanSiteibiYMD);
    VisitPrefixedGrouping(v, "Dai", {&k.DaiSyuukeiKubun1, &k.DaiSyuukeiUmu1, &k.DaiKaipage1, &k.DaiSyuukeiKubun2,
                                     &k.DaiSyuukeiUmu2, &k.DaiKaipage2, &k.DaiSyuukeiKubun3, &k.DaiSyuukeiUmu3,
                                     &k.DaiKaipage3});
    v.Byte("DaiSyuturyokujyun", k.DaiSyuturyokujyun);
    v.Byte("DaiSisanBunruiSyukei", k.DaiSisanBunruiSyukei);
    v.Byte("DaiHishoukyakuKubun", k.DaiHishoukyakuKubun);
    v.Byte("DaiPRChoiceSisansyurui", k.DaiPRChoiceSisansyurui);
    v.Byte("DaiPRChoiceHonsiten", k.DaiPRChoiceHonsiten);
    v.Byte("DaiPRChoiceBumon", k.DaiPRChoiceBumon);
    for (int i = 0; i < 8; ++i) v.Text(N("DaiChouhyoumei", i + 1), k.DaiChouhyoumei[i], 60);
    v.Byte("DaiCalcKessannKubun", k.DaiCalcKessannKubun);
    v.Byte("DaiPRKafusokuKubun", k.DaiPRKafusokuKubun);
    v.Byte("DaiSyukeiJyokyakuKubun", k.DaiSyukeiJyokyakuKubun);
    v.Byte("DaiSyutuYmdSort", k.DaiSyutuYmdSort);
    v.Byte("DaiPRKubun1", k.DaiPRKubun1);
    v.Byte("DaiSouzokuGappeiKubun", k.DaiSouzokuGappeiKubun);
    v.Byte("DaiJyokyosaimuKubun", k.DaiJyokyosaimuKubun);
    v.Date("BepKeisanSiteibi", k.BepKeisanSiteibi);
    v.Byte("BepMeishouJyoudan", k.BepMeishouJyoudan);
    v.Byte("BepMeishouGedan", k.BepMeishouGedan);
    // Same pointer order as for Dai. Swapping two of these pointers would still compile, as they
    // share one type, and would exchange their columns.
    VisitPrefixedGrouping(v, "Bep", {&k.BepSyuukeiKubun1, &k.BepSyuukeiUmu1, &k.BepKaipage1, &k.BepSyuukeiKubun2,
                                     &k.BepSyuukeiUmu2, &k.BepKaipage2, &k.BepSyuukeiKubun3, &k.BepSyuukeiUmu3,
                                     &k.BepKaipage3});
    // Just the Sisansyurui choice is listed for Bep, while Ikkatu below lists Honsiten and Bumon,
    // and Dai lists all three.
    v.Byte("BepPRChoiceSisansyurui", k.BepPRChoiceSisansyurui);
    v.Byte("BepPRIkkatuShoukyaku", k.BepPRIkkatuShoukyaku);
    v.Byte("BepSyuturyokujyun", k.BepSyuturyokujyun);
    v.Byte("BepSyukeiJyokyakuKubun", k.BepSyukeiJyokyakuKubun);
    v.Byte("BepSyutuYmdSort", k.BepSyutuYmdSort);
    v.Byte("BepPRShougakuKubun", k.BepPRShougakuKubun);
    // Carries no prefix although it stands between the Bep and Ikkatu columns. Its place in the
    // order counts, so it should not be moved up to the other unprefixed settings.
    v.Byte("ShoukyakuHousiki", k.ShoukyakuHousiki);
    v.Date("IkkatuKeisanSiteibi", k.IkkatuKeisanSiteibi);
    VisitPrefixedGrouping(v, "Ikkatu", {&k.IkkatuSyuukeiKubun1, &k.IkkatuSyuukeiUmu1, &k.IkkatuKaipage1,
                                        &k.IkkatuSyuukeiKubun2, &k.IkkatuSyuukeiUmu2, &k.IkkatuKaipage2,
                                        &k.IkkatuSyuukeiKubun3, &k.IkkatuSyuukeiUmu3, &k.IkkatuKaipage3});
    v.Byte("IkkatuSyuturyokujyun", k.IkkatuSyuturyokujyun);
    v.Byte("IkkatuSyutuYmdSort", k.IkkatuSyutuYmdSort);
    v.Byte("IkkatuSonkinPRUmu", k.IkkatuSonkinPRUmu);
    v.Byte("IkkatuShoukyakuzumiPRUmu", k.IkkatuShoukyakuzumiPRUmu);
    v.Byte("IkkatuSougouPRUmu", k.IkkatuSougouPRUmu);
    v.Byte("IkkatuPRChoiceHonsiten", k.IkkatuPRChoiceHonsiten);
    v.Byte("IkkatuPRChoiceBumon", k.IkkatuPRChoiceBumon);
    v.Byte("IkkatuIdouDispKubun", k.IkkatuIdouDispKubun);
}

}  // namespace kanyosaki
