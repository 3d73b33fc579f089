#pragma once
// The lump-sum and small-amount fixture read as the export reads a data set,
// with the line-data objects of the export over it.
#include <memory>
#include <stdexcept>
#include <string>

#include "Schedule16TestEnv.h"
#include "dataset/DemoBuilder.h"
#include "dataset/QVData.h"
#include "foundation/QVDB.h"

namespace qvtest {

struct ShortFormsEnv {
    CQVData data;
    CQVOutPutBaseB60 source;

    explicit ShortFormsEnv(int32_t dataKey = 1) {
        // One server for the test program.
        static const std::string server =
            BuildDataServerFromFixture(QV_SOURCE_DIR "/tests/fixtures/schedule16/shortforms.txt");
        data.CreateClass();
        data.SetShowProgress(0);
        data.GetDB()->SetDataKey(dataKey);
        data.GetDB()->SetDBInfo(server, "QV72DB", "shortforms");
        if (data.ReadData(1) != 1) throw std::runtime_error("the fixture was not read");
        source.SetData(&data);
    }

    CQVHoujinzei& Houjinzei() { return *data.GetHoujinzei(); }
    void SetOutputCase(int32_t code, int32_t outputCase) { qvtest::SetOutputCase(data, code, outputCase); }
    std::unique_ptr<CQVOutPutB60S6XXX> Lines(int32_t code) { return MakeLines(data, source, code); }
};

}  // namespace qvtest
