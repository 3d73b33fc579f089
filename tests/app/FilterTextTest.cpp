// The filter of the data list built from the search dialog's first page: its text, and its column tests applied to the demo list.
#include "app/filter/FilterText.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "foundation/ComObject.h"
#include "foundation/QVFunc.h"
#include "platform/text/HultStringEncode.h"
#include "tests/platform/db/DataServerTestSupport.h"

namespace {

// Looked up by name, so the cases don't depend on the number behind the era. Reiwa year n is 2018
// + n, hence R with year 3 gives 2021 in the expected texts.
const int R = GetEraCodeOf("令和");

// Takes the year within the era, not the calendar year: Date(R, 3, 3, 31) stands for 2021-03-31.
WAREKIDATA Date(int16_t era, int16_t year, int16_t month, int16_t day) { return WAREKIDATA{0, era, year, month, day}; }

// The keys listed when no condition applies; a change to the demo data has to be carried over here
// and into the key lists of the cases.
const std::vector<int32_t> kAll = {1, 2, 3, 4, 5};

// One search: set changes a fresh record, text is the exact SQL expected from it, and keys are the
// demo records its column tests must let through.
struct Case {
    const char* name;
    std::function<void(LISTFILTERDATA&)> set;
    std::string text;
    std::vector<int32_t> keys;
};

class FilterTextTest : public qvtest::DemoServerTest {
protected:
    // Runs the column tests against the demo server. The SQL text is not used here, so text and
    // terms are checked separately and can disagree without the other check noticing.
    std::vector<int32_t> Keys(const CZarnDTMDataListFilter& terms) { return qvtest::ListKeys(*Access(), terms); }
};

}  // namespace

TEST_F(FilterTextTest, TextAndColumnTestsOfEveryCondition) {
    // Keeps, for each KomonsakiCode, the record with the greatest JigyonendoFrom. Demo records 1
    // and 2 share code 000101, so only record 2 drops out and 1, 3, 4 and 5 remain.
    const std::string latest =
        "( exists ( select * From ( select QvDataManage.Y7DataKey From CmDataManage, QvDataManage,( select max( "
        "QvDataManage.JigyonendoFrom ) As JigyonendoFrom, KomonsakiCode from CmDataManage, QvDataManage where "
        "QvDataManage.Y7DataKey = CmDataManage.Y7DataKey group by CmDataManage.KomonsakiCode ) As JigyoMax where "
        "CmDataManage.Y7DataKey = QvDataManage.Y7DataKey and CmDataManage.KomonsakiCode = JigyoMax.KomonsakiCode and "
        "QvDataManage.JigyonendoFrom = JigyoMax.JigyonendoFrom ) As JigyoMaxKey where QvDataManage.Y7DataKey = "
        "CmDataManage.Y7DataKey and CmDataManage.Y7DataKey = JigyoMaxKey.Y7DataKey ) )";
    // The name column holds encoded text, so the search text must go through the same encoding
    // before the two can be compared with LIKE.
    const std::string testName = HultBpStringEncode16("テスト"), sample = HultBpStringEncode16("サンプル");
    const Case cases[] = {
        {"nothing", [](LISTFILTERDATA&) {}, "", kAll},
        {"fixed condition", [](LISTFILTERDATA& d) { d.BaseFilter = "HojinKojinKubun = 1"; }, "( HojinKojinKubun = 1 )",
         {1, 2, 3, 4}},
        {"code and date",
         [](LISTFILTERDATA& d) {
             // Mode 1 matches the start of the code, so the wildcard stands only at the end; modes
             // 2 and 3 put one on both sides.
             d.BizMode = 1;
             d.BizText = "A01";
             d.YearEndMode = 2;
             d.YearEndFrom = Date(R, 3, 3, 31);
         },
         "( KomonsakiCode LIKE 'A01%' ) AND ( JigyonendoTo = '2021-03-31' )", {}},
        {"period without its end",
         [](LISTFILTERDATA& d) {
             // Mode 1 is a range. An end left unset becomes 2999-01-01, so the text always has
             // both bounds; the next case fills a missing start with 1988-01-01.
             d.YearEndMode = 1;
             d.YearEndFrom = Date(R, 3, 4, 1);
         },
         "( JigyonendoTo >= '2021-04-01' ) AND ( JigyonendoTo <= '2999-01-01' )", {1, 2, 3, 5}},
        {"period without its start",
         [](LISTFILTERDATA& d) {
             d.YearEndMode = 1;
             d.YearEndTo = Date(R, 3, 3, 31);
         },
         "( JigyonendoTo >= '1988-01-01' ) AND ( JigyonendoTo <= '2021-03-31' )", {4}},
        {"period of one day",
         [](LISTFILTERDATA& d) {
             d.YearEndMode = 1;
             // Both bounds are inclusive, so equal dates still find record 4, whose year ends on
             // 2019-09-30.
             d.YearEndFrom = d.YearEndTo = Date(R, 1, 9, 30);
         },
         "( JigyonendoTo >= '2019-09-30' ) AND ( JigyonendoTo <= '2019-09-30' )", {4}},
        {"month of a leap February",
         [](LISTFILTERDATA& d) {
             // Mode 3 widens the date to its whole month: Reiwa 6 is 2024, a leap year, so
             // February must end on the 29th.
             d.YearEndMode = 3;
             d.YearEndFrom = Date(R, 6, 2, 17);  // the day plays no part
         },
         "( JigyonendoTo >= '2024-02-01' ) AND ( JigyonendoTo <= '2024-02-29' )", {}},
        {"month of December",
         [](LISTFILTERDATA& d) {
             d.YearEndMode = 3;
             // A day of 0 is accepted because only year and month count. December is the month
             // where working out the end through the following month would have to cross into the
             // next year.
             d.YearEndFrom = Date(R, 5, 12, 0);
         },
         "( JigyonendoTo >= '2023-12-01' ) AND ( JigyonendoTo <= '2023-12-31' )", {5}},
        {"latest fiscal year", [](LISTFILTERDATA& d) { d.YearEndMode = 4; }, latest, {1, 3, 4, 5}},
        {"empty business text: no condition, nothing before the next",
         [](LISTFILTERDATA& d) {
             // The mode is set but its text is empty, so the condition is dropped together with
             // its AND; otherwise the filter would begin with a dangling operator.
             d.BizMode = 1;
             d.HojinKojin = 2;
         },
         "( HojinKojinKubun = 2 )", {5}},
        {"code with a quote",
         [](LISTFILTERDATA& d) {
             d.BizMode = 2;
             // The quote is doubled, so 1' becomes '%1''%' and stays inside the SQL string instead
             // of ending it.
             d.BizText = "1'";
         },
         "( KomonsakiCode LIKE '%1''%' )", {}},
        {"code keeps its wildcards",
         [](LISTFILTERDATA& d) {
             d.BizMode = 1;
             // Here _ still matches any one character, so 00010_ finds 000101, 000102 and 000103.
             // Comments differ: there the wildcards are escaped.
             d.BizText = "00010_";
         },
         "( KomonsakiCode LIKE '00010_%' )", {1, 2, 3, 4}},
        {"code not contained",
         [](LISTFILTERDATA& d) {
             d.BizMode = 3;
             d.BizText = "0001";
         },
         "( KomonsakiCode NOT LIKE '%0001%' )", {5}},
        {"name compared encoded",
         [](LISTFILTERDATA& d) {
             d.BizMode = 2;
             // BizItem 1 moves the search from the code to the encoded name column.
             d.BizItem = 1;
             d.BizText = "テスト";
         },
         "( CmEN16_KomonsakiName LIKE '%" + testName + "%' )", {3}},
        {"name not contained",
         [](LISTFILTERDATA& d) {
             d.BizMode = 3;
             d.BizItem = 1;
             d.BizText = "サンプル";
         },
         "( CmEN16_KomonsakiName NOT LIKE '%" + sample + "%' )", {3, 4, 5}},
        {"comment with a literal %",
         [](LISTFILTERDATA& d) {
             d.NoteMode = 2;
             // The typed % is bracketed as [%] to match itself, while the outer ones remain
             // wildcards: 100% becomes '%100[%]%'.
             d.NoteText = "100%";
         },
         "( Comment LIKE '%100[%]%' )", {1}},
        {"comment with a literal _",
         [](LISTFILTERDATA& d) {
             d.NoteMode = 2;
             d.NoteText = "確定_み";
         },
         "( Comment LIKE '%確定[_]み%' )", {}},
        {"comment starts with",
         [](LISTFILTERDATA& d) {
             d.NoteMode = 1;
             d.NoteText = "決算";
         },
         "( Comment LIKE '決算%' )", {1}},
        {"comment empty ignores the text",
         [](LISTFILTERDATA& d) {
             // Mode 3 asks for a missing comment, so the leftover text must not reach the SQL.
             d.NoteMode = 3;
             d.NoteText = "abc";
         },
         "( Comment Is NULL )", {2, 3, 4, 5}},
        {"comment not contained, none counted",
         [](LISTFILTERDATA& d) {
             // NOT LIKE on NULL is unknown in SQL and would drop the row, so the NULL test is
             // needed to keep records 2 to 5, which have no comment.
             d.NoteMode = 4;
             d.NoteText = "決算";
         },
         "( Comment NOT LIKE '%決算%' OR Comment Is NULL )", {2, 3, 4, 5}},
        {"comment mode without text", [](LISTFILTERDATA& d) { d.NoteMode = 2; }, "", kAll},
        {"flags on without parentheses",
         [](LISTFILTERDATA& d) {
             d.NoteMode = 4;
             d.NoteText = "abc";
             d.CarryingOut = 1;
             // Value 2 means the flag is off, and a NULL flag counts as off. That test contains OR
             // and needs its parentheses, since AND binds tighter; the plain flag = 1 test does
             // without.
             d.ReadOnly = 2;
         },
         "( Comment NOT LIKE '%abc%' OR Comment Is NULL ) AND CarryingOutFlag = 1 AND ( ReadOnlyFlag = 0 OR "
         "ReadOnlyFlag Is NULL )",
         {}},
        {"flags off", [](LISTFILTERDATA& d) { d.CarryingOut = 2; }, "( CarryingOutFlag = 0 OR CarryingOutFlag Is NULL )",
         kAll},
        {"read-only on", [](LISTFILTERDATA& d) { d.ReadOnly = 1; }, "ReadOnlyFlag = 1", {}},
        {"status 0 takes none", [](LISTFILTERDATA& d) { d.Status = 0; },
         "( CompletionFlag = 0 OR CompletionFlag Is NULL )", {3, 4, 5}},
        {"status exact", [](LISTFILTERDATA& d) { d.Status = 3; }, "( CompletionFlag = 3 )", {2}},
        {"every condition in its order",
         [](LISTFILTERDATA& d) {
             d.BizMode = 2;
             d.BizText = "01";
             d.YearEndMode = 3;
             d.YearEndFrom = Date(R, 6, 3, 0);
             d.HojinKojin = 1;
             // Repeats the condition that HojinKojin = 1 already gives. Both appear in the text,
             // the chosen one first, as duplicates are not merged.
             d.BaseFilter = "HojinKojinKubun = 1";
             d.NoteMode = 1;
             d.NoteText = "決";
             d.CarryingOut = 2;
             d.Status = 1;
             d.ReadOnly = 2;
         },
         "( KomonsakiCode LIKE '%01%' ) AND ( JigyonendoTo >= '2024-03-01' ) AND ( JigyonendoTo <= '2024-03-31' ) AND "
         "( HojinKojinKubun = 1 ) AND ( HojinKojinKubun = 1 ) AND ( Comment LIKE '決%' ) AND ( CarryingOutFlag = 0 OR "
         "CarryingOutFlag Is NULL ) AND ( CompletionFlag = 1 ) AND ( ReadOnlyFlag = 0 OR ReadOnlyFlag Is NULL )",
         {1}},
    };
    for (const Case& c : cases) {
        LISTFILTERDATA data;
        // A new record has status 0, which is a real status; without -1 every case would also get
        // a CompletionFlag condition.
        data.Status = -1;
        c.set(data);
        // The build can change the record it is given, so each case starts from a new one.
        const QVLISTFILTERBUILD built = BuildListFilter(data);
        EXPECT_EQ(built.text, c.text) << c.name;
        EXPECT_EQ(built.text.find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(Keys(built.terms), c.keys) << c.name;
    }
}

// Building also tidies the caller's record: a mode whose text is empty goes back to 0, and BizItem
// with it, so the record matches the filter that was built.
TEST_F(FilterTextTest, EmptyTextsResetTheirModesInTheRecord) {
    LISTFILTERDATA data;
    data.BizMode = 2;
    data.BizItem = 1;
    data.NoteMode = 4;
    data.Status = -1;
    BuildListFilter(data);
    EXPECT_EQ(data.BizMode, 0);
    EXPECT_EQ(data.BizItem, 0);
    EXPECT_EQ(data.NoteMode, 0);
    // Mode 3 needs no text, so it must survive the build although NoteText is empty.
    data.NoteMode = 3;
    BuildListFilter(data);
    EXPECT_EQ(data.NoteMode, 3);
}

TEST_F(FilterTextTest, TheFixedConditionIsReadIntoColumnTestsOrRefused) {
    struct Valid {
        const char* base;
        std::vector<int32_t> keys;
    };
    // Accepted forms include AND, OR, a parenthesised OR group within an AND, NULL tests and names
    // in any letter case. A doubled quote stands for one, so 'it''s' is read as it's.
    for (const Valid& v : {Valid{"HojinKojinKubun = 2", {5}},
                           Valid{"HojinKojinKubun = 1 AND ( CompletionFlag = 1 OR CompletionFlag IS NULL )", {1, 3, 4}},
                           Valid{"KomonsakiCode = '000102'", {3}},
                           Valid{"HojinKojinKubun = 2 OR KomonsakiCode = '000103'", {4, 5}},
                           Valid{"komonsakicode <> '000101' and hojinkojinkubun = 1", {3, 4}},
                           Valid{"Comment IS NOT NULL", {1}}, Valid{"CmEN16_KomonsakiName = 'it''s'", {}}}) {
        CZarnDTMDataListFilter terms;
        ParseBaseFilter(v.base, terms);
        EXPECT_EQ(Keys(terms), v.keys) << v.base;
    }
    // Refused inputs include a constant in place of a column, a second statement, OR mixed with
    // AND without parentheses, an unknown column, an unclosed string or parenthesis, a number too
    // large to hold and a trailing AND.
    for (const char* bad : {"1 = 1", "HojinKojinKubun = 1; DROP TABLE CmDataManage",
                            "HojinKojinKubun = 1 OR KomonsakiCode = '1' AND CompletionFlag = 1", "NoSuch = 1",
                            "KomonsakiCode = 'x", "HojinKojinKubun = 1 --", "HojinKojinKubun LIKE '1'",
                            "(HojinKojinKubun = 1", "HojinKojinKubun = 99999999999999999999999",
                            "HojinKojinKubun = 1 AND"}) {
        CZarnDTMDataListFilter terms;
        try {
            ParseBaseFilter(bad, terms);
            // Without this line a condition that is wrongly accepted would pass unnoticed, because
            // the only other check sits in the catch block.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const CQVException& e) {
            // The message quotes the whole condition as given, not just the part that could not be
            // read.
            EXPECT_EQ(e.GetMessage(), std::string("BASE FILTER ERROR [") + bad + "]");
        }
    }
}
