#pragma once
// A forms fixture read as the export reads a data set, with the line-data
// objects of the export over it.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "Schedule16TestEnv.h"
#include "dataset/QVData.h"
#include "dataset/QVIkkatuGoukei.h"
#include "dataset/QVShougakuSisan.h"
#include "foundation/QVDB.h"
#include "schedule16/QVOutPut.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

struct FixtureFormsEnv {
    CQVData data;
    CQVOutPutBaseB60 source;

    FixtureFormsEnv(const std::string& fixture, const char* database, int32_t dataKey) {
        // One server per fixture and test program.
        static std::map<std::string, std::string> servers;
        std::string& server = servers[fixture];
        if (server.empty()) server = qvtest::CopyFixtureServerOf(fixture);
        data.CreateClass();
        data.SetShowProgress(0);
        data.GetDB()->SetDataKey(dataKey);
        data.GetDB()->SetDBInfo(server, "QV72DB", database);
        if (data.ReadData(1) != 1) throw std::runtime_error("the fixture was not read");
        source.SetData(&data);
    }

    CQVHoujinzei& Houjinzei() { return *data.GetHoujinzei(); }
    void SetOutputCase(int32_t code, int32_t outputCase) { qvtest::SetOutputCase(data, code, outputCase); }
    std::unique_ptr<CQVOutPutB60S6XXX> Lines(int32_t code) { return MakeLines(data, source, code); }
};

// A lump-sum line's group: "2022/1" the group of that period start and
// method ("+" taken over).
inline std::string GroupOf(const PRLINE& line) {
    const IKKATUGOUKEIDATA& g = *line.Extra().IkkatuCalcData;
    return std::to_string(g.NendoFrom.YMD / 10000) + "/" + std::to_string(g.ShoukyakuHousiki) +
           (g.KisyuchoubokakakuInputKubun == 1 ? "+" : "");
}

// The first detail line of a lump-sum group; null when none.
inline const PRLINE* GroupLine(const CQVOutPut& out, const std::string& group) {
    for (const PRLINE* line : out.GetLineArray())
        if (line->LineKubun == LINE_MEISAI && GroupOf(*line) == group) return line;
    return nullptr;
}

// The first detail line of a small-amount asset; null when none.
inline const PRLINE* ShougakuLine(const CQVOutPut& out, const std::string& code) {
    for (const PRLINE* line : out.GetLineArray())
        if (line->LineKubun == LINE_MEISAI && line->Extra().ShougakuData->SisanCode == code) return line;
    return nullptr;
}

// The lump-sum groups and small-amount assets of shortforms.txt.
struct ShortFormsEnv : FixtureFormsEnv {
    explicit ShortFormsEnv(int32_t dataKey = 1)
        : FixtureFormsEnv(QV_SOURCE_DIR "/tests/fixtures/schedule16/shortforms.txt", "shortforms", dataKey) {}
};

// The fixed assets of kyuforms.txt, for the editions before 2007.
struct KyuFormsEnv : FixtureFormsEnv {
    KyuFormsEnv() : FixtureFormsEnv(QV_SOURCE_DIR "/tests/fixtures/schedule16/kyuforms.txt", "kyuforms", 1) {}
};

}  // namespace qvtest
