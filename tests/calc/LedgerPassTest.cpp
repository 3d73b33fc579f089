/*
 * Checks that CQVSisan::CalcAllRows() gives ledger rows the same figures as CSisanCalc::CalcAll()
 * gives a lone record, and that a failure during the pass tells which asset caused it. The fixture
 * sets the code lengths before a row goes in, Add() inserts and fills a row, and each test then
 * runs the pass and reads back the rows or the exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/SisanCalc.h"
#include "dataset/QVSisan.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::LedgerEnv;
using calctest::W;

// A ledger of assets as a read leaves them: inputs only, figures zero.
class LedgerPassTest : public testing::Test {
protected:
    void SetUp() override {
        sisan = env.data.GetSisan();
        sisan->SetCodeLength(4);
        sisan->SetBunkatuCodeLength(2);
    }
    // The assignment goes through the base type, so it replaces just the SISANDATA part of the
    // row. SisanCode is set afterwards so that the copy cannot overwrite it.
    SISANROWDATA& Add(const std::string& code, const SISANDATA& asset) {
        EXPECT_EQ(sisan->Insert(code + "00", ""), 1);
        SISANROWDATA& row = *sisan->GetSisanPtr(code + "00");
        static_cast<SISANDATA&>(row) = asset;
        row.SisanCode = code;
        return row;
    }
    LedgerEnv env;
    CQVSisan* sisan = nullptr;
};

TEST_F(LedgerPassTest, EveryRowGetsTheFiguresOfAStandaloneCalculation) {
    SISANDATA assets[] = {
        env.Asset(1, 10, 1000000, 20240401),             // 200%, first year
        env.Asset(2, 10, 1200000, 20200401, 0, 600000),  // straight line
        env.Asset(1, 10, 1000000, 20000401, 0, 60000),   // old declining balance at its 5%
        env.Asset(2, 10, 1200000, 20240801),             // put into service in month 5
        env.Asset(5, 60, 600000, 20240401),              // lease period
    };
    assets[2].ZanzonInputRitu = 10;
    int n = 0;
    for (const SISANDATA& a : assets) Add("A00" + std::to_string(n++), a);
    sisan->CalcAllRows();

    CSisanCalc calc;
    env.Setup(calc);
    for (int i = 0; i < sisan->GetDataCount(); ++i) {
        SCOPED_TRACE(i);
        const SISANROWDATA& row = *sisan->GetSisanPtrFromIndex(i);
        // CalcAll() writes into the record it is given, so it gets a copy. Index i fits both sides
        // because codes A000 to A004 ascend in array order.
        SISANDATA alone = assets[i];
        calc.CalcAll(&alone);
        EXPECT_EQ(row.ToukiShoukyakugaku, alone.ToukiShoukyakugaku);
        EXPECT_EQ(row.KimatuChoubokakaku, alone.KimatuChoubokakaku);
        EXPECT_EQ(row.ShoukyakuGendogaku, alone.ShoukyakuGendogaku);
        EXPECT_EQ(row.KeisanKisogaku, alone.KeisanKisogaku);
        EXPECT_EQ(row.Shoukyakuritu, alone.Shoukyakuritu);
        for (int m = 0; m < 12; ++m) EXPECT_EQ(row.GetugakuData.Getugaku[m], alone.GetugakuData.Getugaku[m]);
    }
    // First row: 1,000,000 x 200 / 1000. Third: 60,000 less the 5% of cost, 50,000, leaves 10,000.
    // Fourth: 120,000 x 8 / 12 months = 80,000.
    EXPECT_EQ(sisan->GetSisanPtrFromIndex(0)->ToukiShoukyakugaku, 200000);
    EXPECT_EQ(sisan->GetSisanPtrFromIndex(1)->ToukiShoukyakugaku, 120000);
    EXPECT_EQ(sisan->GetSisanPtrFromIndex(2)->ToukiShoukyakugaku, 10000);
    EXPECT_EQ(sisan->GetSisanPtrFromIndex(3)->ToukiShoukyakugaku, 80000);
    EXPECT_EQ(sisan->GetSisanPtrFromIndex(4)->ToukiShoukyakugaku, 120000);  // 12 of 60 months
}

TEST_F(LedgerPassTest, ARefusedRecordNamesItsAsset) {
    Add("A001", env.Asset(2, 10, 1200000, 20200401, 0, 600000));
    SISANDATA bad = env.Asset(2, 10, 1200000, 20200401, 0, 600000);
    bad.ShoukyakuHouhou = 9;
    // A valid row stands before the bad one, so naming the first row would not pass.
    Add("A002", bad);
    try {
        sisan->CalcAllRows();
        FAIL() << "no failure";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "償却方法のデータ区分が不正です。");
        const TRAILITEM last = e.GetTrailItem(e.GetTrailCount() - 1);
        EXPECT_EQ(last.strClassName, "CQVSisan");
        EXPECT_EQ(last.strMethod, "CalcAllRows() [A00200]");
    }
}

}  // namespace
