#pragma once
// A data set on a copy of the demo server, read as the program reads it.
#include <gtest/gtest.h>

#include <string>

#include "dataset/QVData.h"
#include "dataset/QVSisan.h"
#include "foundation/QVDB.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

// Reads business `dataKey` of a fresh copy of the demo server into `data`
// (created here); true when it was read.
inline bool ReadDemoDataSet(CQVData& data, int32_t dataKey = 1) {
    data.CreateClass();
    data.SetShowProgress(0);
    data.GetDB()->SetDataKey(dataKey);
    data.GetDB()->SetDBInfo(CopyFixtureServer("DEMO"), "QV72DB", "qv72demo");
    return data.ReadData(1) == 1;
}

// The fixed asset of a code (without sub-code); null when there is none.
inline SISANROWDATA* DemoAsset(CQVData& data, const std::string& sisanCode) {
    for (int32_t i = 0; i < data.GetSisan()->GetDataCount(); ++i)
        if (data.GetSisan()->GetSisanPtrFromIndex(i)->SisanCode == sisanCode)
            return data.GetSisan()->GetSisanPtrFromIndex(i);
    return nullptr;
}

}  // namespace qvtest
