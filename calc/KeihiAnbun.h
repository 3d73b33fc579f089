#pragma once
// The split of a period's amount over selling and administrative expenses,
// manufacturing cost and non-operating expenses by three shares written as
// fractions of decimal texts: the one rule the fixed-asset, retirement-
// obligation and small-amount figures share.
#include <cstdint>

struct KEIHIANBUNGAKU {
    double Hanbaikanrihi = 0;
    double Seizouhi = 0;
    double Eigyougaihiyou = 0;
};

// The six texts in the order: selling and administrative numerator and
// denominator, manufacturing numerator and denominator, non-operating
// numerator and denominator. Each is taken in hundredths (x 100 + 0.001, cut;
// a denominator of 0 counts as 1).
struct KEIHIANBUNTEXTS {
    const char* Text[6] = {};
};

// The six share texts of a record that names them as the ledgers do
// (HanbaikanrihiBunsi .. EigyougaihiyouBunbo); they point into the record.
template <class R>
KEIHIANBUNTEXTS KeihiAnbunTexts(const R& d) {
    return {{d.HanbaikanrihiBunsi.c_str(), d.HanbaikanrihiBunbo.c_str(), d.SeizougenkaBunsi.c_str(),
             d.SeizougenkaBunbo.c_str(), d.EigyougaihiyouBunsi.c_str(), d.EigyougaihiyouBunbo.c_str()}};
}

// True when the three shares add up to exactly one.
bool KeihiAnbunAddsUp(const KEIHIANBUNTEXTS& texts);

// Each part is share x amount toward zero; what the parts leave of the amount
// (itself toward zero) goes to the largest part, the first of equal ones.
// Three zero parts when the shares do not add up to one.
KEIHIANBUNGAKU CalcKeihiAnbunGaku(const KEIHIANBUNTEXTS& texts, double amount);
