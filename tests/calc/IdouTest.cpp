/*
 * Checks which head office, department and region CalcIdou gives for each month of a business year
 * when an asset has recorded moves, for fixed assets and for lease rows. The fixture holds the
 * master rows and fills a record with a starting place and a list of moves. The calculator, set up
 * from the shared profile and context, turns that record into monthly rows, which are flattened to
 * strings and compared with run-length lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calc/LeaseSisanCalc.h"
#include "calc/SisanCalc.h"
#include "regional/QVTiiki.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::W;

// The place of each month as "honsiten/bumon/tiiki" codes, checked against
// the master rows they link to.
std::vector<std::string> Places(const IDOUTUKIROWS& rows) {
    std::vector<std::string> out;
    for (const IDOUTUKIDATA& r : rows) {
        // A null link must go with an empty code and a set link with the code of its own row, so a
        // month that mixes the code of one place with the link of another fails here.
        EXPECT_EQ(r.HonsitenData ? r.HonsitenData->Code : "", r.HonsitenCode.str());
        EXPECT_EQ(r.BumonData ? r.BumonData->Code : "", r.BumonCode.str());
        EXPECT_EQ(r.TiikiData ? r.TiikiData->Code : "", r.TiikiCode.str());
        out.push_back(r.HonsitenCode.str() + "/" + r.BumonCode.str() + "/" + r.TiikiCode.str());
    }
    return out;
}

// Expands runs into one entry per month: {2, a}, {1, b}, {9, c} gives a for months 1 and 2, b for
// month 3 and c for months 4 to 12.
std::vector<std::string> Repeat(std::vector<std::pair<int, std::string>> runs) {
    std::vector<std::string> out;
    for (const auto& [count, place] : runs) out.insert(out.end(), count, place);
    return out;
}

class IdouTest : public testing::Test {
protected:
    IdouTest() {
        h0.Code = "H0", h1.Code = "H1", h2.Code = "H2", h3.Code = "H3", b0.Code = "B0", b1.Code = "B1";
        t0.Code = "T0", t1.Code = "T1", t2.Code = "T2";
    }
    template <class Record>
    void Moves(Record& r) {
        r.IdouJissiFlag = 1;
        r.IdouMaeHonsitenCode = "H1", r.IdouMaeHonsitenData = &h1;  // department and region not given
        // The last two moves name H3, which no expected place contains, so counting either of them
        // would show up at once.
        Move(r, 0, 20240715, &h2, nullptr, &t1);                     // listed first, made second
        Move(r, 1, 20240610, nullptr, &b1, nullptr);
        Move(r, 2, 20240801, &h3, nullptr, nullptr, 0);  // not entered
        Move(r, 3, 0, &h3, nullptr, nullptr);             // without a date
    }
    template <class Record>
    void Move(Record& r, int n, int32_t ymd, CODEMASTERDATA* h, CODEMASTERDATA* b, TIIKIDATA* t, int32_t flag = 1) {
        SISANIDOUDATA& m = r.Idou.Edit(n);
        m.IdouInputFlag = flag;
        m.IdouNengappi = W(ymd);
        // A null argument leaves code and link unset, and the place then keeps that part: the June
        // move changes only the department, so H1 stays until July.
        if (h) m.IdouHonsitenCode = h->Code, m.IdouHonsitenData = h;
        if (b) m.IdouBumonCode = b->Code, m.IdouBumonData = b;
        if (t) m.IdouTiikiCode = t->Code, m.IdouTiikiData = t;
    }
    CalcEnv env;
    // Records store the addresses of these rows, so the rows must outlive every calculation on
    // them.
    CODEMASTERDATA h0, h1, h2, h3, b0, b1;
    TIIKIDATA t0, t1, t2;
};

TEST_F(IdouTest, FixedAssetPlaceByMonthAfterItsMoves) {
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = env.Asset(2, 10, 1200000, 20200401);
    d.HonsitenCode = "H0", d.HonsitenData = &h0, d.BumonCode = "B0", d.BumonData = &b0;
    d.TiikiCode = "T0", d.TiikiData = &t0;
    Move(d, 0, 20240715, &h2, nullptr, &t1);
    EXPECT_EQ(Places(calc.CalcIdou(d)), Repeat({{12, "H0/B0/T0"}}));  // moves not recorded: stored ones ignored

    Moves(d);
    struct {
        const char* name;
        int32_t profileRule, ownRule;
        std::vector<std::string> places;
    } cases[] = {
        {"a move counts from its own month", 1, 0,
         Repeat({{2, "H1/B0/T0"}, {1, "H1/B1/T0"}, {9, "H2/B1/T1"}})},
        {"a move counts from the month after", 2, 0,
         Repeat({{2, "H1/B0/T0"}, {1, "H1/B0/T0"}, {1, "H1/B1/T0"}, {8, "H2/B1/T1"}})},
        {"the record's rule before the profile's", 2, 1,
         Repeat({{2, "H1/B0/T0"}, {1, "H1/B1/T0"}, {9, "H2/B1/T1"}})},
    };
    // In a year from April, June is month 3 and July month 4: rule 1 gives runs of 2, 1 and 9
    // months, rule 2 shifts both moves by one to 3, 1 and 8. An own rule of 0 leaves the choice to
    // the profile.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.profile->IdouTukiKeijyou = c.profileRule;
        d.IdouTukiKeijyou = c.ownRule;
        EXPECT_EQ(Places(calc.CalcIdou(d)), c.places);
    }
    // A month the year lacks has no place.
    env.profile->NendoTuki[11] = NENDOTUKIDATA{};
    // Three empty codes joined by two slashes; Places also checks that the links are null.
    EXPECT_EQ(Places(calc.CalcIdou(d))[11], "//");
}

TEST_F(IdouTest, LeaseRowPlaceByMonthAndARefusedNull) {
    CLeaseSisanCalc calc;
    calc.SetData(env.context);
    env.profile->IdouTukiKeijyou = 1;
    LEASESISANDATA d;
    d.HonsitenCode = "H0", d.HonsitenData = &h0, d.BumonCode = "B0", d.BumonData = &b0;
    EXPECT_EQ(Places(calc.CalcIdou(&d)), Repeat({{12, "H0/B0/"}}));
    Moves(d);
    d.IdouMaeTiikiCode = "T2", d.IdouMaeTiikiData = &t2;  // a lease row's region is the one before its moves
    EXPECT_EQ(Places(calc.CalcIdou(&d)), Repeat({{2, "H1/B0/T2"}, {1, "H1/B1/T2"}, {9, "H2/B1/T1"}}));
    try {
        calc.CalcIdou(nullptr);
        FAIL() << "a missing record must be refused";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "LEASESISANDATA POINTER NULL");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "CalcIdou()");
    }
}

}  // namespace
