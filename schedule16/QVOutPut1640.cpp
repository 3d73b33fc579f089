// Schedule 16(4): the items of each edition with their zero rules.
#include "schedule16/QVOutPut1640.h"

#include <initializer_list>
#include <vector>

namespace {

using R = ZeroRule;
using Items = std::vector<HOUHOUITEM>;

// The items of the editions in form order, by the parts that differ.
const Items kHead = {
    {10005000, R::OFF}, {10006000, R::OFF}, {10007000, R::OFF}, {10053000, R::OFF}, {10008000, R::OFF},
    {10009000, R::K},   {10010000, R::OFF}, {10011000, R::K},   {10013000, R::OFF}, {10018000, R::K},
};
// Only the H37 design takes this part.
const Items kKeika = {
    {10079000, R::OFF}, {10080000, R::OFF}, {10081000, R::OFF}, {10082000, R::L},
    {10083000, R::OFF}, {10084000, R::L},   {10085000, R::OFF},
};
const Items kBook = {
    {10014000, R::ON},  {10015000, R::OFF}, {10016000, R::OFF}, {10017000, R::A},
    {10020200, R::OFF}, {10020400, R::OFF}, {10075000, R::ON},
};
// Only the H19 design takes this part, together with kTokubetuFusoku.
const Items kTokubetu = {
    {10029000, R::OFF}, {10030000, R::OFF}, {10031000, R::OFF}, {10033000, R::OFF},
    {10034000, R::OFF}, {10035000, R::OFF}, {10036000, R::ON},
};
const Items kKafusoku = {
    {10037000, R::ON},  {10038000, R::OFF}, {10039000, R::OFF}, {10040000, R::OFF},
    {10041000, R::OFF}, {10042000, R::OFF}, {10043000, R::G},
};
const Items kTokubetuFusoku = {{10044000, R::OFF}, {10045000, R::OFF}, {10046000, R::H}};

// The new-method items under the edition's rule.
Items Sin(ZeroRule rule) { return {{10076000, rule}, {10077000, rule}, {10068000, rule}}; }

// Joins the parts in the order given, so the argument order is the item order of the form. The two
// id lists are the same for every edition, though 10044000 and 10045000 are items of H19 alone.
HOUHOUDESIGN<MEISAI1604> Design(std::initializer_list<Items> parts) {
    Items items;
    for (const Items& part : parts) items.insert(items.end(), part.begin(), part.end());
    return {&Cells1604, std::move(items), {10039000, 10040000, 10041000, 10042000}, {10044000, 10045000}, false};
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference may be held. The call
// needs the item lists above to be constructed, so it must not be made while another file's
// globals are being initialised.
const HOUHOUDESIGN<MEISAI1604>& Design1604H19() {
    static const auto design = Design({kHead, Sin(R::F), kBook, kTokubetu, kKafusoku, kTokubetuFusoku});
    return design;
}

// The H19 design without its two kTokubetu parts: 27 items instead of 37.
const HOUHOUDESIGN<MEISAI1604>& Design1604H34() {
    static const auto design = Design({kHead, Sin(R::F), kBook, kKafusoku});
    return design;
}

// Adds kKeika between the head and the new-method items, which follow rule N here instead of F.
const HOUHOUDESIGN<MEISAI1604>& Design1604H37() {
    static const auto design = Design({kHead, kKeika, Sin(R::N), kBook, kKafusoku});
    return design;
}
