// The edition table: one row per legal edition of a schedule-16 form. A new
// edition is a row here (in member order: after the editions of the eras
// before it) plus its classes, its cells and its mapping rows.
#include "schedule16/EditionTable.h"

#include "schedule16/QVBepInfo.h"
#include "schedule16/QVBeppyouEditions.h"
#include "schedule16/QVOutPut1640.h"
#include "schedule16/QVOutPutHouhou.h"
#include "schedule16/QVOutPutIkkatu.h"
#include "schedule16/QVOutPutKurinobe.h"
#include "schedule16/QVOutPutShougaku.h"

namespace {

// Makes a form's builder behind its base class. Each instantiation is a plain function whose
// address is a constant, which lets the rows below name a class to create while the whole table is
// still computed at compile time. T needs a default constructor and must derive from CQVBeppyou; a
// wrong class in a row fails to compile. Every call returns a new object owned by the caller.
template <class T>
std::unique_ptr<CQVBeppyou> Builder() {
    return std::make_unique<T>();
}
// Works like Builder, except that the case number is passed on to T's constructor. The function
// does not look it up, so the caller has to supply it. The rows hold a defaultCase of 1 for the
// ONE_TABLE designs and 2 for the TWO_TABLE and SHORT ones.
template <class T>
std::unique_ptr<CQVBepInfo> BepInfo(int32_t defaultCase) {
    return std::make_unique<T>(defaultCase);
}
// Takes no edition code, so the class named in the row alone decides which edition's output is
// made. A new edition that reused an older output class here would get that class's behaviour
// unchanged.
template <class T>
std::unique_ptr<CQVOutPutB60S6XXX> OutPut() {
    return std::make_unique<T>();
}

using D = BepDesign;
using K = TagBlockKind;
using R = TagRowRule;
using W = TagWorked;
using N = PrintNote;

// clang-format off
constexpr BEPPYOUEDITION kRows[] = {
    // era 00
    {.code = BK_1601, .suffix = "1601", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1601>, .makeBepInfo = BepInfo<CQVBepInfo1601>,
     .makeOutPut = OutPut<CQVOutPutB60S1610>, .itemList = 'A',
     .print = {.reportCode = 6110, .shougakuNote = N::FORM1601}, .dialog = {.box = 1},
     .tag = {"HJK160100", {0, -1}, K::Plain, R::A, W::A, "TEIGAKU_OTHER", 0, 4, -1}},
    {.code = BK_1602, .suffix = "1602", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1602>, .makeBepInfo = BepInfo<CQVBepInfo1602>,
     .makeOutPut = OutPut<CQVOutPutB60S1620>, .itemList = 'B',
     .print = {.reportCode = 6210, .shougakuNote = N::FORM1602}, .dialog = {.box = 2},
     .tag = {"HJK160200", {1, -1}, K::Plain, R::B, W::A, "TEIRITU_OTHER", 1, 5, -1}},
    {.code = BK_1605, .suffix = "1605", .design = D::TWO_TABLE, .defaultCase = 2,
     .makeBuilder = Builder<CQVBeppyou1605>, .makeBepInfo = BepInfo<CQVBepInfo1605>,
     .makeOutPut = OutPut<CQVOutPutB60S1650>, .itemList = 'C', .print = {.reportCode = 6510}, .dialog = {},
     .tag = {"HJK160500", {2, 3}, K::Deferred, R::C, W::FTable, nullptr, 2, 6, -1}},
    {.code = BK_1606, .suffix = "1606", .design = D::SHORT, .defaultCase = 2,
     .makeBuilder = Builder<CQVBeppyou1606>, .makeBepInfo = BepInfo<CQVBepInfo1606>,
     .makeOutPut = OutPut<CQVOutPutB60S1660>, .itemList = 'D',
     .print = {.reportCode = 6610, .blankPlaceholders = true}, .dialog = {},
     .tag = {"HJK160600", {4, 5}, K::LumpSum, R::D, W::GNoEra, nullptr, 3, 7, -1}},
    // H18
    {.code = BK_1601H18, .suffix = "1601H18", .design = D::ONE_TABLE, .defaultCase = 1, .storedZeroCase = 1,
     .makeBuilder = Builder<CQVBeppyou1601H18>, .makeBepInfo = BepInfo<CQVBepInfo1601H18>,
     .makeOutPut = OutPut<CQVOutPutB60S1610H18>, .itemList = 'A',
     .print = {.reportCode = 6118, .shougakuNote = N::FORM1601}, .dialog = {.box = 1},
     .tag = {"HJK160100", {6, -1}, K::Plain, R::A, W::A, "TEIGAKU_OTHER", 9, 14, -1}},
    {.code = BK_1602H18, .suffix = "1602H18", .design = D::ONE_TABLE, .defaultCase = 1, .storedZeroCase = 1,
     .makeBuilder = Builder<CQVBeppyou1602H18>, .makeBepInfo = BepInfo<CQVBepInfo1602H18>,
     .makeOutPut = OutPut<CQVOutPutB60S1620H18>, .itemList = 'B',
     .print = {.reportCode = 6218, .shougakuNote = N::FORM1602}, .dialog = {.box = 2},
     .tag = {"HJK160200", {7, -1}, K::Plain, R::B, W::A, "TEIRITU_OTHER", 10, 15, -1}},
    {.code = BK_1605H18, .suffix = "1605H18", .design = D::TWO_TABLE, .defaultCase = 2, .storedZeroCase = 2,
     .makeBuilder = Builder<CQVBeppyou1605H18>, .makeBepInfo = BepInfo<CQVBepInfo1605H18>,
     .makeOutPut = OutPut<CQVOutPutB60S1650H18>, .itemList = 'C', .print = {.reportCode = 6518}, .dialog = {},
     .tag = {"HJK160500", {8, 9}, K::Deferred, R::C, W::FTable, nullptr, 11, 16, -1}},
    {.code = BK_1606H18, .suffix = "1606H18", .design = D::SHORT, .defaultCase = 2, .storedZeroCase = 2,
     .makeBuilder = Builder<CQVBeppyou1606H18>, .makeBepInfo = BepInfo<CQVBepInfo1606H18>,
     .makeOutPut = OutPut<CQVOutPutB60S1660H18>, .itemList = 'D',
     .print = {.reportCode = 6618, .shougakuTotal = true}, .dialog = {},
     .tag = {"HJK160618", {10, -1}, K::Plain, R::D, W::HAcquisition, nullptr, 12, 17, -1}},
    {.code = BK_1607H18, .suffix = "1607H18", .design = D::SHORT, .defaultCase = 2, .storedZeroCase = 2,
     .makeBuilder = Builder<CQVBeppyou1607H18>, .makeBepInfo = BepInfo<CQVBepInfo1607H18>,
     .makeOutPut = OutPut<CQVOutPutB60S1670H18>, .itemList = 'D', .print = {.reportCode = 6718}, .dialog = {},
     .tag = {"HJK160718", {11, 12}, K::LumpSum, R::D, W::GNoEra, nullptr, 13, 18, -1}},
    // H19
    {.code = BK_1601H19, .suffix = "1601H19", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1601H19>, .makeBepInfo = BepInfo<CQVBepInfo1601H19>,
     .makeOutPut = OutPut<CQVOutPutB60S1610H19>, .itemList = 'E', .currentFrom = 0,
     .print = {.reportCode = 6119, .shougakuNote = N::FORM1601, .monthCount = true},
     .dialog = {.box = 1, .skipOrder = 10},
     .tag = {"HJK160119", {13, -1}, K::MonthPair, R::A, W::B, "TEIGAKU_OTHER_19", 20, 26, -1}},
    {.code = BK_1602H19, .suffix = "1602H19", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1602H19>, .makeBepInfo = BepInfo<CQVBepInfo1602H19>,
     .makeOutPut = OutPut<CQVOutPutB60S1620H19>, .itemList = 'F', .currentFrom = 0,
     .print = {.reportCode = 6219, .shougakuNote = N::FORM1602, .monthCount = true},
     .dialog = {.box = 2, .skipOrder = 20},
     .tag = {"HJK160219", {14, -1}, K::MonthPair, R::A, W::C, "TEIRITU_OTHER_19", 21, 27, -1}},
    {.code = BK_1604H19, .suffix = "1604H19", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1604H19>, .makeBepInfo = BepInfo<CQVBepInfo1604H19>,
     .makeOutPut = OutPut<CQVOutPutB60S1640H19>, .itemList = 'G', .currentFrom = 0,
     .print = {.reportCode = 6419}, .dialog = {.box = 4, .skipOrder = 30},
     .tag = {"HJK160419", {15, -1}, K::Plain, R::A, W::D, "LEASE_OTHER", 22, 28, -1}},
    {.code = BK_1606H19, .suffix = "1606H19", .design = D::TWO_TABLE, .defaultCase = 2,
     .makeBuilder = Builder<CQVBeppyou1606H19>, .makeBepInfo = BepInfo<CQVBepInfo1606H19>,
     .makeOutPut = OutPut<CQVOutPutB60S1660H19>, .itemList = 'C', .currentFrom = 0,
     .print = {.reportCode = 6619}, .dialog = {.box = 6, .fiveCases = false, .skipOrder = 80},
     .tag = {"HJK160619", {16, 17}, K::Deferred, R::C, W::FEra, nullptr, 23, 29, -1}},
    {.code = BK_1607H19, .suffix = "1607H19", .design = D::SHORT, .defaultCase = 2,
     .makeBuilder = Builder<CQVBeppyou1607H19>, .makeBepInfo = BepInfo<CQVBepInfo1607H19>,
     .makeOutPut = OutPut<CQVOutPutB60S1670H19>, .itemList = 'D', .currentFrom = 0, .filedBefore = 20200401,
     .print = {.reportCode = 6719, .shougakuTotal = true}, .dialog = {.box = 7, .skipOrder = 110},
     .tag = {"HJK160719", {18, -1}, K::Plain, R::D, W::HService, nullptr, 24, 30, -1}},
    {.code = BK_1608H19, .suffix = "1608H19", .design = D::SHORT, .defaultCase = 2,
     .makeBuilder = Builder<CQVBeppyou1608H19>, .makeBepInfo = BepInfo<CQVBepInfo1608H19>,
     .makeOutPut = OutPut<CQVOutPutB60S1680H19>, .itemList = 'D', .currentFrom = 0,
     .print = {.reportCode = 6819}, .dialog = {.box = 8, .skipOrder = 120},
     .tag = {"HJK160819", {19, 20}, K::LumpSum, R::D, W::G, nullptr, 25, 31, 32}},
    // H33
    {.code = BK_1606H33, .suffix = "1606H33", .design = D::TWO_TABLE, .defaultCase = 2,
     .makeBuilder = Builder<CQVBeppyou1606H33>, .makeBepInfo = BepInfo<CQVBepInfo1606H33>,
     .makeOutPut = OutPut<CQVOutPutB60S1660H33>, .itemList = 'H', .currentFrom = 20210616,
     .print = {.reportCode = 6633}, .dialog = {.box = 6, .skipOrder = 90},
     .tag = {"HJK160619", {21, 22}, K::Deferred, R::C, W::FEra, nullptr, 33, 34, -1}},
    // H34
    {.code = BK_1601H34, .suffix = "1601H34", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1601H34>, .makeBepInfo = BepInfo<CQVBepInfo1601H34>,
     .makeOutPut = OutPut<CQVOutPutB60S1610H34>, .itemList = 'E', .currentFrom = 20220401,
     .print = {.reportCode = 6134, .shougakuNote = N::FORM1601}, .dialog = {.box = 1, .skipOrder = 40},
     .tag = {"HJK160119", {23, -1}, K::MonthPair, R::A, W::B, "TEIGAKU_OTHER_19", 35, 38, -1}},
    {.code = BK_1602H34, .suffix = "1602H34", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1602H34>, .makeBepInfo = BepInfo<CQVBepInfo1602H34>,
     .makeOutPut = OutPut<CQVOutPutB60S1620H34>, .itemList = 'F', .currentFrom = 20220401,
     .print = {.reportCode = 6234, .shougakuNote = N::FORM1602}, .dialog = {.box = 2, .skipOrder = 50},
     .tag = {"HJK160219", {24, -1}, K::MonthPair, R::A, W::C, "TEIRITU_OTHER_19", 36, 39, -1}},
    {.code = BK_1604H34, .suffix = "1604H34", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1604H34>, .makeBepInfo = BepInfo<CQVBepInfo1604H34>,
     .makeOutPut = OutPut<CQVOutPutB60S1640H34>, .itemList = 'I', .currentFrom = 20220401,
     .print = {.reportCode = 6434}, .dialog = {.box = 4, .skipOrder = 60},
     .tag = {"HJK160419", {25, -1}, K::Plain, R::A, W::D, "LEASE_OTHER", 37, 40, -1}},
    // H35
    {.code = BK_1608H35, .suffix = "1608H35", .design = D::SHORT, .defaultCase = 2,
     .makeBuilder = Builder<CQVBeppyou1608H35>, .makeBepInfo = BepInfo<CQVBepInfo1608H35>,
     .makeOutPut = OutPut<CQVOutPutB60S1680H35>, .itemList = 'D', .currentFrom = 20230401,
     .print = {.reportCode = 6835}, .dialog = {.box = 8, .skipOrder = 130},
     .tag = {"HJK160819", {26, 27}, K::LumpSum, R::D, W::G, nullptr, 41, 42, 43}},
    // H37
    {.code = BK_1604H37, .suffix = "1604H37", .design = D::ONE_TABLE, .defaultCase = 1,
     .makeBuilder = Builder<CQVBeppyou1604H37>, .makeBepInfo = BepInfo<CQVBepInfo1604H37>,
     .makeOutPut = OutPut<CQVOutPutB60S1640H37>, .itemList = 'J', .currentFrom = 20250401,
     .print = {.reportCode = 6437}, .dialog = {.box = 4, .skipOrder = 70},
     .tag = {"HJK160419", {28, -1}, K::Plain, R::A, W::DE, "LEASE_OTHER", 44, 45, -1}},
    {.code = BK_1606H37, .suffix = "1606H37", .design = D::TWO_TABLE, .defaultCase = 2,
     .makeBuilder = Builder<CQVBeppyou1606H37>, .makeBepInfo = BepInfo<CQVBepInfo1606H37>,
     .makeOutPut = OutPut<CQVOutPutB60S1660H37>, .itemList = 'H', .currentFrom = 20250401,
     .print = {.reportCode = 6637}, .dialog = {.box = 6, .skipOrder = 100},
     .tag = {"HJK160619", {29, 30}, K::Deferred, R::C, W::FEra, nullptr, 46, 47, -1}},
};
// clang-format on
static_assert(std::size(kRows) == kBeppyouCount, "kBeppyouCount counts the rows of the edition table");

// Copies the rows into a std::array, because a built-in array cannot initialise one directly. The
// static_assert above ties the row count to kBeppyouCount; without it a missing row would leave a
// blank entry at the end of the table, and a surplus row would be dropped silently.
constexpr std::array<BEPPYOUEDITION, kBeppyouCount> MakeTable() {
    std::array<BEPPYOUEDITION, kBeppyouCount> table{};
    // Row order is kept, so a row's position in kRows is also the index that BeppyouIndex returns.
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = kRows[i];
    return table;
}

}  // namespace

// constinit makes the compiler reject any row that would need work at run time. The table is
// therefore complete before dynamic initialisation starts, and static objects in other sources can
// read it from their constructors whatever the link order.
constinit const std::array<BEPPYOUEDITION, kBeppyouCount> kBeppyouEditions = MakeTable();

// Turns a form code into its position in the table by a linear search over the 22 rows. BK_1601
// gives 0, BK_1601H34 gives 16 and BK_1606H37 gives 21. Inserting a row moves every index after
// it, so an index is good only for the table as built; the code is the stable name of an edition.
int BeppyouIndex(int32_t code) {
    for (int i = 0; i < kBeppyouCount; ++i)
        if (kBeppyouEditions[static_cast<std::size_t>(i)].code == code) return i;
    // BK_16XXALL and BK_JOUKEN have no row and end here, as does any unknown number. Callers must
    // test for -1 before using the result as a subscript.
    return -1;
}

// Returns a pointer into the constant table, so it stays valid for the whole run and must not be
// deleted. A code without a row gives null.
const BEPPYOUEDITION* FindEdition(int32_t code) {
    const int i = BeppyouIndex(code);
    // The sign is tested before the cast, since -1 as a size_t would be a huge subscript.
    return i < 0 ? nullptr : &kBeppyouEditions[static_cast<std::size_t>(i)];
}

// Picks one edition of a form in a single pass, keeping the best row so far. nendoTo is compared
// as a plain number with currentFrom, so it must be written the same way, year, month and day as
// in 20220401. For form 4 the rows start at 0, 20220401 and 20250401: a nendoTo of 20250331 gives
// BK_1604H34, and 20250401 gives BK_1604H37.
int32_t CurrentEditionOf(int formNumber, int32_t nendoTo) {
    // The latest edition in force; before any is in force, the earliest.
    auto better = [nendoTo](const BEPPYOUEDITION& a, const BEPPYOUEDITION& b) {
        // The comparison includes the start day itself, so an edition counts as in force when
        // nendoTo equals its currentFrom.
        const bool aInForce = a.currentFrom <= nendoTo;
        // When just one of the two is in force, that one wins whatever the dates. For form 6 and
        // 20220331, the H37 row, starting at 20250401, loses here to the H33 row, starting at
        // 20210616.
        if (aInForce != (b.currentFrom <= nendoTo)) return aInForce;
        // Both comparisons are strict, so of two rows with the same currentFrom neither is better
        // and the one earlier in the table stays chosen.
        return aInForce ? a.currentFrom > b.currentFrom : a.currentFrom < b.currentFrom;
    };
    const BEPPYOUEDITION* chosen = nullptr;
    // The first matching row is taken without a comparison, which is why `chosen` is tested before
    // it is dereferenced. Rows for which IsCurrent() is false are passed over even when their form
    // number matches, so they cannot serve as the earliest-edition fallback either.
    for (const BEPPYOUEDITION& e : kBeppyouEditions)
        if (e.IsCurrent() && e.FormNumber() == formNumber && (!chosen || better(e, *chosen))) chosen = &e;
    // A form number with no current edition gives 0, which is not the code of any row; passing it
    // to FindEdition yields null and to BeppyouIndex -1.
    return chosen ? chosen->code : 0;
}
