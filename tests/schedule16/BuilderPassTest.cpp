// The fixed-asset form builders compute each copy once, on loading: every
// asset of the fixtures, under every edition's calculator set-up, must come
// out of a second pass unchanged.
#include <gtest/gtest.h>

#include <string>

#include "ReadFormsEnv.h"
#include "dataset/SisanData.h"
#include "schedule16/EditionTable.h"
#include "schedule16/QVBeppyouSisan.h"

namespace {

// The names of the fields (and monthly blocks) in which two records differ.
std::string Differences(const SISANDATA& a, const SISANDATA& b) {
    std::string out;
    for (const SISANFIELDDEF& f : SisanFields()) {
        const bool differ = (f.intField && a.*f.intField != b.*f.intField) ||
                            (f.doubleField && a.*f.doubleField != b.*f.doubleField) ||
                            (f.textField && (a.*f.textField).view() != (b.*f.textField).view()) ||
                            (f.dateField && (a.*f.dateField).YMD != (b.*f.dateField).YMD);
        if (differ) out += std::string(" ") + f.name;
    }
    auto blocks = [&](const GETUGAKUDATA& x, const GETUGAKUDATA& y, const char* name) {
        bool differ = x.Sagaku != y.Sagaku || x.Goukei != y.Goukei;
        for (int m = 0; m < 12; ++m) differ = differ || x.Getugaku[m] != y.Getugaku[m] || x.Hasuu[m] != y.Hasuu[m];
        if (differ) out += std::string(" ") + name;
    };
    blocks(a.GetugakuData, b.GetugakuData, "GetugakuData");
    blocks(a.JyosaiGetugakuData.Get(), b.JyosaiGetugakuData.Get(), "JyosaiGetugakuData");
    return out;
}

void ExpectLoadedCopiesAreFinal(qvtest::ReadFormsEnv& env) {
    int copies = 0;
    for (const BEPPYOUEDITION& e : kBeppyouEditions) {
        auto* builder = dynamic_cast<CQVBeppyouSisan*>(env.data.GetBeppyou(e.code));
        if (!builder) continue;
        builder->SetKeisanSiteibi();
        builder->ClearData();
        builder->DataCopy();
        // A one-table builder leaves table 1 empty.
        for (int32_t t = 0; t < 2; ++t) {
            for (BEPPYOU_MEISAI* row : builder->GetMeisaihyou(t)) {
                SISANDATA twice = *row->SisanCalcData;
                builder->GetSisanCalc().CalcAll(&twice);
                EXPECT_EQ(Differences(*row->SisanCalcData, twice), "")
                    << e.suffix << " " << std::string(twice.SisanCode.view());
                ++copies;
            }
        }
        builder->ClearData();
    }
    EXPECT_GT(copies, 0);
}

TEST(BuilderPass, ASecondPassChangesNoLoadedCopy) {
    qvtest::DemoFormsEnv demo;
    ExpectLoadedCopiesAreFinal(demo);
    qvtest::Forms4Env forms4;
    ExpectLoadedCopiesAreFinal(forms4);
}

}  // namespace
