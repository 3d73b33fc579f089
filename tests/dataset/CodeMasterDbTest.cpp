// Reading and writing the code masters on the fixture database.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "IkkatuTestEnv.h"
#include "platform/ui/ProgressWindow.h"

using qvtest::OpenFixture;

namespace {

// Lists the codes in array order, so that the expected lists below pin down the reading order too.
std::vector<std::string> Codes(CQVCodeData& table) {
    std::vector<std::string> codes;
    for (int i = 0; i < table.GetDataCount(); ++i) codes.push_back(table.GetDataPtrFromIndex(i)->Code);
    return codes;
}

}  // namespace

TEST(CodeMasterDb, ReadsInCounterOrderWithMapsFlagsAndProgress) {
    auto db = OpenFixture(1);
    CQVHonsiten branches;
    branches.SetDB(db.get());
    // This count comes from the database; nothing has been read into memory at this point.
    EXPECT_EQ(branches.GetDataCountDB(), 3);
    platform::RecordingProgressWindow window;
    branches.Read(&window);
    EXPECT_EQ(Codes(branches), (std::vector<std::string>{"0001", "0002", "0003"}));
    // No length was set on the table, so it is taken from the codes that were read.
    EXPECT_EQ(branches.GetCodeLength(), 4);
    EXPECT_EQ(branches.GetDataPtrFromNaibuCD("00000005")->Name, "福岡営業所");
    EXPECT_EQ(branches.GetDataPtr("0002")->PRFlag1, 1);
    EXPECT_EQ(branches.GetDataPtr("0001")->PRFlag16, 1);
    // Three rows are stored but the largest internal code is 00000005. The next number follows
    // that one and does not fill the gaps.
    EXPECT_EQ(branches.AddNaibuCD(), "00000006");
    EXPECT_EQ(window.messages, std::vector<std::string>{"本支店情報を読込んでいます。"});
    // One progress step for each row read.
    EXPECT_EQ(window.stepCount, 3);

    // Impairment groups come in the order the database keeps.
    CQVGensonGroup groups;
    groups.SetDB(db.get());
    // The progress window is optional.
    groups.Read(nullptr);
    EXPECT_EQ(Codes(groups), (std::vector<std::string>{"002", "001"}));
    EXPECT_EQ(groups.GetCodeLength(), 3);
}

// Without rows there is no code to take a length from, so the 5 set beforehand stays. When two
// stored rows share a code, both are kept in the array and a lookup by code gives the later one.
TEST(CodeMasterDb, EmptyTableKeepsItsCodeLengthAndSharedCodesIndexTheLaterRow) {
    auto empty = OpenFixture(4);
    CQVBumon none;
    none.SetDB(empty.get());
    none.SetCodeLength(5);
    EXPECT_EQ(none.GetDataCountDB(), 0);
    none.Read(nullptr);
    EXPECT_EQ(none.GetDataCount(), 0);
    EXPECT_EQ(none.GetCodeLength(), 5);

    auto shared = OpenFixture(2);
    CQVBumon twice;
    twice.SetDB(shared.get());
    twice.Read(nullptr);
    EXPECT_EQ(twice.GetDataCount(), 2);
    EXPECT_EQ(twice.GetDataPtr("01")->Name, "新店舗");
}

// A three-character code lies below this table's minimum of 4, and Read fails as a whole instead
// of skipping the row.
TEST(CodeMasterDb, StoredCodeShorterThanTheTableAllowsFailsTheRead) {
    auto db = OpenFixture(3);
    CQVHonsiten branches;
    branches.SetDB(db.get());
    try {
        branches.Read(nullptr);
        FAIL();
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "CODE LENGTH ERROR([3])<<HIGH[8] LOW[4]>>");
        // The trail runs from the innermost step outwards, so the last item is the call the user
        // of the table made.
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strClassName, "CQVHonsiten");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "Read()");
    }
}

// Takes each kind of table through read, edit, write and a fresh read, to show that memory and
// database agree after an insertion, a renaming and a deletion together.
TEST(CodeMasterDb, EditsWrittenBackReadTheSame) {
    struct Case {
        // A factory and not a finished table, because the check needs a second, empty table that
        // knows nothing of the edits.
        std::function<std::unique_ptr<CQVCodeData>()> make;
        // Row a is renamed and row b deleted; "added" and "renamed" are codes not yet in use.
        std::string a, b, added, renamed, saving;
    };
    const Case cases[] = {
        {[] { return std::make_unique<CQVBumon>(); }, "01", "02", "04", "05", "部門情報を保存しています。"},
        {[] { return std::make_unique<CQVHonsiten>(); }, "0001", "0002", "0004", "0005", "本支店情報を保存しています。"},
        {[] { return std::make_unique<CQVGensonGroup>(); }, "002", "001", "004", "005",
         "減損グループ情報を保存しています。"},
    };
    for (const auto& c : cases) {
        auto db = OpenFixture(1);
        auto table = c.make();
        SCOPED_TRACE(table->GetTableName());
        table->SetDB(db.get());
        table->Read(nullptr);
        // Kept for later, as renaming the row must not change the internal code that identifies
        // it.
        const std::string keptNaibu = table->GetDataPtr(c.a)->NaibuCode;
        table->GetDataPtr(c.a)->PRFlag7 = 1;
        ASSERT_EQ(table->Insert(c.added, "追加"), 1);
        ASSERT_EQ(table->Update(c.a, c.renamed, "改名"), 1);
        ASSERT_EQ(table->Delete(c.b), 1);
        const std::vector<std::string> before = Codes(*table);
        const std::string addedNaibu = table->GetDataPtr(c.added)->NaibuCode;

        platform::RecordingProgressWindow window;
        // Write runs inside a transaction which its caller starts and commits.
        db->StartTransaction();
        table->Write(&window);
        db->Commit();
        EXPECT_EQ(window.messages, std::vector<std::string>{c.saving});
        EXPECT_EQ(window.stepCount, table->GetDataCount());

        auto again = c.make();
        again->SetDB(db.get());
        again->Read(nullptr);
        // Impairment groups come back in the database's own order, which need not be the order in
        // memory, so their list is not compared.
        if (again->GetTableName() != "QvGensonGroup") {
            EXPECT_EQ(Codes(*again), before);
        }
        EXPECT_EQ(again->GetDataPtr(c.renamed)->Name, "改名");
        EXPECT_EQ(again->GetDataPtr(c.renamed)->NaibuCode, keptNaibu);
        EXPECT_EQ(again->GetDataPtr(c.renamed)->PRFlag7, 1);
        EXPECT_EQ(again->GetDataPtr(c.added)->NaibuCode, addedNaibu);
        // A new row must come back with its flags at 0, not with values left over from a
        // neighbouring row.
        for (int n = 1; n <= CODEMASTERDATA::kFlagCount; ++n) EXPECT_EQ(again->GetDataPtr(c.added)->PRFlag(n), 0);
        EXPECT_EQ(again->IsExist(c.b), 0);

        // The carry-forward writes the same rows without any progress text.
        platform::RecordingProgressWindow silent;
        again->CopyData(&silent);
        EXPECT_TRUE(silent.messages.empty());
        // The rows were already stored by Write. Had CopyData added to them instead of replacing
        // them, the database would now hold twice as many as memory.
        EXPECT_EQ(again->GetDataCountDB(), again->GetDataCount());
    }
}

// The texts and row counts differ by table, so a table that used another's text or query would
// show up here.
TEST(CodeMasterDb, EachTableShowsItsOwnReadingText) {
    struct Case {
        std::function<std::unique_ptr<CQVCodeData>()> make;
        const char* reading;
        int32_t rows;
    };
    const Case cases[] = {
        {[] { return std::make_unique<CQVBumon>(); }, "部門情報を読込んでいます。", 3},
        {[] { return std::make_unique<CQVHonsiten>(); }, "本支店情報を読込んでいます。", 3},
        {[] { return std::make_unique<CQVGensonGroup>(); }, "減損グループ情報を読込んでいます。", 2},
    };
    for (const auto& c : cases) {
        auto db = OpenFixture(1);
        auto table = c.make();
        SCOPED_TRACE(table->GetTableName());
        table->SetDB(db.get());
        platform::RecordingProgressWindow window;
        table->Read(&window);
        EXPECT_EQ(window.messages, std::vector<std::string>{c.reading});
        EXPECT_EQ(window.stepCount, c.rows);
    }
}
