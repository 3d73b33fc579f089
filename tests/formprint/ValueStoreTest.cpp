// Value store of a job, its out-data lists and file, and the record tree of
// nest windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formprint/PCOutData.h"
#include "formprint/PCValControl.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace fs = std::filesystem;

// Values of one name live in three layers that do not overwrite each other: the record value hides
// the file value of the asked index, and that hides the junction value. Clearing the record layer
// therefore brings the file value 7 back.
TEST(ValueStore, LookupOrderRecordThenFileThenJunction) {
    CPCValControl store;
    store.PutJuncValue("X", "junc");
    EXPECT_EQ(store.GetMemberValue("X", 1), PC_KIND_TEXT);
    EXPECT_EQ(store.GetValueText(), "junc");
    store.PutFileValue("X", 7, 1);
    EXPECT_EQ(store.GetMemberValue("X", 1), PC_KIND_INT);
    EXPECT_EQ(store.GetCursor()->GetInt(), 7);
    EXPECT_EQ(store.GetMemberValue("X", 2), PC_KIND_TEXT);  // no file value at index 2: the junction value
    store.PutRecordValue("X", 2.5);
    EXPECT_EQ(store.GetMemberValue("X", 1), PC_KIND_DOUBLE);
    EXPECT_DOUBLE_EQ(store.GetCursor()->GetDouble(), 2.5);
    store.ClearRecordValues();
    EXPECT_EQ(store.GetMemberValue("X", 1), PC_KIND_INT);
    // A failed lookup also resets the cursor, which still pointed at the file value of X; a caller
    // must check for -1 before using it.
    EXPECT_EQ(store.GetMemberValue("Y", 1), -1);
    EXPECT_EQ(store.GetCursor(), nullptr);

    // X is the first file value, at position 0, so the two P values make three and the second put
    // at index 2 adds none. FindFileValue answers a position, here 1 for the first P.
    store.PutFileValue("P", "one", 1);
    store.PutFileValue("P", "two", 2);
    store.PutFileValue("P", "TWO", 2);  // replaces in place
    EXPECT_EQ(store.GetFileValueCount(), 3);
    store.ClearFileMember("P", 2);
    EXPECT_EQ(store.FindFileValue("P", 1), 1);
    EXPECT_EQ(store.FindFileValue("P", 2), -1);
    store.DeleteFileMember("P");
    EXPECT_EQ(store.GetFileValueCount(), 1);

    // An empty text is a value that was put: it answers the text kind with length 0, not the -1 of
    // an unknown name.
    store.PutJuncValue("E", "");
    EXPECT_EQ(store.GetMemberValue("E", 0), PC_KIND_TEXT);
    EXPECT_EQ(store.GetValueLength(), 0);
    EXPECT_EQ(store.GetValueText(), "");
    // The value is held at the 32-bit maximum; wrapping around would have given 705032704.
    store.PutJuncValue("L", 5000000000L);  // a long is a 32-bit value
    store.GetMemberValue("L", 0);
    EXPECT_EQ(store.GetCursor()->GetInt(), 2147483647);
    std::string name;
    int kind = 0, index = 0;
    EXPECT_THROW(store.GetFileValue(5, name, kind, index), std::out_of_range);
}

// A is put three times with B in between, block A is started twice around block B, and J is put
// twice, so the comparison with the fixture fixes how repeated names and blocks are written.
TEST(ValueStore, OutDataFileByteForByte) {
    qvtest::TempDir dir("outdata");
    CPCValControl store;
    store.PutFileMember("NAME", "株式会社テスト");
    store.PutFileMember("A", "1");
    store.PutFileMember("B", "x");
    store.PutFileMember("A", "2");
    store.PutFileMember("A", "3");
    store.PutFileMember("Q", "say \"hi\"");
    store.StartBlock("A");
    store.PutBlockMember("F1", "a1");
    store.StartBlock("B");
    store.PutBlockMember("F1", "b1");
    store.StartBlock("A");
    store.PutBlockMember("F1", "a2");
    store.PutBlockMember("F2", "a2b");
    store.PutJuncMember("J", "old");
    store.PutJuncMember("K", "k");
    store.PutJuncMember("J", "new");
    fs::path out = dir.path() / "out.ini";
    // The stream is a temporary and closes at the end of this statement, so the old text is on
    // disk before the writer has to replace it.
    std::ofstream(out) << "old file";
    ASSERT_EQ(PCWriteOutDataFile(out.string(), &store), 1);
    EXPECT_EQ(qvtest::ReadFileText(out), qvtest::ReadFileText(fptest::FixtureDir() / "outdata-store.ini"));
    EXPECT_EQ(fs::directory_iterator(dir.path())->path(), out);  // no temporary file left

    // No values: the old file goes and no new one is made.
    CPCValControl empty;
    ASSERT_EQ(PCWriteOutDataFile(out.string(), &empty), 1);
    EXPECT_FALSE(fs::exists(out));
    // A null store answers 13 and a path in a folder that does not exist answers 5. Neither leaves
    // a file behind, nor is the missing folder made.
    EXPECT_EQ(PCWriteOutDataFile(out.string(), nullptr), 13);
    EXPECT_EQ(PCWriteOutDataFile((dir.path() / "missing/out.ini").string(), &store), 5);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A name may hold neither an equals sign nor a line break, while a value may hold equals signs and
// quotes but no line break. Japanese text passes; the emoji, which standard Shift_JIS cannot
// encode, does not.
TEST(ValueStore, OutDataRefusesTextsTheFileCannotHold) {
    struct Case {
        const char* name;
        const char* value;
        bool ok;
    } cases[] = {
        {"A", "x=y \"q\"", true}, {"A=B", "x", false}, {"A", "two\nlines", false},
        {"A\r", "x", false},      {"A", "😀", false},   {"名前", "値", true},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(PCOutDataAcceptable(c.name, c.value, why), c.ok) << c.name << "=" << c.value;
        // The reason is filled exactly when the text is refused.
        EXPECT_EQ(why.empty(), c.ok);
    }
}

namespace {

// Stands in for a nest window in which levels 1 and 2 take two lines each and other levels have no
// definition, answered as -1. With hold at 2, the records of level 2 are the held ones.
struct FakeNest : CPCLevelHeights {
    int hold = 0;
    int GetLevelHeight(int level) override { return level == 1 || level == 2 ? 2 : -1; }
    int GetNextPage() const override { return hold; }
};

}  // namespace

// The level set before NewRecord decides where the record hangs: a deeper level goes below the
// current record, the same level beside it.
TEST(RecordTree, SiblingsChildrenAndPendingHeight) {
    FakeNest nest;
    nest.hold = 2;
    CPCDataControl tree(&nest);
    tree.SetCurrentLevel(1);
    tree.NewRecord();
    CPCRecordData* top = tree.GetCurrentRecord();
    EXPECT_EQ(tree.IsSiblingPending(), 1);
    tree.SetCurrentLevel(2);
    tree.NewRecord();
    tree.PutData("V", 1);
    tree.PutData("V", "replaced");
    EXPECT_EQ(tree.GetCurrentValues()->size(), 1u);
    tree.NewRecord();
    tree.NewRecord();
    EXPECT_EQ(top->GetChildCount(), 3);  // same level: siblings under the level-1 record
    EXPECT_EQ(tree.CountPendingLines(), 2);  // only the first held record and what lies below it
    // Dropping a record makes its parent current, not the sibling before it.
    tree.DropCurrentRecord();
    EXPECT_EQ(top->GetChildCount(), 2);
    EXPECT_EQ(tree.GetCurrentRecord(), top);
    tree.GoToParent();
    EXPECT_EQ(tree.GetCurrentRecord(), tree.GetRoot());
    EXPECT_EQ(tree.GetCurrentLevel(), 0);

    tree.SetCurrentRecord(top->GetChildren()[0].get());
    tree.SetCurrentLevel(3);
    tree.NewRecord();  // a level without a definition below a held record
    // The missing height makes the whole count -1; it is not added to the two lines of the held
    // record, which would give 1.
    EXPECT_EQ(tree.CountPendingLines(), -1);

    CPCDataControl empty(&nest);
    EXPECT_EQ(empty.CountPendingLines(), 0);
}
