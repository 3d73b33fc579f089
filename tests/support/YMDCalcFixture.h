#pragma once
// Era dates, fiscal-month rows and a date-calculator fixture shared by the
// date tests of the foundation and of the data set.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/QVYMDCalc.h"

namespace qvtest {

// An era date with its era parts taken from the date number.
inline WAREKIDATA W(int32_t ymd) {
    WAREKIDATA w;
    w.YMD = ymd;
    CQVYMDCalc().SetWareki(&w);
    return w;
}

using RowList = std::vector<std::pair<int32_t, int32_t>>;

// The table's rows as "from-to" date numbers, empty rows left out.
inline RowList RowsOf(const NENDOTUKIDATA* table) {
    RowList rows;
    for (int i = 0; i < kNendoTukiCount; ++i)
        if (table[i].NendoFrom.YMD != 0 || table[i].NendoTo.YMD != 0)
            rows.emplace_back(table[i].NendoFrom.YMD, table[i].NendoTo.YMD);
    return rows;
}

// A date calculator and the profile it reads; the derived fixture links them.
class YMDCalcFixture : public testing::Test {
protected:
    void SetPeriod(int32_t from, int32_t to, int32_t seturitu = 0, int32_t cyuukan = 0) {
        calc->SetNendoData(W(from), W(to), W(seturitu), W(cyuukan));
    }
    NENDODATA Nendo() const {
        NENDODATA n;
        calc->GetNendoData(&n);
        return n;
    }

    CQVYMDCalc* calc = nullptr;
    KANYOSAKIDATA* profile = nullptr;
};

}  // namespace qvtest
