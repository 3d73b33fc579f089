// The difference lists of basic information: rows per builder, write-back, comparison rule and display forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataset/difflist/QvListItemControl.h"
#include "platform/settings/HultMaskMode.h"

namespace {

using Builder = void (CQvListItemControl::*)();
using Rows = std::vector<std::string>;

// Every field filled, the partner's and the depreciation data's values all different.
KIHONJOUHOUDATA Sample(bool partner, int32_t kind) {
    // Text values start with p for the partner and d for the depreciation data, so an expected row
    // shows at a glance which record each side came from.
    const std::string s = partner ? "p" : "d";
    const auto n = [&](const char* p, const char* d) { return std::string(partner ? p : d); };
    KIHONJOUHOUDATA r;
    // The groups are filled by position, so inserting or reordering a member of the structure
    // shifts these values into other fields, often without a compile error. The kind is passed in
    // and is the one value here that both records may share.
    r.Head = {n("P01", "D01"), n("アア", "イイ"), s + "名", kind, n("111", "222"), n("1111", "2222"),
              n("ウウ", "エエ"), s + "住所", n("01", "02"), n("1111", "2222"), n("1111", "2222"), s + "@x"};
    // The 1 before the month is its flag, which marks the month as present. It is the same for
    // both records, so only the months, 3 and 12, differ.
    r.Houjin = {n("1111111111111", "2222222222222"), s + "事業", 1, partner ? 3 : 12, s + "H", n("オオ", "カカ"),
                s + "代", s + "役", n("333", "444"), n("3333", "4444"), s + "DF", s + "代住",
                n("03", "04"), n("3333", "4444"), n("3333", "4444")};
    r.Kojin = {n("111111111111", "222222222222"), s + "職", s + "K", n("キキ", "クク"), s + "屋",
               n("555", "666"), n("5555", "6666"), n("ケケ", "ココ"), s + "所", n("05", "06"),
               n("5555", "6666"), n("5555", "6666")};
    return r;
}

// The order is target label, target value, source label, source value, kind. Kind 2 marks a group
// heading and 0 an item; a title row has 1, except in the export to the shared information, where
// it has 0.
std::string RowText(const CQvListItem& i) {
    return i.TargetLabel + "|" + i.TargetValue + "|" + i.SourceLabel + "|" + i.SourceValue + "|" +
           std::to_string(i.Kind);
}

Rows RowsOf(const CQvListItemControl& c) {
    Rows out;
    for (const auto& item : c.GetItemArray()) out.push_back(RowText(*item));
    return out;
}

// partner and own are the two records compared. Exports write into partner, so a test that runs a
// second builder usually calls Use first to get differing records again.
class DiffListTest : public ::testing::Test {
protected:
    // The mask mode is set through a free function and outlives the fixture, so it is put back to
    // 1 for tests that follow one which switched it to 0.
    void TearDown() override { HultBWSetViewMaskMode(1); }

    // The partner is always handed over as the compare data and own as the basic data, whichever
    // way the builder copies. The control keeps working on the fixture's own records, so its
    // changes can be checked on them after the run.
    Rows Run(Builder b) {
        control.SetCompareData(&partner);
        control.SetBasicData(&own);
        (control.*b)();
        return RowsOf(control);
    }
    // The records are assigned in place, so their addresses stay the same. The control's list is
    // not touched, which matters for the builder that appends.
    void Use(int32_t partnerKind, int32_t ownKind) {
        partner = Sample(true, partnerKind);
        own = Sample(false, ownKind);
    }

    KIHONJOUHOUDATA partner = Sample(true, 0);
    KIHONJOUHOUDATA own = Sample(false, 0);
    // One control serves all the runs of a test, so rows left from an earlier run would show up in
    // a later one.
    CQvListItemControl control;
};

// In an export the partner is the target and stands on the left, and the depreciation data is the
// source on the right.
const Rows kE4Basic = {
    "データ管理のベルモ||zudaride||1",
    "基本情報||||2",
    "事業者コード|P01|事業者コード|D01|0",
    "事業者名フリガナ|アア|事業者名ふりがな|イイ|0",
    "事業者名|p名|事業者名|d名|0",
    "郵便番号|111-1111|郵便番号|222-2222|0",
    "所在地フリガナ|ウウ|住所ふりがな|エエ|0",
    "所在地|p住所|住所|d住所|0",
    "電話番号|01-1111-1111|電話番号|02-2222-2222|0",
};
// The month is shown with two digits, so 3 becomes 03. The sample's reading of the
// representative's address gets no row of its own.
const Rows kE4Corporation = {
    "法人情報||||2",
    "法人番号|1-1111-1111-1111|法人番号|2-2222-2222-2222|0",
    "事業内容|p事業|事業種目|d事業|0",
    "決算月|03|事業年度終了月|12|0",
    "利用者ID(eLTAX)|pH|利用者ID(eLTax)|dH|0",
    "代表者情報||||2",
    "代表者氏名フリガナ|オオ|代表者の氏名ふりがな|カカ|0",
    "代表者氏名|p代|代表者の氏名|d代|0",
    "役職名|p役|代表者役職名|d役|0",
    "代表者郵便番号|333-3333|代表者の郵便番号|444-4444|0",
    "代表者住所|p代住|代表者の住所|d代住|0",
    "代表者電話番号|03-3333-3333|代表者の電話番号|04-4444-4444|0",
};

Rows Join(std::initializer_list<Rows> parts) {
    Rows out;
    for (const Rows& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The second run shows two rules at once: this builder empties its list before it starts, and a
// group heading appears only when at least one item under it differs.
TEST_F(DiffListTest, ExportToBelmoListsEveryDifferingItemOfACorporationAndCopiesItIntoThePartner) {
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE4), Join({kE4Basic, kE4Corporation}));

    // The partner now holds the depreciation data's values: a second run lists nothing.
    EXPECT_EQ(partner.Houjin.KessanTuki, 12);
    EXPECT_EQ(partner.Houjin.DaiAddress, "d代住");
    EXPECT_EQ(partner.Houjin.DaiAddressFuri, "");  // the old reading went with the old address
    EXPECT_EQ(partner.Kojin.Yago, "p屋");          // the individual groups did not run
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE4), Rows{"データ管理のベルモ||zudaride||1"});
}

TEST_F(DiffListTest, ExportToBelmoOfAnIndividualAndTheMailAddressOfE7) {
    const Rows individual = {
        "個人情報||||2",
        "職業|p職|事業種目|d職|0",
        "利用者ID(eLTAX)|pK|利用者ID(eLTax)|dK|0",
        "事業所情報||||2",
        "屋号・雅号フリガナ|キキ|屋号ふりがな|クク|0",
        "屋号・雅号|p屋|屋号|d屋|0",
        "郵便番号|555-5555|郵便番号|666-6666|0",
        "所在地フリガナ|ケケ|住所ふりがな|ココ|0",
        "所在地|p所|住所|d所|0",
        "電話番号|05-5555-5555|電話番号|06-6666-6666|0",
    };
    Use(1, 1);
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE4), Join({kE4Basic, individual}));

    // The first run copied the depreciation values into the partner, so fresh records are needed
    // before the other builder can list anything.
    Use(1, 1);
    Rows e7 = Join({kE4Basic, {"メールアドレス|p@x|メールアドレス|d@x|0"}, individual});
    // E7 writes these two labels with the half-width middle dot and E4 with the full-width one.
    // The individual group has ten rows, so counting back 6 and 5 from the end reaches its fifth
    // and sixth, the trade name's reading and the trade name.
    e7[e7.size() - 6] = "屋号･雅号フリガナ|キキ|屋号ふりがな|クク|0";
    e7[e7.size() - 5] = "屋号･雅号|p屋|屋号|d屋|0";
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE7), e7);
    EXPECT_EQ(partner.Head.MailAddress, "d@x");

    // A corporation's partner gets no mail item.
    Use(0, 0);
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE7), Join({kE4Basic, kE4Corporation}));
}

// The kind item copies the source's kind into the partner before the groups are chosen. A partner
// of kind 1 therefore becomes 0 and gets the corporation's rows, although it began as an
// individual.
TEST_F(DiffListTest, ExportToBelmoChoosesItsGroupsByThePartnersKindOnceTheKindItemHasRun) {
    Use(1, 0);
    Rows expected = Join({kE4Basic, kE4Corporation});
    // Position 5 lies after the title, the heading, the code, the reading and the name, so the
    // kind row comes just before the postal code.
    expected.insert(expected.begin() + 5, "法人個人区分|個人|法人個人区分|法人|0");
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE4), expected);
    EXPECT_EQ(partner.Head.HoujinKojinKubun, 0);

    // Kind 2 shows as a corporation, equal to kind 0, and selects neither kind's groups.
    Use(2, 0);
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE4), kE4Basic);
    // The kinds are compared by their display text. Since 2 and 0 both read as a corporation,
    // there is no row and no copy, and the 2 stays.
    EXPECT_EQ(partner.Head.HoujinKojinKubun, 2);
}

// This export has no heading rows. The first seven rows, from the title to the telephone number,
// apply to both kinds, and the tests below cut the list there.
const Rows kER4Corporation = {
    "共通基本情報||減価償却||0",
    "共通基本情報コード|P01|事業者コード|D01|0",
    "共通基本情報フリガナ名|アア|氏名ﾌﾘｶﾞﾅ|イイ|0",
    "共通基本情報郵便番号|111-1111|郵便番号|222-2222|0",
    "共通基本情報住所１行目|p住所|住所(上段)|d住所|0",
    "共通基本情報住所１フリガナ名|ウウ|住所ふりがな(上段)|エエ|0",
    "共通基本情報電話番号|01-1111-1111|電話番号(住所)|02-2222-2222|0",
    "事業内容|p事業|事業種目|d事業|0",
    "代表者氏名|p代|代表者の氏名|d代|0",
    "代表者フリガナ名|オオ|代表者の氏名ﾌﾘｶﾞﾅ|カカ|0",
    "代表者肩書名|p役|代表者役職名|d役|0",
    "代表者郵便番号|333-3333|代表者の郵便番号|444-4444|0",
    "代表者住所１行目|p代住|代表者の住所|d代住|0",
    "代表者電話番号|03-3333-3333|代表者の電話番号|04-4444-4444|0",
    "利用者ID(事業者用)|pH|地方税利用者ID|dH|0",
};

TEST_F(DiffListTest, ExportToSharedInfoListsNoNameAndAppendsToTheList) {
    EXPECT_EQ(Run(&CQvListItemControl::SetListItemArrayER4), kER4Corporation);
    EXPECT_EQ(partner.Head.Name, "p名");  // never compared, never copied
    EXPECT_EQ(partner.Houjin.UserIdHoujin, "dH");

    // The list is not emptied: a second run on fresh records lists everything again.
    Use(0, 0);
    // The control is the one used above, so the first run's rows are still in front. This entry
    // point yields the same rows as SetListItemArrayER4.
    EXPECT_EQ(Run(&CQvListItemControl::MakeSabunListToKyoutuu), Join({kER4Corporation, kER4Corporation}));
}

TEST_F(DiffListTest, ExportToSharedInfoPicksItemsByTheDepreciationKind) {
    Use(1, 1);
    // For an individual the business row still takes its values from the corporation group: it
    // shows the sample's 事業 texts and not the occupation 職 of the individual group. The user ID
    // does come from the individual group.
    EXPECT_EQ(Run(&CQvListItemControl::SetListItemArrayER4),
              Join({Rows(kER4Corporation.begin(), kER4Corporation.begin() + 7),
                    {"屋号|p屋|屋号|d屋|0", "屋号フリガナ名|キキ|屋号ふりがな|クク|0", "事業内容|p事業|事業種目|d事業|0",
                     "利用者ID(事業者用)|pK|地方税利用者ID|dK|0"}}));

    // An individual partner against a corporation: the letters differ and the partner takes kind 0.
    Use(1, 0);
    // This builder appends, so the rows of the individual's run have to be removed before the next
    // comparison.
    control.ClearItemArray();
    Rows expected = kER4Corporation;
    expected.insert(expected.begin() + 1, "法人個人区分|K|事業者法人個人区分|H|0");
    EXPECT_EQ(Run(&CQvListItemControl::SetListItemArrayER4), expected);
    EXPECT_EQ(partner.Head.HoujinKojinKubun, 0);
}

// In an import the sides swap: the depreciation data is the target on the left and the partner the
// source on the right. Only the partner's reading is turned into hiragana, so ウウ appears as うう
// while the target's エエ stays katakana.
const Rows kImportAddress = {
    "住所||||2",
    "郵便番号|222-2222|郵便番号|111-1111|0",
    "住所ふりがな(上段)|エエ|所在地フリガナ|うう|0",
    "住所(上段)|d住所|所在地|p住所|0",
    "電話番号|02-2222-2222|電話番号|01-1111-1111|0",
};
const Rows kImportBusinessAndRepresentative = {
    "事業種目||||2",
    "事業種目|d事業|事業内容|p事業|0",
    "代表者情報（電子申告付加情報）||||2",
    "代表者の郵便番号|444-4444|代表者郵便番号|333-3333|0",
    "代表者の住所|d代住|代表者所在地|p代住|0",
    "代表者の電話番号|04-4444-4444|代表者電話番号|03-3333-3333|0",
};
// There is no heading here because these rows continue the 氏名 group that the tests open just
// before them.
const Rows kImportRepresentativeName = {
    "代表者の氏名ふりがな|カカ|代表者氏名フリガナ|おお|0",
    "代表者の氏名|d代|代表者氏名|p代|0",
    "代表者役職名|d役|役職名|p役|0",
};

TEST_F(DiffListTest, ImportsFromBelmoListThePartnersNormalizedValuesAndNeverWriteTheDepreciationRecord) {
    // The copy is taken before the run so that the whole record can be compared afterwards. An
    // import only lists the differences and leaves taking them over to others.
    const KIHONJOUHOUDATA before = own;
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayI4),
              Join({{"zudaride||データ管理のベルモ||1"},
                    kImportAddress,
                    {"氏名||||2", "利用者ID(eLTAX)|dH|利用者ID(eLTax)|pH|0", "氏名ふりがな|イイ|事業者名フリガナ|ああ|0",
                     "氏名|d名|事業者名|p名|0"},
                    kImportRepresentativeName,
                    kImportBusinessAndRepresentative}));
    EXPECT_EQ(own, before);

    // The import has normalized the partner's values in place, so the next builder gets fresh
    // records.
    Use(0, 0);
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayI7),
              Join({{"zudaride||データ管理のベルモ||1", "基本情報||||2", "事業者コード|D01|事業者コード|P01|0",
                     "ふりがな|イイ|事業者名フリガナ|ああ|0", "事業者名|d名|事業者名|p名|0",
                     "法人番号|2-2222-2222-2222|法人番号|1-1111-1111-1111|0"},
                    kImportAddress,
                    {"氏名||||2", "利用者ID(eLTAX)|dH|利用者ID(eLTax)|pH|0"},
                    kImportRepresentativeName,
                    kImportBusinessAndRepresentative}));
    EXPECT_EQ(own, before);
}

TEST_F(DiffListTest, ImportsFromBelmoGiveEveryKindButZeroTheIndividualsItems) {
    Use(2, 1);
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayI4),
              Join({{"zudaride||データ管理のベルモ||1"},
                    kImportAddress,
                    {"氏名||||2", "利用者ID(eLTAX)|dK|利用者ID(eLTax)|pK|0", "氏名ふりがな|イイ|事業者名フリガナ|ああ|0",
                     "氏名|d名|事業者名|p名|0", "屋号ふりがな|クク|屋号・雅号フリガナ|きき|0", "屋号|d屋|屋号・雅号|p屋|0",
                     "事業種目||||2", "事業種目|d職|職業|p職|0"}}));

    // I7 lists the kind, and for kind 1 the trade name and the mail address among the basic items.
    Use(1, 0);
    const Rows rows = Run(&CQvListItemControl::_SetListItemArrayI7);
    // The slice skips the title and takes the eight rows of the basic group; the groups after it
    // are not compared here. The trade name and mail rows appear although own is of kind 0, so it
    // is the partner's kind that brings them in.
    const Rows basic(rows.begin() + 1, rows.begin() + 9);
    EXPECT_EQ(basic, (Rows{"基本情報||||2", "事業者コード|D01|事業者コード|P01|0", "ふりがな|イイ|事業者名フリガナ|ああ|0",
                           "事業者名|d名|事業者名|p名|0", "法人個人区分|法人|法人個人区分|個人|0",
                           "屋号ふりがな|クク|屋号･雅号フリガナ|きき|0", "屋号|d屋|屋号･雅号|p屋|0",
                           "メールアドレス|d@x|メールアドレス|p@x|0"}));
    // The kind was listed as different, yet unlike in the exports it is not copied into the
    // target.
    EXPECT_EQ(own.Head.HoujinKojinKubun, 0);
}

// The name is compared here, whereas the export to the shared information leaves it out.
const Rows kR4Common = {
    "氏名|d名|共通基本情報名|p名|0",
    "氏名ふりがな|イイ|共通基本情報フリガナ名|ああ|0",
    "郵便番号|222-2222|共通基本情報郵便番号|111-1111|0",
    "住所|d住所|共通基本情報住所|p住所|0",
    "住所ふりがな|エエ|共通基本情報住所フリガナ名|うう|0",
};
const Rows kR4Representative = {
    "代表者の氏名|d代|代表者氏名|p代|0",
    "代表者の氏名ふりがな|カカ|代表者フリガナ名|おお|0",
    "代表者役職名|d役|代表者肩書名|p役|0",
    "代表者の郵便番号|444-4444|代表者郵便番号|333-3333|0",
    "代表者の住所|d代住|代表者住所１行目|p代住|0",
    "代表者の電話番号|04-4444-4444|代表者電話番号|03-3333-3333|0",
    "利用者ID(eLTAX)|dH|地方税利用者ID|pH|0",
};

TEST_F(DiffListTest, ImportsFromSharedInfo) {
    const KIHONJOUHOUDATA before = own;
    EXPECT_EQ(Run(&CQvListItemControl::SetListItemArrayI7_R4),
              Join({{"減価償却||共通基本情報||1", "事業者コード|D01|共通基本情報コード|P01|0",
                     "法人番号|2-2222-2222-2222|法人番号|1-1111-1111-1111|0"},
                    kR4Common,
                    {"電話番号(住所)|02-2222-2222|共通基本情報電話番号|01-1111-1111|0"},
                    kR4Representative}));
    EXPECT_EQ(own, before);

    Use(0, 0);
    // This variant has no code or number rows, and it lists the trade name even though both
    // records are corporations.
    EXPECT_EQ(Run(&CQvListItemControl::SetListItemArrayI4_R4),
              Join({{"減価償却||共通基本情報||1"},
                    kR4Common,
                    {"電話番号|02-2222-2222|共通基本情報電話番号|01-1111-1111|0", "屋号|d屋|屋号|p屋|0",
                     "屋号ふりがな|クク|屋号フリガナ名|きき|0"},
                    kR4Representative}));
    EXPECT_EQ(own, before);
}

TEST_F(DiffListTest, ImportFromSharedInfoOfAnIndividualMasksTheIndividualNumberInTheViewMaskMode) {
    HultBWSetViewMaskMode(0);
    Use(1, 1);
    const Rows plain = Run(&CQvListItemControl::MakeSabunListFromKyoutuu);
    // The checks below read the third row and the last three, so a shorter list has to end the
    // test here.
    ASSERT_GE(plain.size(), 3u);
    EXPECT_EQ(plain[2], "個人番号|222222222222|個人番号|111111111111|0");
    EXPECT_EQ(Rows(plain.end() - 3, plain.end()),
              (Rows{"屋号|d屋|屋号|p屋|0", "屋号ふりがな|クク|屋号フリガナ名|きき|0",
                    "利用者ID(eLTAX)|dK|地方税利用者ID|pK|0"}));

    // Masked, two different numbers look alike; an empty target still shows the masked source.
    HultBWSetViewMaskMode(1);
    Use(1, 1);
    // The comparison works on the display text. Both numbers turn into the same mask, so their row
    // disappears and the name moves up into its place at index 2.
    EXPECT_EQ(Run(&CQvListItemControl::SetListItemArrayI7_R4)[2], "氏名|d名|共通基本情報名|p名|0");
    Use(1, 1);
    // An empty number is not masked, so it differs from the masked source and the row comes back.
    own.Kojin.KojinBangou.clear();
    EXPECT_EQ(Run(&CQvListItemControl::SetListItemArrayI7_R4)[2], "個人番号||個人番号|****-****-****|0");
}

TEST_F(DiffListTest, AgreeingRecordsGiveTheTitleRowAlone) {
    const struct {
        Builder builder;
        const char* title;
        bool appends;
    } cases[] = {
        {&CQvListItemControl::_SetListItemArrayE4, "データ管理のベルモ||zudaride||1", false},
        {&CQvListItemControl::_SetListItemArrayE7, "データ管理のベルモ||zudaride||1", false},
        {&CQvListItemControl::SetListItemArrayER4, "共通基本情報||減価償却||0", true},
        {&CQvListItemControl::_SetListItemArrayI4, "zudaride||データ管理のベルモ||1", false},
        {&CQvListItemControl::_SetListItemArrayI7, "zudaride||データ管理のベルモ||1", false},
        {&CQvListItemControl::SetListItemArrayI4_R4, "減価償却||共通基本情報||1", false},
        {&CQvListItemControl::SetListItemArrayI7_R4, "減価償却||共通基本情報||1", false},
    };
    // The kinds select different groups, so both are tried to show that no group adds a row or a
    // bare heading when the records agree.
    for (int32_t kind : {0, 1})
        for (const auto& c : cases) {
            own = Sample(false, kind);
            // Readings that neither kana form changes, so that both sides agree once normalized.
            for (std::string* reading : {&own.Head.Furigana, &own.Head.AddressFuri, &own.Houjin.DaiFuri,
                                         &own.Kojin.YagoFurigana, &own.Kojin.JigyousyoAddressFuri})
                *reading = "読";
            partner = own;
            // A new control for each case keeps the rows of the appending builder from running
            // into the next one.
            CQvListItemControl fresh;
            fresh.SetCompareData(&partner);
            fresh.SetBasicData(&own);
            (fresh.*c.builder)();
            (fresh.*c.builder)();  // a second run starts afresh, except where the builder appends
            const Rows expected = c.appends ? Rows{c.title, c.title} : Rows{c.title};
            EXPECT_EQ(RowsOf(fresh), expected) << c.title << " kind " << kind;
        }
}

TEST_F(DiffListTest, ComparisonIgnoresQuotesAndTrailingSpacesAndNeverListsAnEmptySource) {
    // Both records start out identical, so every row listed below comes from one of the changes
    // that follow.
    own = partner = Sample(true, 0);
    own.Head.Code = "P'0\"1 \t";          // the same once cleaned
    own.Head.Address = "p住所\u3000 \u3000";  // full-width spaces mixed with white space
    own.Houjin.DaiSimei = "";             // an empty source never clears the target
    own.Houjin.DaiKatagaki = "\"新\"役 ";  // listed without quotes and trailing space
    own.Houjin.KessanTukiFlag = 0;        // no month on the source: never listed
    // Of the five changes only the job title gives a row, and with it the heading of its group.
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE4),
              (Rows{"データ管理のベルモ||zudaride||1", "代表者情報||||2", "役職名|p役|代表者役職名|新役|0"}));
    EXPECT_EQ(partner.Houjin.DaiSimei, "p代");
    EXPECT_EQ(partner.Houjin.DaiKatagaki, "\"新\"役 ");  // the record's own value is copied
    EXPECT_EQ(partner.Houjin.KessanTuki, 3);
}

// Listing and copying are decided separately for postal codes: a code counts as equal after
// trimming, but the source's raw value is still written whenever it is not empty.
TEST_F(DiffListTest, ExportCopiesPostalCodesWheneverTheSourceHasOneAndTheMonthWithItsFlag) {
    own = partner = Sample(true, 0);
    own.Head.Yuubin2 = "1111 ";           // equal to the target's after trimming: not listed, still copied
    own.Houjin.DaiYuubin1 = "";           // no postal code on the source: target left alone
    own.Houjin.DaiYuubin2 = "";
    partner.Houjin.KessanTukiFlag = 0;    // flag on the source only
    // The partner's month field still holds 3, but without its flag it counts as absent and shows
    // as empty, so the row appears although both months are the same.
    EXPECT_EQ(Run(&CQvListItemControl::_SetListItemArrayE4),
              (Rows{"データ管理のベルモ||zudaride||1", "法人情報||||2", "決算月||事業年度終了月|03|0"}));
    EXPECT_EQ(partner.Head.Yuubin2, "1111 ");
    EXPECT_EQ(partner.Houjin.DaiYuubin1, "333");
    EXPECT_EQ(partner.Houjin.KessanTukiFlag, 1);
    EXPECT_EQ(partner.Houjin.KessanTuki, 3);
}

TEST_F(DiffListTest, NormalizationConvertsKanaAndCutsByCharactersOnExportAndByBytesOnImport) {
    // Each あ takes three bytes in UTF-8, so a size divided by 3 gives the number of characters
    // kept.
    std::string sixty;
    for (int i = 0; i < 60; ++i) sixty += "あ";
    // Export: the depreciation record, katakana, 52 characters for the name.
    own.Head.Name = sixty;
    // A half-width kana and its separate voicing mark merge into one full-width character, and
    // Latin letters become full-width as well.
    own.Head.Furigana = "ｶﾞｷﾞabc";
    Run(&CQvListItemControl::_SetListItemArrayE4);
    EXPECT_EQ(own.Head.Name.size(), 52u * 3);
    EXPECT_EQ(own.Head.Furigana, "ガギａｂｃ");
    EXPECT_EQ(partner.Head.Furigana, "ガギａｂｃ");  // the partner receives the normalized value

    // Import: the partner record, hiragana, 52 bytes (26 double-byte characters) for the name.
    Use(0, 0);
    partner.Head.Name = sixty;
    partner.Head.Furigana = "ｶﾞｷﾞ";
    partner.Head.AddressFuri = "";
    Run(&CQvListItemControl::_SetListItemArrayI4);
    // 52 bytes at two per character leave 26 of the 60 characters, which is half of what the
    // export keeps.
    EXPECT_EQ(partner.Head.Name.size(), 26u * 3);
    EXPECT_EQ(partner.Head.Furigana, "がぎ");
    EXPECT_EQ(partner.Head.AddressFuri, "");

    // Shared info export normalizes the partner; the depreciation record stays as it was.
    Use(0, 0);
    // Both sides start equal, but only the partner is normalized, to ア. That makes them differ,
    // and the copy puts the source's ｱ back.
    own.Head.Furigana = "ｱ";
    partner.Head.Furigana = "ｱ";
    Run(&CQvListItemControl::SetListItemArrayER4);
    EXPECT_EQ(partner.Head.Furigana, "ｱ");  // listed ("ア" against "ｱ") and copied back unchanged
    EXPECT_EQ(own.Head.Furigana, "ｱ");
}

TEST_F(DiffListTest, ABuilderWithoutRecordsRaisesWithItsTrail) {
    CQvListItemControl bare;
    try {
        bare.SetListItemArrayI7_R4();
        // Without this a builder that raised nothing would skip the handler and its checks. FAIL
        // also leaves the test at once.
        FAIL() << "no exception";
    } catch (CQVException& e) {
        ASSERT_EQ(e.GetTrailCount(), 1);
        EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQvListItemControl");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "SetListItemArrayI7_R4()");
    }
    // The builder raised before adding anything, so not even the title row is left in the list.
    EXPECT_EQ(bare.GetItemCount(), 0);
}

TEST(DiffListFormTest, DisplayForms) {
    using C = CQvListItemControl;
    // The parts are padded on the left with spaces to 3 and 4 places, longer ones are not cut, and
    // two empty parts give an empty text instead of a lone hyphen.
    EXPECT_EQ(C::_EditYuubinNo("123", "4567"), "123-4567");
    EXPECT_EQ(C::_EditYuubinNo("", "4567"), "   -4567");
    EXPECT_EQ(C::_EditYuubinNo("12", ""), " 12-    ");
    EXPECT_EQ(C::_EditYuubinNo("1234", "56789"), "1234-56789");
    EXPECT_EQ(C::_EditYuubinNo("", ""), "");

    // An empty area code is dropped together with its hyphen when the middle part is filled, but
    // the hyphen stays when the middle part is empty too. The middle and last parts are padded to
    // 4 places, so 12 becomes two spaces and 12.
    EXPECT_EQ(C::_EditTelNo("03", "1234", "5678"), "03-1234-5678");
    EXPECT_EQ(C::_EditTelNo("", "1234", "5678"), "1234-5678");
    EXPECT_EQ(C::_EditTelNo("03", "", "5678"), "03-    -5678");
    EXPECT_EQ(C::_EditTelNo("03", "12", ""), "03-  12-    ");
    EXPECT_EQ(C::_EditTelNo("", "", "5678"), "-    -5678");
    EXPECT_EQ(C::_EditTelNo("", "", ""), "");

    // The digits are grouped 1, 4, 4 and 4. A short number still gets the hyphen after its third
    // group, so 123456 ends in one.
    EXPECT_EQ(C::_EditHoujinBangou("1234567890123"), "1-2345-6789-0123");
    EXPECT_EQ(C::_EditHoujinBangou("123456"), "1-2345-6-");
    EXPECT_EQ(C::_EditHoujinBangou(""), "");

    // With mode 0 the number is returned without grouping. With mode 1 a fixed mask replaces it,
    // and an empty number stays empty so that a missing one can be told apart.
    HultBWSetViewMaskMode(0);
    EXPECT_EQ(C::_EditKojinBangou("123456789012"), "123456789012");
    HultBWSetViewMaskMode(1);
    EXPECT_EQ(C::_EditKojinBangou("123456789012"), "****-****-****");
    EXPECT_EQ(C::_EditKojinBangou(""), "");

    EXPECT_EQ(C::_GetKubunText(1), "個人");
    EXPECT_EQ(C::_GetKubunText(0), "法人");
    EXPECT_EQ(C::_GetKubunText(2), "法人");

    // true selects katakana and false hiragana. The katakana form also widens digits and the
    // hyphen.
    EXPECT_EQ(C::_ConvertKana("ｱｲ-1", true), "アイ－１");
    EXPECT_EQ(C::_ConvertKana("ｱｲ", false), "あい");
    EXPECT_EQ(C::_ConvertKana("", true), "");
}

}  // namespace
