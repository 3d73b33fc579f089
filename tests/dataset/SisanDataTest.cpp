// The fixed-asset record's table description, move rows and fixed-width text.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DatasetTestUtil.h"
#include "dataset/SisanData.h"
#include "dataset/SourceTables.h"

TEST(SisanData, TableHasEveryColumnOnceAndTheSourceListKnowsIt) {
    const DbTableDef* table = QvFindSourceTable("QvSisan");
    ASSERT_NE(table, nullptr);
    // The columns the reader reads, DataCounter and Y7DataKey.
    EXPECT_EQ(table->columns.size(), 312u);
    // The second half of each insert is false for a name already in the set, so a column listed
    // twice fails under its own name.
    std::set<std::string> names;
    for (const auto& c : table->columns) EXPECT_TRUE(names.insert(c.name).second) << c.name;
    struct Expect {
        const char* column;
        DbType type;
        int width;
    };
    // The samples cover text, byte, integer and date columns. Only text columns carry a width; the
    // others are expected to have 0.
    const Expect expected[] = {
        {"SisanNaibuCode", DbType::Text, 13},         {"SisanMeishou", DbType::Text, 51},
        {"SyutokuNengappiGengou", DbType::Byte, 0},   {"TaiyouNennsuu", DbType::Int32, 0},
        {"KeikaLeaseTo", DbType::Date, 0},            {"TiikiNaibuCodeZenkai", DbType::Text, 9},
        {"JyokyosaimuBikou2", DbType::Text, 31},      {"IdouNengappi12", DbType::Date, 0},
        {"IdouTiikiNaibuCode12", DbType::Text, 9},    {"IdouTukiKeijyou", DbType::Byte, 0},
        {"SyutokuNengetuMM", DbType::Byte, 0},        {"KazeiHyoujyunBunbo", DbType::Int32, 0},
    };
    for (const Expect& e : expected) {
        const DbColumnDef* c = table->FindColumn(e.column);
        ASSERT_NE(c, nullptr) << e.column;
        EXPECT_EQ(c->type, e.type) << e.column;
        EXPECT_EQ(c->width, e.width) << e.column;
    }
    // Results of the calculator have no column.
    EXPECT_EQ(table->FindColumn("ToukiShoukyakugaku"), nullptr);
    EXPECT_EQ(table->FindColumn("JyokyosaimuHanbaikanrihiBunsi"), nullptr);
}

// Reading a move row through the brackets must not allocate, and even index 99 answers with a
// blank row. Only Edit takes memory, and it throws for an index it cannot hold, such as 12.
TEST(SisanData, MoveRowsTakeMemoryOnlyOnceChangedAndCopyDeep) {
    SISANDATA a;
    EXPECT_TRUE(a.Idou.IsEmpty());
    EXPECT_EQ(a.Idou[3].IdouInputFlag, 0);
    EXPECT_TRUE(a.Idou.IsEmpty());
    EXPECT_EQ(a.Idou[99].IdouHonsitenData, nullptr);

    a.Idou.Edit(3).IdouInputFlag = 1;
    a.Idou.Edit(3).IdouTiikiCode = "01";
    // The copy is made after Edit has filled row 3, so both records start with the same contents.
    // Changing the copy must then leave the region code of the first at "01".
    SISANDATA b = a;
    b.Idou.Edit(3).IdouTiikiCode = "02";
    EXPECT_EQ(a.Idou[3].IdouTiikiCode, "01");
    EXPECT_EQ(b.Idou[3].IdouTiikiCode, "02");
    EXPECT_EQ(b.Idou[3].IdouInputFlag, 1);
    EXPECT_EQ(qvtest::MessageOf([&] { a.Idou.Edit(12); }), "INDEX ERROR[ ARRAY SIZE OVER ]");
}

TEST(QVText, HoldsTextLikeAStringAndStopsAtANul) {
    CQVText t;
    EXPECT_TRUE(t.empty());
    EXPECT_STREQ(t.c_str(), "");
    t = "資産A";
    CQVText copy = t;
    CQVText moved = std::move(copy);
    EXPECT_EQ(moved, "資産A");
    EXPECT_EQ(moved.size(), std::string("資産A").size());
    // The view points into the very text being replaced, so the assignment must take the bytes
    // before it releases the old storage. Three bytes are one kanji in UTF-8.
    moved = moved.view().substr(0, 3);  // from its own text
    EXPECT_EQ(moved, "資");
    moved = std::string("ab\0cd", 5);
    EXPECT_EQ(moved, "ab");
    moved = "";
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(std::string("x") + t, "x資産A");
}

// Each length is on one side of the six bytes kept in the field itself.
TEST(QVText, EveryLengthKeepsItsBytesAndSurvivesCopiesOfEitherForm) {
    // In UTF-8 these are 1, 6, 7, 6, 7 and 300 bytes long, which puts 6 and 7 right at the border
    // between the two forms.
    for (const std::string& text : std::vector<std::string>{"a", "abcdef", "abcdefg", "資産", "資産A", std::string(300, 'x')}) {
        CQVText t = text;
        ASSERT_EQ(t.size(), text.size()) << text;
        EXPECT_EQ(t.view(), text);
        EXPECT_EQ(std::strlen(t.c_str()), text.size()) << text;
        CQVText copy = t;
        CQVText assigned;
        assigned = copy;
        t = "other text than before";  // the copies keep what they had
        copy = copy;
        EXPECT_EQ(copy, text);
        EXPECT_EQ(assigned, text);
        // "abcdefg" shrinks from 7 bytes to 6 here and so changes form while it is its own source;
        // "a" becomes empty.
        assigned = assigned.view().substr(1);  // from its own text, in either form
        EXPECT_EQ(assigned, text.substr(1));
        assigned.clear();
        EXPECT_TRUE(assigned.empty());
        EXPECT_STREQ(assigned.c_str(), "");
    }
}

// Records are copied on several threads: a shared text is freed exactly once.
TEST(QVText, CopiesOfOneTextOnSeveralThreads) {
    // Forty bytes do not fit in the field, so the copies depend on storage outside it.
    const CQVText shared = std::string(40, 'y');
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            std::vector<CQVText> copies;
            for (int i = 0; i < 2000; ++i) copies.push_back(shared);
            // Each round makes a temporary from the element and assigns it back, so references are
            // taken and dropped while other threads do the same.
            for (CQVText& c : copies) c = CQVText(c);
        });
    // The threads hold a reference to the local text, so they must end before it is checked and
    // destroyed.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(shared, std::string(40, 'y'));
}
