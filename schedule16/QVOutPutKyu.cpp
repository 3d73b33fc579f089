// The line data of 16(1) and 16(2) before 2007: their items, of which only
// the carried balances decide by rule whether a zero shows.
#include "schedule16/QVOutPutHouhou.h"

using R = ZeroRule;

// Rule G lets 10043000 show a zero when one of 10039000 to 10042000 is not 0: with 10040000 at
// 1200 it shows 0, with all four at 0 it stays empty. Rule H does the same for 10046000 from
// 10044000 and 10045000. An item whose id has no cell in Cells1601Kyu is skipped without an error.
const HOUHOUDESIGN<MEISAIKYU>& DesignA1() {
    static const HOUHOUDESIGN<MEISAIKYU> design{
        &Cells1601Kyu,
        {
            {10005000, R::OFF}, {10006000, R::OFF}, {10007000, R::OFF}, {10008000, R::OFF}, {10009000, R::ON},
            {10010000, R::OFF}, {10011000, R::ON},  {10012000, R::ON},  {10013000, R::ON},  {10014000, R::ON},
            {10015000, R::OFF}, {10016000, R::OFF}, {10017000, R::ON},  {10018000, R::ON},  {10019000, R::OFF},
            {10020000, R::OFF}, {10020100, R::OFF}, {10020200, R::OFF}, {10020400, R::OFF}, {10021000, R::OFF},
            {10022000, R::OFF}, {10023000, R::OFF}, {10024000, R::OFF}, {10025000, R::OFF}, {10026000, R::OFF},
            {10027000, R::OFF}, {10028000, R::OFF}, {10029000, R::OFF}, {10030000, R::OFF}, {10031000, R::OFF},
            {10032000, R::OFF}, {10033000, R::OFF}, {10034000, R::OFF}, {10035000, R::OFF}, {10036000, R::OFF},
            {10037000, R::ON},  {10038000, R::OFF}, {10039000, R::OFF}, {10040000, R::OFF}, {10041000, R::OFF},
            {10042000, R::OFF}, {10043000, R::G},   {10044000, R::OFF}, {10045000, R::OFF}, {10046000, R::H},
        },
        {10039000, 10040000, 10041000, 10042000},
        {10044000, 10045000},
        false,
    };
    return design;
}

// The same id can follow another rule here than in DesignA1: 10046000 is the rule G item, fed by
// 10042000 to 10045000, while there it follows H. Rule H moves to 10049000, fed by 10047000 and
// 10048000. When an item is moved or added, its rule and the G and H id lists must be changed
// together, or a zero balance is judged by the wrong amounts.
const HOUHOUDESIGN<MEISAIKYU>& DesignB1() {
    static const HOUHOUDESIGN<MEISAIKYU> design{
        &Cells1602Kyu,
        {
            {10005000, R::OFF}, {10006000, R::OFF}, {10007000, R::OFF}, {10008100, R::OFF}, {10023200, R::OFF},
            {10009000, R::ON},  {10010000, R::OFF}, {10011000, R::ON},  {10012000, R::ON},  {10013000, R::ON},
            {10014000, R::ON},  {10015000, R::OFF}, {10016000, R::OFF}, {10017000, R::ON},  {10018000, R::ON},
            {10019000, R::OFF}, {10020000, R::OFF}, {10021000, R::ON},  {10022000, R::OFF}, {10023000, R::OFF},
            {10024000, R::OFF}, {10025000, R::OFF}, {10026000, R::OFF}, {10027000, R::OFF}, {10028000, R::OFF},
            {10029000, R::OFF}, {10030000, R::OFF}, {10031000, R::OFF}, {10032000, R::OFF}, {10033000, R::OFF},
            {10034000, R::OFF}, {10035000, R::OFF}, {10036000, R::OFF}, {10037000, R::OFF}, {10038000, R::OFF},
            {10039000, R::OFF}, {10040000, R::ON},  {10041000, R::OFF}, {10042000, R::OFF}, {10043000, R::OFF},
            {10044000, R::OFF}, {10045000, R::OFF}, {10046000, R::G},   {10047000, R::OFF}, {10048000, R::OFF},
            {10049000, R::H},
        },
        {10042000, 10043000, 10044000, 10045000},
        {10047000, 10048000},
        false,
    };
    return design;
}
