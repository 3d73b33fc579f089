#pragma once
// The split of a period's amount over selling and administrative expenses,
// manufacturing cost and non-operating expenses by three shares written as
// fractions of decimal texts: the one rule the fixed-asset, retirement-
// obligation and small-amount figures share. Also the business-use ratio of
// an individual's record, which both asset records read alike.
#include <cstdint>

#include "foundation/CalcNumber.h"
#include "platform/text/NumberText.h"

struct KEIHIANBUNGAKU {
    double Hanbaikanrihi = 0;
    double Seizouhi = 0;
    double Eigyougaihiyou = 0;
};

// The six texts in the order: selling and administrative numerator and
// denominator, manufacturing numerator and denominator, non-operating
// numerator and denominator. Each is taken in hundredths (x 100 + 0.001, cut;
// a denominator of 0 counts as 1); a text beyond 9999999999 in size (the
// most ten characters write without an exponent) makes shares that do not
// add up.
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

// The business-use ratio's two texts (JigyouSenyouWariaiBunsi, ..Bunbo) of a
// record as numbers.
template <class R>
void ReadJigyouSenyouWariai(const R& d, CCalcNumber& bunsi, CCalcNumber& bunbo) {
    CCalcNumber::FromText(d.JigyouSenyouWariaiBunsi.c_str(), bunsi);
    CCalcNumber::FromText(d.JigyouSenyouWariaiBunbo.c_str(), bunbo);
}

// How a record keeps its computed business-use ratio (JigyouSenyouWariaiKeisan).
enum class WariaiKeisan {
    Fraction,      // the fraction with its digits (the fixed-asset record)
    WholePercent,  // the whole percent, cut (the small-amount record)
};

// The business-use ratio of a record: a corporation's record has none (its
// texts are cleared); a denominator of 0 or below gives none; a ratio
// outside 0 to 1 leaves the record's figures as they stand. The text is the
// whole percent, cut.
template <class R>
void CalcJigyouSenyouWariaiOf(R& d, bool houjin, WariaiKeisan keisan) {
    if (houjin) {
        d.JigyouSenyouWariaiBunsi.clear();
        d.JigyouSenyouWariaiBunbo.clear();
        d.JigyouSenyouWariaiKeisan = 0;
        d.JigyouSenyouWariaiText.clear();
        return;
    }
    CCalcNumber bunsi, bunbo;
    ReadJigyouSenyouWariai(d, bunsi, bunbo);
    if (bunbo.Sign() <= 0) {
        d.JigyouSenyouWariaiKeisan = 0;
        d.JigyouSenyouWariaiText.clear();
        return;
    }
    const CCalcNumber fraction = bunsi / bunbo;
    const CCalcNumber percent = fraction * 100;
    if (percent.Sign() < 0 || percent > CCalcNumber(100)) return;
    const double whole = RoundAmount(percent, 256);
    d.JigyouSenyouWariaiKeisan = keisan == WariaiKeisan::WholePercent ? whole : fraction.GetDouble();
    d.JigyouSenyouWariaiText = FormatFixed(whole, 0);
}
