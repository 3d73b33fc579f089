// Output conditions and the fixed items they switch.
#include <gtest/gtest.h>

#include "formprint/PCFixedField.h"
#include "formprint/PCModeBranch.h"
#include "formprint/PCValControl.h"

namespace {

// Evaluates output conditions over stored values, then checks the fixed items whose attribute set
// such a condition picks. Evaluate turns a list of Term into a condition and asks a copy of it for
// the answer. A condition reads its values through a pointer to the store, so the store must be
// set first and outlive it, and a value put later changes the answer. An item uses attribute set 1
// while its condition holds and set 2 otherwise.
struct Term {
    const char* member;
    const char* op;
    const char* value;
    const char* connector;  // null for the first term
};

int Evaluate(CPCValControl& store, std::initializer_list<Term> terms, int sw = 1) {
    CPCModeBranch b;
    b.SetSwitch(sw);
    b.SetValControl(&store);
    for (const auto& t : terms) {
        // The first term has to come without a connector, as SetIf sets the condition that AddTerm
        // then extends.
        if (!t.connector)
            b.SetIf(t.member, t.op, t.value);
        else
            b.AddTerm(t.member, t.op, t.value, t.connector);
    }
    CPCModeBranch copy = b;  // copies keep the store
    return copy.IsOutput();
}

}  // namespace

// A failed AND ends the evaluation: in the row of three terms the last one holds and is joined by
// OR, yet the answer is 0, which neither way of bracketing the terms would give. An unknown
// operator such as => and a missing member make a term fail.
TEST(Conditions, TermsByValueKindAndConnectors) {
    CPCValControl store;
    store.PutJuncValue("AMOUNT", 150);
    store.PutJuncValue("TEXT150", "150");
    store.PutJuncValue("NAME", "ABC");
    store.PutJuncValue("B", "B");
    store.PutJuncValue("S", static_cast<short>(-2));
    store.PutJuncValue("D", 2.5);
    // In Shift_JIS this half-width kana is the byte B1 and the kanji it is compared with starts
    // with EA, so it sorts lower. In UTF-8 the first bytes are EF and E7, which would reverse the
    // order.
    store.PutJuncValue("KANA", "ｱ");
    struct Case {
        std::initializer_list<Term> terms;
        int expected;
    } cases[] = {
        {{{"AMOUNT", ">", "100", nullptr}}, 1},
        {{{"AMOUNT", ">", "150", nullptr}}, 0},
        {{{"TEXT150", ">", "100", nullptr}}, 0},  // a text compared without quotes never holds
        {{{"AMOUNT", "==", "\"150\"", nullptr}}, 0},  // a number compared with a text never holds
        {{{"NAME", "==", "\"ABC\"", nullptr}}, 1},
        {{{"NAME", "==", "ABC", nullptr}}, 0},
        {{{"B", ">", "\"AZ\"", nullptr}}, 1},
        {{{"KANA", ">", "\"熙\"", nullptr}}, 0},  // Shift_JIS order, not UTF-8 order
        {{{"S", "<", "-1", nullptr}}, 1},
        {{{"D", "!=", "2.5", nullptr}}, 0},
        {{{"MISSING", "==", "1", nullptr}}, 0},
        {{{"AMOUNT", "=>", "1", nullptr}}, 0},
        {{{"AMOUNT", ">", "1", nullptr}, {"NAME", "==", "\"X\"", "AND"}, {"AMOUNT", ">", "1", "OR"}}, 0},
        {{{"NAME", "==", "\"X\"", nullptr}, {"AMOUNT", ">", "1", "OR"}}, 1},
        {{{"AMOUNT", ">", "1", nullptr}, {"NAME", "==", "\"X\"", "OR"}}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(Evaluate(store, c.terms), c.expected);
    EXPECT_EQ(Evaluate(store, {{"MISSING", "==", "1", nullptr}}, 0), 1);  // no switch: always holds
}

TEST(Conditions, IndexesOfPageLevelValues) {
    CPCValControl store;
    store.PutFileValue("PRICE", 10, 1);
    store.PutFileValue("PRICE", 30, 3);
    store.PutFileValue("OTHER", 5, 1);
    store.PutJuncValue("PRICE", 99);
    CPCModeBranch b;
    b.SetSwitch(1);
    b.SetValControl(&store);
    b.SetIf("PRICE", "==", "30");
    // A term without an index, on the member being asked about, takes the caller's index: 30 at
    // index 3 holds, 10 at index 1 does not.
    EXPECT_EQ(b.IsOutput("PRICE", 3), 1);
    EXPECT_EQ(b.IsOutput("PRICE", 1), 0);
    EXPECT_EQ(b.IsOutput("PRICE", 2), 0);  // no value at 2: the junction value 99
    CPCModeBranch other;
    other.SetSwitch(1);
    other.SetValControl(&store);
    other.SetIf("OTHER", "==", "5");  // another member without an index looks at index 1
    // Index 3 belongs to PRICE and is not applied to OTHER, which has a value at index 1 only.
    EXPECT_EQ(other.IsOutput("PRICE", 3), 1);
    CPCModeBranch indexed;
    indexed.SetSwitch(1);
    indexed.SetValControl(&store);
    indexed.SetIf("PRICE[3]", ">", "20");
    // An index written in the term is used as it stands, so the call needs no member or index.
    EXPECT_EQ(indexed.IsOutput(), 1);
}

TEST(FixedItems, AttributeSetsAndElementCalls) {
    CPCValControl store;
    CPCModeBranch never;
    never.SetSwitch(1);
    never.SetValControl(&store);
    // X is not in the store yet, so the condition fails and the item falls to attribute set 2.
    never.SetIf("X", "==", "1");

    CPCStringFixedField text;
    text.SetModeBranch(never);
    text.SetText("shown only when X is 1", 1);
    text.SetHSize(200, 1);
    PrnElementArray elements;
    ASSERT_EQ(text.MakeElem(elements), 1);
    auto* e = static_cast<CPrnStringElement*>(elements.at(0).get());
    EXPECT_EQ(e->GetString(), "");  // set 2 without lines keeps the defaults
    // The 200 given above went to set 1, so it must not show here.
    EXPECT_EQ(e->GetHSize(), 100);
    EXPECT_EQ(e->GetCharSet(), 128);
    // The item is not touched again: its condition finds the new value in the store, and the next
    // element uses set 1.
    store.PutJuncValue("X", 1);
    text.MakeElem(elements);
    // MakeElem appends, so one array collects the elements of all the items, and the newest is the
    // last.
    EXPECT_EQ(static_cast<CPrnStringElement&>(*elements.at(1)).GetString(), "shown only when X is 1");

    CPCStringFixedField prop;
    prop.SetProportional(1, 1);
    prop.SetPitch(CPrnLength(180, PRN_POS_HIMETRIC), 1);
    prop.SetWSize(200, 1);
    prop.MakeElem(elements);
    auto* p = static_cast<CPrnStringElement*>(elements.back().get());
    EXPECT_EQ(p->GetFontKind(), 2);
    EXPECT_EQ(p->GetPitch(), -1);  // no pitch for a proportional text
    EXPECT_EQ(p->GetWSize(), 200);

    CPCBoxFixedField box;
    box.SetCorner(1 | 8, 1);
    box.MakeElem(elements);
    auto* b = static_cast<CPrnBoxElement*>(elements.back().get());
    // The corner flags are combined bit by bit: 1 | 8 gives 9.
    EXPECT_EQ(b->GetCorner(), 9);
    EXPECT_EQ(b->GetRadius(), 200);

    CPCCircleFixedField circle;
    CPrnPen dash;
    dash.PutStyle(3);
    circle.SetCircleType(2, 1);
    circle.SetPens(CPrnPen(), dash, CPrnPen(), 1);
    // The copy is taken before the source changes to type 3, so it must still answer type 2 and
    // keep the dashed second pen.
    auto copy = circle.Clone();  // copies share nothing with their source
    circle.SetCircleType(3, 1);
    copy->MakeElem(elements);
    auto* c = static_cast<CPrnCircleElement*>(elements.back().get());
    EXPECT_EQ(c->GetCircleType(), 2);
    EXPECT_EQ(c->GetPenAt(1).GetStyle(), 3);
}
