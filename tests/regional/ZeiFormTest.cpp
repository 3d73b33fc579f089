/*
 * Checks how the certificate and the two statements attached to a region are read, given their
 * linked values, paged, cleared by version, copied and written. Most tests build their own
 * environment, call Read to load the regions with their forms, and then work on those objects
 * through references. The fields ending in DEF hold the value in force, typed or taken from the
 * region, and SetFormDataDEF derives them again after an edit. Write tests delete a form's rows
 * and write it inside one transaction, then count rows and read back. Two templates put both
 * statement classes through the same checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../dataset/DatasetTestUtil.h"
#include "RegionTestEnv.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "platform/ui/ProgressWindow.h"
#include "regional/QVTiiki.h"
#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"

namespace {

using FormEnv = qvtest::RegionEnv;

// Gives the lines' texts in order, with an empty text for a line that only fills up a page, so a
// comparison also checks the number of lines.
std::vector<std::string> Arans(const CQvZeiHou3321N& statement) {
    std::vector<std::string> texts;
    for (const auto& line : statement.Lines) texts.push_back(line->Aran);
    return texts;
}

}  // namespace

TEST(ZeiFormRead, HangsEachFormOnItsRegionAndPassesOverRowsOfNoRegion) {
    FormEnv env;
    platform::RecordingProgressWindow window;
    env.Read(&window);
    // The whole list is compared, so the order counts: the regions are read first, because the
    // forms have to find the region they belong to, and then each kind of form announces itself
    // once.
    EXPECT_EQ(window.messages, (std::vector<std::string>{"申告先地域情報を読込んでいます。",
                                                         "税務代理権限証書情報を読込んでいます。",
                                                         "税理士法第33条の2第1項情報を読込んでいます。",
                                                         "税理士法第33条の2第2項情報を読込んでいます。"}));
    EXPECT_EQ(window.stepCount, 3);  // one per region, none per form

    const TIIKIDATA& chiyoda = env.Region("01");
    // These pointers are followed further down, so a missing form must end the test here.
    ASSERT_NE(chiyoda.ZeimuShousho, nullptr);
    ASSERT_NE(chiyoda.ZeiHou3321, nullptr);
    ASSERT_NE(chiyoda.ZeiHou3322, nullptr);
    const TIIKIDATA& osaka = env.Region("02");
    EXPECT_EQ(osaka.ZeimuShousho, nullptr);
    EXPECT_EQ(osaka.ZeiHou3321, nullptr);
    EXPECT_EQ(osaka.ZeiHou3322, nullptr);
    const TIIKIDATA& nagoya = env.Region("03");
    EXPECT_EQ(nagoya.ZeimuShousho, nullptr);
    ASSERT_NE(nagoya.ZeiHou3321, nullptr);

    // The certificate: two-digit texts padded on the left (a double-byte
    // digit is already two wide), dates as era texts, null dates empty.
    const CQvZeimuShoushoN& c = *chiyoda.ZeimuShousho;
    EXPECT_EQ(c.CmENEA_SeiriBangou, "0042");
    EXPECT_EQ(c.TeisyutuGengou, "5");
    EXPECT_EQ(c.TeisyutuYY, "06");
    EXPECT_EQ(c.TeisyutuMM, "12");
    EXPECT_EQ(c.TeisyutuDD, "５");
    // Era, year, month and day joined: 5, 06, 05, 07.
    EXPECT_EQ(c.ZeimuYMDGengou + c.ZeimuYMDYY + c.ZeimuYMDMM + c.ZeimuYMDDD, "5060507");
    EXPECT_EQ(c.StNendoGengou + c.StNendoYY + c.StNendoMM + c.StNendoDD, "5010501");
    EXPECT_EQ(c.HjJigyoFromGengou + c.HjJigyoFromYY + c.HjJigyoFromMM + c.HjJigyoFromDD, "");
    EXPECT_EQ(c.ZeiNen[0].Zeimoku, "法人税");
    EXPECT_EQ(c.ZeiNen[0].ZeimokuFlag, 1);
    EXPECT_EQ(c.JuryouJiko[1], "調査の立会い");
    EXPECT_EQ(c.YousikiVersion, 3);

    // Paragraph 1: part 1 from the region table's pass, parts 2 and 3 by
    // region, a region without stored lines gets one empty page.
    const CQvZeiHou3321N& s1 = *chiyoda.ZeiHou3321;
    EXPECT_EQ(s1.Part1.Zeimoku, "所得税");
    EXPECT_EQ(s1.Part1.TeisyutuYY, "07");
    EXPECT_EQ(s1.Part1.TeisyutuMM, "03");
    // An empty text stays empty; padding applies only where there is something to pad.
    EXPECT_EQ(s1.Part1.TeisyutuDD, "");
    EXPECT_EQ(s1.Part1.SinkokuNendoGengou + s1.Part1.SinkokuNendoYY, "507");
    EXPECT_EQ(s1.Part1.JigyoToMM + s1.Part1.JigyoToDD, "0331");
    EXPECT_EQ(s1.Part1.ChouboSyoruiMei1[8], "総勘定元帳");
    EXPECT_EQ(s1.Part1.Bikou[0], "備考一");
    // Array entries start at 0 and the stored items at 1, so Jikou[25] is item 26, as its text
    // says. Reading a late entry of each list shows a shift in the numbering that the first entry
    // might hide.
    EXPECT_EQ(s1.Part2.Kubun[0] + s1.Part2.Jikou[25] + s1.Part2.HenkouRiyuu[9], "区分一事項二十六理由十");
    EXPECT_EQ(s1.Part3.Jikou[0] + s1.Part3.SoudanYouhi[24], "相談事項要");
    EXPECT_EQ(s1.Part3.Sonota[14] + s1.Part3.SonotaNew[13], "その他十五新十四");
    // This region has a statement but no stored lines, so both lines belong to the empty page it
    // is given.
    EXPECT_EQ(s1.Lines.size(), 2u);
    // Lines stored as 5, 1, 3 come in counter order, made up to full pages.
    EXPECT_EQ(Arans(*nagoya.ZeiHou3321), (std::vector<std::string>{"一", "三", "五", ""}));
    // Taken from the line whose counter was 1, which sorting has moved to the front. Its other
    // columns must move with it, not just Aran.
    EXPECT_EQ(nagoya.ZeiHou3321->Lines[0]->TuikaKisaiD[23], "最後");
    EXPECT_EQ(nagoya.ZeiHou3321->Part2.Kubun[0], "区分三");

    const CQvZeiHou3322N& s2 = *chiyoda.ZeiHou3322;
    EXPECT_EQ(s2.Part1.Zeimoku, "住民税");
    EXPECT_EQ(s2.Part3.Shinsa[23] + s2.Part3.Sonota[23] + s2.Part3.SonotaNew[0], "審査二十四その他二十四新一");
    EXPECT_EQ(s2.Lines.size(), 2u);
}

// A linked field has a typed value and a flag beside it. With flag 1 the typed value is in force,
// with flag 0 the region's or profile's. The result goes into the DEF field and the typed value is
// left as it was.
TEST(ZeiFormDefaults, LinkedFieldsFollowTheRegionUnlessTyped) {
    FormEnv env;
    env.Read();
    const TIIKIDATA& chiyoda = env.Region("01");
    const CQvZeimuShoushoN& c = *chiyoda.ZeimuShousho;
    EXPECT_EQ(c.IraiMeishouDEF, "手入力の依頼者");  // flag 1
    EXPECT_EQ(c.IraiAddressDEF, "東京都千代田区1-1見本ビル");
    EXPECT_EQ(c.IraiTel1DEF, "03");  // flag 0: the typed 045 does not count
    EXPECT_EQ(c.Zeimoku1_NenbunUmu, 1);
    EXPECT_EQ(c.Zeimoku1_NenbunDEF, "令和 7年分");
    EXPECT_EQ(c.Zeimoku2_NenbunDEF, "自 令和 6年 4月 1日　　　至 令和 7年 3月31日");
    // An item without a usable year or period gets an empty text and 0 in its Umu field; the items
    // above, which have a text, get 1 or their line.
    EXPECT_EQ(c.Zeimoku3_NenbunUmu, 0);
    EXPECT_EQ(c.Zeimoku3_NenbunDEF, "");

    const CQvZeiHouPart1& p = chiyoda.ZeiHou3321->Part1;
    EXPECT_EQ(p.ZeimokuDEF, "固定資産");
    EXPECT_EQ(p.SinkokuNendoGengouDEF + p.SinkokuNendoYYDEF, "507");  // typed, flag 1
    // Three parts joined: 03, 9999 and 8888.
    EXPECT_EQ(p.SyomenTel1DEF + p.SyomenTel2DEF + p.SyomenTel3DEF, "0399998888");
    EXPECT_EQ(p.IraiMeishouDEF, "株式会社見本 代表取締役 見本 一郎");
    EXPECT_EQ(chiyoda.ZeiHou3322->Part1.ZeimokuDEF, "住民税");

    const CQvZeiHouPart1& q = env.Region("03").ZeiHou3321->Part1;
    // The slash keeps the two fields apart in the comparison, so a digit that slipped from one
    // into the other would be noticed.
    EXPECT_EQ(q.SinkokuNendoGengouDEF + "/" + q.SinkokuNendoYYDEF, "5/07");  // from the year
    EXPECT_EQ(q.SyomenTel1DEF, "052");
    EXPECT_EQ(q.IraiMeishouDEF, "株式会社見本");  // no second name line

    EXPECT_EQ(qvtest::MessageOf([&] { env.regions->SetFormDataDEF("09", "SOZ070"); }), "NOT EXIST TIIKI CODE");
    EXPECT_EQ(qvtest::MessageOf([&] { env.regions->SetFormDataDEF("01", "SOZ060"); }), "NOT EXIST FORMID");
}

TEST(ZeiFormDefaults, ClientNameByBusinessKindVersionAndWidth) {
    FormEnv env;
    env.Read();
    TIIKIDATA& row = env.Region("01");
    CQvZeimuShoushoN& c = *row.ZeimuShousho;
    // With the flag at 1 the typed name would win and none of the cases below would have any
    // effect on the certificate.
    c.IraiMeishouFlag = 0;
    KANYOSAKIDATA& profile = *env.data.GetKanyosaki()->GetKanyosakiData();
    const std::string a53(53, 'a');
    struct Case {
        int32_t hojinKojin, version;
        std::string simei1, title, simei2;
        std::string certificate, statement;
    };
    // Each case departs from the first in one respect. Only business kind 1 with a title joins
    // first line, title and second line with spaces; otherwise the first line stands alone.
    // Version 0 cuts down the certificate's name but not the statement's, hence the two expected
    // texts. In the last case 53 + 1 + 4 + 1 + 46 is 105 bytes, and the two-byte character would
    // make 107, so it is dropped whole.
    const Case cases[] = {
        {1, 3, "甲", "代表", "乙", "甲 代表 乙", "甲 代表 乙"},
        {1, 1, "", "代表", "乙", "", ""},       // the first line empty: nothing
        {1, 0, "甲", "代表", "乙", "甲", "甲 代表 乙"},  // version 0: the first line
        {2, 3, "甲", "代表", "乙", "甲", "甲"},  // an individual
        {1, 3, "甲", "", "乙", "甲", "甲"},      // no title
        // 53 + 1 + 4 + 1 + 47 = 106 bytes stay whole; one more byte would
        // split the last character, which then goes.
        {1, 3, a53, "代表", std::string(47, 'b'), a53 + " 代表 " + std::string(47, 'b'),
         a53 + " 代表 " + std::string(47, 'b')},
        {1, 3, a53, "代表", std::string(46, 'b') + "乙", a53 + " 代表 " + std::string(46, 'b'),
         a53 + " 代表 " + std::string(46, 'b')},
    };
    for (const Case& k : cases) {
        profile.HojinKojinKubun = k.hojinKojin;
        c.YousikiVersion = k.version;
        row.Sinkokusho.CmENEA_Simei1 = k.simei1;
        row.Sinkokusho.DaiYakusyoku = k.title;
        row.Sinkokusho.CmENEA_Simei2 = k.simei2;
        // Changing the region or the profile does not update the forms by itself; each form has to
        // be derived again before its field is looked at.
        env.regions->SetFormDataDEF("01", "SOZ070");
        env.regions->SetFormDataDEF("01", "SOZ050");
        EXPECT_EQ(c.IraiMeishouDEF, k.certificate) << k.simei1 << k.simei2;
        EXPECT_EQ(row.ZeiHou3321->Part1.IraiMeishouDEF, k.statement) << k.simei1 << k.simei2;
    }
    // Only version 2 links the first tax item; version 1 leaves the lines.
    c.Zeimokumei1Flag = 0;
    c.Zeimoku1_NenbunDEF = "前の値";
    c.YousikiVersion = 2;
    env.regions->SetFormDataDEF("01", "SOZ070");
    EXPECT_EQ(c.Zeimokumei1DEF, "固定資産");
    // Emptied so that the value from the version 2 run cannot pass for one derived under version
    // 1.
    c.Zeimokumei1DEF = "";
    c.YousikiVersion = 1;
    env.regions->SetFormDataDEF("01", "SOZ070");
    EXPECT_EQ(c.Zeimokumei1DEF, "");
    // Set before both runs, so it shows that neither version 2 nor version 1 touches the version 3
    // line texts.
    EXPECT_EQ(c.Zeimoku1_NenbunDEF, "前の値");
}

// The first argument chooses the form of the text: 0 a period, 1 a single year, 2 the typed text
// in the last argument, and 3 nothing. The arguments between are era, year, month and day of the
// start, then of the end.
TEST(ZeiFormDefaults, TaxItemLineTexts) {
    FormEnv env;
    const CQVTiiki& t = *env.regions;
    EXPECT_EQ(t.GetNenbunString(0, "5", "1", "4", "1", "5", "2", "3", "31", ""),
              "自 令和 1年 4月 1日　　　至 令和 2年 3月31日");
    // One missing part, here the last day, empties the whole text; no half period is shown.
    EXPECT_EQ(t.GetNenbunString(0, "5", "1", "4", "1", "5", "2", "3", "", ""), "");
    // Era 4 is 平成 and 5 is 令和. Numbers are set two wide, so 1 gets a space in front and 31 does
    // not.
    EXPECT_EQ(t.GetNenbunString(1, "4", "31", "", "", "", "", "", "", ""), "平成31年分");
    EXPECT_EQ(t.GetNenbunString(1, "", "31", "", "", "", "", "", "", ""), "");
    EXPECT_EQ(t.GetNenbunString(2, "", "", "", "", "", "", "", "", "令和6年分以降"), "令和6年分以降");
    EXPECT_EQ(t.GetNenbunString(3, "5", "1", "4", "1", "5", "2", "3", "31", "x"), "");
}

TEST(ZeiFormWrite, RowsOfOneRegionAreReplacedAndReadBackTheOthersStay) {
    FormEnv env;
    env.Read();
    CQVDB& db = *env.db;
    CQvZeiHou3321N& nagoya = *env.Region("03").ZeiHou3321;
    db.StartTransaction();
    // Removes the stored rows only. The object keeps its contents, which is why it can be written
    // again below.
    nagoya.Delete("00000003");
    EXPECT_EQ(env.Rows("QvZeiHou33211N", "00000003"), 0);
    EXPECT_EQ(env.Rows("QvZeiHou33212N", "00000003"), 0);
    EXPECT_EQ(env.Rows("QvZeiHou33214N", "00000003"), 0);
    // Other regions of the key, and the other data key, keep theirs.
    EXPECT_EQ(env.Rows("QvZeiHou33211N", "00000001"), 1);
    EXPECT_EQ(env.Rows("QvZeiHou33212N", "00000001"), 1);
    EXPECT_EQ(env.Rows("QvZeiHou33221N", "00000001"), 1);
    nagoya.Part1.JigyoFromGengou = "5";
    nagoya.Part1.JigyoFromYY = "06";
    nagoya.Part1.JigyoFromMM = "04";
    nagoya.Part1.JigyoFromDD = "01";
    nagoya.Write("03", "00000003", nullptr);
    db.Commit();
    // Three lines were stored, but reading made them up to two full pages, and the filler line is
    // written as well.
    EXPECT_EQ(env.Rows("QvZeiHou33214N", "00000003"), 4);

    CQvZeiHou3321N back;
    back.SetDB(&db);
    // The statement's own Read fetches parts 2 and 3 and the lines. Part 1 has to be read from a
    // row that the caller selects, so without these two steps it would stay at its defaults.
    auto rs = zeiform::SelectRegion(db, "QvZeiHou33211N", "00000003");
    back.Part1.Read(rs.get());
    back.Read("03", "00000003", nullptr);
    EXPECT_EQ(Arans(back), (std::vector<std::string>{"一", "三", "五", ""}));
    EXPECT_EQ(back.Part1.CmENEA_SyomenTel1, "052");
    EXPECT_EQ(back.Part1.JigyoFromGengou + back.Part1.JigyoFromYY + back.Part1.JigyoFromMM, "50604");
    EXPECT_EQ(back.Part1.JigyoToGengou, "");  // empty texts leave the date null
    // Lines are numbered again from 0.
    auto lines = zeiform::SelectRegion(db, "QvZeiHou33214N", "00000003", "ORDER BY DataCounter");
    std::vector<std::string> numbered;
    for (; !lines->IsEOF(); lines->MoveNext())
        numbered.push_back(std::to_string(db.GetColumnLong(lines.get(), "DataCounter")) +
                           db.GetColumnString(lines.get(), "Aran"));
    // The stored counters were 1, 3 and 5. The last entry is a bare "3" because the filler line
    // has no text.
    EXPECT_EQ(numbered, (std::vector<std::string>{"0一", "1三", "2五", "3"}));

    // Opened on data key 2, whose region 01 has the same internal code as the one under key 1. Its
    // text shows that neither the delete nor the write crosses the key.
    FormEnv other(2);
    other.Read();
    EXPECT_EQ(other.Region("01").ZeiHou3321->Part2.Kubun[0], "別データ");
}

TEST(ZeiFormWrite, CertificateStoresTheClientTelephoneInForce) {
    FormEnv env;
    env.Read();
    CQVDB& db = *env.db;
    CQvZeimuShoushoN& c = *env.Region("01").ZeimuShousho;
    db.StartTransaction();
    c.Delete("00000001");
    EXPECT_EQ(env.Rows("QvZeimuShoushoN", "00000001"), 0);
    // A certificate's own Delete works on one internal code, so a row belonging to no region stays
    // here, while writing the whole set of regions removes it.
    EXPECT_EQ(env.Rows("QvZeimuShoushoN", "00000099"), 1);
    c.Write("01", "00000001");
    db.Commit();
    CQvZeimuShoushoN back;
    back.SetDB(&db);
    back.Read("01", "00000001");
    // The typed number was 045. Writing stores the DEF value in the typed column, so after a round
    // trip the typed number is gone and the region's stands there.
    EXPECT_EQ(back.CmENEA_IraiTel1, "03");  // the region's, in force with flag 0
    EXPECT_EQ(back.IraiTel1Flag, 0);
    EXPECT_EQ(back.CmENEA_IraiMeishou, "手入力の依頼者");
    EXPECT_EQ(back.TeisyutuYY, "06");
    EXPECT_EQ(back.ZeimuYMDGengou + back.ZeimuYMDYY + back.ZeimuYMDMM + back.ZeimuYMDDD, "5060507");
    EXPECT_EQ(back.Zeimoku2_NenbunToMM + back.Zeimoku2_NenbunToDD, "0331");
    EXPECT_EQ(back.JuryouJiko[1], "調査の立会い");
    EXPECT_EQ(back.ZeiNen[0].ZeimokuFlag, 1);
    // A region without a row leaves the certificate at its defaults.
    CQvZeimuShoushoN none;
    none.SetDB(&db);
    none.Read("02", "00000002");
    // Defaults are not all empty or zero: the first tick is set and the year lines start with an
    // era. A read that finds no row must not wipe them.
    EXPECT_EQ(none.GaitouZeimoku1, 1);
    EXPECT_EQ(none.ZeiNen[2].JigyoToGengou, "4");
}

TEST(ZeiFormWrite, ParagraphTwoStatementAndAPartAloneReplaceOnlyTheirRows) {
    FormEnv env;
    env.Read();
    CQVDB& db = *env.db;
    CQvZeiHou3322N& chiyoda = *env.Region("01").ZeiHou3322;
    db.StartTransaction();
    chiyoda.Delete("00000001");
    for (const char* table : {"QvZeiHou33221N", "QvZeiHou33222N", "QvZeiHou33223N", "QvZeiHou33224N"})
        EXPECT_EQ(env.Rows(table, "00000001"), 0) << table;
    EXPECT_EQ(env.Rows("QvZeiHou33211N", "00000001"), 1) << "the paragraph-1 statement keeps its rows";
    chiyoda.Part3.Shinsa[0] = "審査一改";
    chiyoda.AddPaper();
    chiyoda.Write("01", "00000001", nullptr);
    // A part written alone replaces its own row and nothing else.
    chiyoda.Part2.Kubun[0] = "区分改";
    // Written a second time without a Delete before it. The count of 1 below shows that the part
    // removes its old row itself.
    chiyoda.Part2.Write("01", "00000001", nullptr);
    db.Commit();
    EXPECT_EQ(env.Rows("QvZeiHou33222N", "00000001"), 1);
    EXPECT_EQ(env.Rows("QvZeiHou33224N", "00000001"), 4);

    env.Read();
    const CQvZeiHou3322N& back = *env.Region("01").ZeiHou3322;
    EXPECT_EQ(back.Part1.Zeimoku, "住民税");
    EXPECT_EQ(back.Part2.Kubun[0], "区分改");
    // The changed first entry and the untouched last one together show that the whole row was
    // written again.
    EXPECT_EQ(back.Part3.Shinsa[0] + back.Part3.Shinsa[23], "審査一改審査二十四");
    EXPECT_EQ(back.Lines.size(), 4u);
}

// Pages and copies of a statement of either paragraph.
template <class S>
void ExpectPagesAndCopies() {
    struct Case {
        int lines, page;
        std::vector<std::string> left;  // Aran of the lines left, or the error
    };
    const Case cases[] = {
        {2, 0, {"0", "1"}},
        {2, 1, {"PAGEINDEX ERROR"}},
        {6, 1, {"0", "1", "4", "5"}},
        {3, 0, {"2", ""}},  // grown to four first
        {4, -1, {"PAGEINDEX ERROR"}},
    };
    for (const Case& k : cases) {
        S s;
        // A new statement already has one page, which would upset the line counts of the cases.
        s.Lines.clear();
        for (int i = 0; i < k.lines; ++i) {
            // Takes the line class from the vector's own pointer type, so the same code serves
            // both statements.
            s.Lines.push_back(std::make_unique<typename decltype(s.Lines)::value_type::element_type>());
            s.Lines.back()->Aran = std::to_string(i);
        }
        std::vector<std::string> left;
        const std::string error = qvtest::MessageOf([&] { s.DeletePaper(k.page); });
        if (error != "(nothing raised)") {
            left.push_back(error);
        } else {
            for (const auto& line : s.Lines) left.push_back(line->Aran);
        }
        EXPECT_EQ(left, k.left) << k.lines << " lines, page " << k.page;
    }

    S source, target;
    source.AddPaper();
    source.AddPaper();
    source.Lines[5]->Aran = "六";
    source.Part1.Zeimoku = "法人税";
    source.Part3.Sonota[0] = "その他";
    target.AddPaper();
    target.AddPaper();
    // Target now has eight lines and source six, so the assignment has to drop lines and not just
    // overwrite them.
    target.AddPaper();
    CQVDB db("DORVI", "Qv72");
    target.SetDB(&db);
    target = source;
    EXPECT_EQ(target.Lines.size(), 6u) << "exactly the source's lines";
    EXPECT_EQ(target.Lines[5]->Aran, "六");
    EXPECT_EQ(target.Part1.Zeimoku + target.Part3.Sonota[0], "法人税その他");
    // The statement keeps its own database pointer, but each part is copied with the pointer it
    // had in the source, which was never given a database.
    EXPECT_EQ(target.pDB, &db);  // its own stays
    EXPECT_EQ(target.Part1.pDB, nullptr) << "the parts take the source's";
    source.Lines[5]->Aran = "changed";
    EXPECT_EQ(target.Lines[5]->Aran, "六") << "lines are copies";
}

TEST(ZeiFormPages, PagesAreAddedAndRemovedTwoLinesAtATime) {
    ExpectPagesAndCopies<CQvZeiHou3321N>();
    ExpectPagesAndCopies<CQvZeiHou3322N>();
}

// Version clearing of part 3 of either paragraph: version 2 empties the new
// "other" lines, version 3 the old ones from 15 on; the paragraph's own
// entries stay.
template <class S>
void ExpectVersionClearing(const std::function<std::string&(S&)>& ownEntry) {
    struct Case {
        int32_t version;
        std::string left;  // Sonota[13], Sonota[14], SonotaNew[0], SonotaNew[13], own entry
    };
    // Version 2 keeps both old lines, loses both new ones and keeps the own entry: "xx" + "z".
    // Version 3 loses only Sonota[14], leaving "x" + "yy" + "z". Versions 0 and 1 clear nothing.
    for (const Case& c : {Case{2, "xxz"}, Case{3, "xyyz"}, Case{0, "xxyyz"}, Case{1, "xxyyz"}}) {
        S s;
        s.Part3.Sonota.fill("x");
        s.Part3.SonotaNew.fill("y");
        ownEntry(s) = "z";
        // The version stands in part 1 but decides what is cleared in part 3, so it must be set
        // before the call.
        s.Part1.YousikiVersion = c.version;
        s.ClearVersionData();
        EXPECT_EQ(s.Part3.Sonota[13] + s.Part3.Sonota[14] + s.Part3.SonotaNew[0] + s.Part3.SonotaNew[13] + ownEntry(s),
                  c.left)
            << "version " << c.version;
    }
}

TEST(ZeiFormVersions, ClearingAndCopyingFollowTheFormVersion) {
    // The return type is written out because a lambda would otherwise return a copy of the string,
    // and the helper needs a reference to set the entry.
    ExpectVersionClearing<CQvZeiHou3321N>([](CQvZeiHou3321N& s) -> std::string& { return s.Part3.SoudanYouhi[24]; });
    ExpectVersionClearing<CQvZeiHou3322N>([](CQvZeiHou3322N& s) -> std::string& { return s.Part3.Shinsa[23]; });

    CQvZeimuShoushoN c;
    c.YousikiVersion = 3;
    c.CmENEA_JimusyoRenraku = "連絡先";
    c.Zeimokumei2 = "事業税";
    c.GaitouZeimoku1 = 0;
    c.GaitouZeimoku3 = 1;
    c.Zeimoku1_MeishoInput = "固定資産税";
    c.ClearVersionData();
    EXPECT_EQ(c.CmENEA_JimusyoRenraku + c.Zeimokumei2, "");
    // Puts both ticks in one number: 1 * 10 + 0. Clearing returns them to their defaults, 1 for
    // the first and 0 for the third, and not simply to zero.
    EXPECT_EQ(c.GaitouZeimoku1 * 10 + c.GaitouZeimoku3, 10);
    EXPECT_EQ(c.Zeimoku1_MeishoInput, "固定資産税");
    c.YousikiVersion = 2;
    c.ClearVersionData();
    EXPECT_EQ(c.Zeimoku1_MeishoInput, "");

    // Copies by the versions of both: header, other lines and the version-3
    // block always come over; the year lines only between two version-0
    // certificates, the ticks, periods and tax items only between two of
    // version 1 or more.
    struct Copy {
        int32_t mine, theirs;
        bool yearLines, taxItems;
    };
    for (const Copy& k : {Copy{0, 3, false, false}, Copy{0, 0, true, false}, Copy{2, 3, false, true},
                          Copy{1, 2, false, true}, Copy{3, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(k.mine) + " <- " + std::to_string(k.theirs));
        CQvZeimuShoushoN from;
        from.YousikiVersion = k.theirs;
        from.IraiTel1DEF = "011";
        from.Sonota6 = "その他";
        from.ZeiNen[0].Zeimoku = "法人税";
        from.HjZeimoku = 1;
        from.HjJigyoFromGengou = "5";
        from.Zeimokumei4 = "所得税";
        from.Zeimokumei1DEF = "固定資産";
        from.IninIraisya = "依頼者";
        from.Zeimoku1_NenbunUmu = 1;
        CQvZeimuShoushoN to;
        // Set before the assignment, which compares the target's old version with the source's to
        // choose the blocks to copy and then takes over the source's version as well.
        to.YousikiVersion = k.mine;
        to = from;
        EXPECT_EQ(to.YousikiVersion, k.theirs);
        EXPECT_EQ(to.IraiTel1DEF + to.Sonota6 + to.IninIraisya, "011その他依頼者");
        // A block that does not qualify is left as the target had it, here at the empty defaults
        // of a new certificate.
        EXPECT_EQ(to.ZeiNen[0].Zeimoku, k.yearLines ? "法人税" : "");
        EXPECT_EQ(to.Zeimokumei4 + to.Zeimokumei1DEF + to.HjJigyoFromGengou, k.taxItems ? "所得税固定資産5" : "");
        EXPECT_EQ(to.HjZeimoku, k.taxItems ? 1 : 0);
        EXPECT_EQ(to.Zeimoku1_NenbunUmu, 0) << "derived, never copied";
    }

    CQvZeimuShoushoN_ZeiNen line;
    line.Zeimoku = "法人税";
    line.NendoFlag = 1;
    line.Clear();
    // Clear empties the era fields too, although the year lines of a new certificate start with an
    // era filled in.
    EXPECT_EQ(line.Zeimoku + line.JigyoFromGengou + line.JigyoToGengou, "");
    EXPECT_EQ(line.NendoFlag, 0);
}
