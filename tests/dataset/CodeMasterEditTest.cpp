// Editing the code masters in memory.
#include <gtest/gtest.h>

#include "dataset/QVCodeMaster.h"

// A code already taken gives 0 and leaves the first row's name alone. The refused insertion uses
// up no number either: "03" still gets 00000003.
TEST(CodeMasterEdit, InsertGivesNextInternalCodeAndZeroFlags) {
    CQVBumon table;
    table.SetCodeLength(2);
    ASSERT_EQ(table.Insert("01", "総務"), 1);
    ASSERT_EQ(table.Insert("02", "営業"), 1);
    EXPECT_EQ(table.Insert("01", "別名"), 0);
    EXPECT_EQ(table.GetDataCount(), 2);
    EXPECT_EQ(table.GetDataPtr("01")->Name, "総務");
    CODEMASTERDATA* row = table.GetDataPtr("02");
    EXPECT_EQ(row->NaibuCode, "00000002");
    for (int n = 1; n <= CODEMASTERDATA::kFlagCount; ++n) EXPECT_EQ(row->PRFlag(n), 0) << n;
    ASSERT_EQ(table.Insert("03", "製造"), 1);
    EXPECT_EQ(table.GetDataPtr("03")->NaibuCode, "00000003");
}

// Update takes the old code, the new code and the name, and answers 0 if the old one is missing or
// the new one belongs to another row. Keeping the code the same is allowed and changes the name
// alone.
TEST(CodeMasterEdit, UpdateComparesCodesAsExactText) {
    CQVHonsiten branches;
    branches.SetCodeLength(4);
    branches.Insert("0001", "本社");
    branches.Insert("001", "旧支店");
    branches.Insert("0002", "大阪");
    EXPECT_EQ(branches.Update("0001", "0002", "x"), 0);    // taken by another row
    EXPECT_EQ(branches.Update("0009", "0010", "x"), 0);    // no such row
    EXPECT_EQ(branches.Update("0001", "0001", "本店"), 1);  // name only
    EXPECT_EQ(branches.GetDataPtr("0001")->Name, "本店");
    // Equal as numbers, distinct as codes: no second row may take "001".
    EXPECT_EQ(branches.Update("0001", "001", "本店"), 0);
    EXPECT_EQ(branches.GetDataPtr("001")->Name, "旧支店");
    EXPECT_EQ(branches.Update("0001", "0005", "本店"), 1);
    EXPECT_EQ(branches.IsExist("0001"), 0);
    EXPECT_EQ(branches.GetDataPtr("0005")->NaibuCode, "00000001");
    // The internal code index must lead to the renamed row, whose own internal code has not
    // changed.
    EXPECT_EQ(branches.GetDataPtrFromNaibuCD("00000001")->Code, "0005");

    CQVGensonGroup groups;
    groups.SetCodeLength(2);
    groups.Insert("01", "A");
    groups.Insert("1", "B");
    // The impairment groups follow the same rule: "1" and "01" are two codes.
    EXPECT_EQ(groups.Update("01", "1", "A"), 0);
}

TEST(CodeMasterEdit, DeleteRemovesRowFromArrayAndIndexes) {
    CQVBumon table;
    table.SetCodeLength(2);
    table.Insert("01", "a");
    table.Insert("02", "b");
    table.Insert("03", "c");
    EXPECT_EQ(table.Delete("04"), 0);
    // The rows behind the deleted one move up, so "03" is at index 1 afterwards. Positions are
    // therefore not stable across a deletion, unlike codes.
    EXPECT_EQ(table.Delete("02"), 1);
    EXPECT_EQ(table.GetDataCount(), 2);
    EXPECT_EQ(table.IsExist("02"), 0);
    EXPECT_EQ(table.IsExistFromNaibuCode("00000002"), 0);
    EXPECT_EQ(table.GetDataPtrFromIndex(1)->Code, "03");
    // Numbers are not reserved once the largest is gone.
    table.Delete("03");
    // With "02" and "03" gone the largest internal code is 1, and 00000002 is handed out a second
    // time.
    EXPECT_EQ(table.AddNaibuCD(), "00000002");
}

// Rows sharing a key text: the index names the last of them, and deleting
// that one names the last of the others; deleting another changes nothing.
TEST(CodeMasterEdit, DeletingARowOfASharedInternalCodeNamesTheLastOfTheOthers) {
    CQVBumon table;
    table.SetCodeLength(2);
    for (const char* code : {"01", "02", "03", "04"}) table.Insert(code, "");
    for (const char* code : {"01", "02", "03"}) table.GetDataPtr(code)->NaibuCode = "00000009";
    // The internal codes above were written straight into the rows, behind the index's back. The
    // index has to be rebuilt before it can find them.
    table.RemakeMapTable();
    // Traced through: rows 01, 02 and 03 share the code and 03 is named. Deleting 01 changes
    // nothing, deleting 03 passes the name to 02, and deleting 02 leaves the code unknown.
    struct Step {
        const char* deleted;
        const char* named;  // the row the shared code names after it; "" none
    } const steps[] = {{nullptr, "03"}, {"01", "03"}, {"03", "02"}, {"02", ""}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.deleted ? step.deleted : "none deleted");
        if (step.deleted) {
            ASSERT_EQ(table.Delete(step.deleted), 1);
        }
        if (*step.named) {
            ASSERT_EQ(table.IsExistFromNaibuCode("00000009"), 1);
            EXPECT_EQ(table.GetDataPtrFromNaibuCD("00000009")->Code, step.named);
        } else {
            EXPECT_EQ(table.IsExistFromNaibuCode("00000009"), 0);
        }
        // The row with a code of its own must stay untouched by all these deletions.
        EXPECT_EQ(table.GetDataPtr("04")->NaibuCode, "00000004");
    }
}

// For the groups Initialize drops the rows and puts the code length back to 2. A department table
// keeps its rows through the same call.
TEST(CodeMasterEdit, InitializeEmptiesOnlyTheImpairmentGroups) {
    CQVGensonGroup groups;
    groups.SetCodeLength(4);
    groups.Insert("0001", "A");
    groups.Initialize();
    EXPECT_EQ(groups.GetDataCount(), 0);
    EXPECT_EQ(groups.GetCodeLength(), 2);

    CQVBumon departments;
    departments.SetCodeLength(3);
    departments.Insert("001", "A");
    departments.Initialize();
    EXPECT_EQ(departments.GetDataCount(), 1);
}
