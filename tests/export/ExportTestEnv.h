#pragma once
// The export writer over a data set held in memory and line data made by
// hand: a line-data object of any form code whose lines a test writes, the
// factory that hands them to the export data source, and a reader of an
// export file that checks its bytes and parses it into a tree.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "export/TagExport.h"
#include "foundation/QVYMDCalc.h"
#include "platform/text/Sjis.h"
#include "schedule16/QVHoujinzei.h"
#include "schedule16/QVOutPutB60S6XXX.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

inline WAREKIDATA Wareki(int32_t ymd) {
    WAREKIDATA date;
    date.YMD = ymd;
    if (ymd) CQVYMDCalc().SetWareki(&date);
    return date;
}

// ---- Line data made by hand

inline PRITEM Text(int32_t id, std::string text) { return PRITEM{ITEM_TEXT, id, std::move(text), 0, 0}; }
inline PRITEM Dbl(int32_t id, double value) { return PRITEM{ITEM_DOUBLE, id, "", value, 0}; }
inline PRITEM Int(int32_t id, int32_t value) { return PRITEM{ITEM_INT, id, "", 0, value}; }

inline std::unique_ptr<PRLINE> Line(int32_t kind, std::vector<PRITEM> items = {}) {
    auto line = std::make_unique<PRLINE>();
    line->LineKubun = kind;
    if (kind != LINE_BLANK) {
        line->MakeMaps();
        for (PRITEM& item : items) line->PRItemMap->Put(std::move(item));
    }
    return line;
}
inline std::unique_ptr<PRLINE> Blank() { return Line(LINE_BLANK); }
// A detail line of an asset form with its asset record.
inline std::unique_ptr<PRLINE> Asset(SISANDATA record, std::vector<PRITEM> items = {}) {
    auto line = Line(LINE_MEISAI, std::move(items));
    line->SisanCalcData = std::make_shared<SISANDATA>(std::move(record));
    return line;
}

using LineList = std::vector<std::unique_ptr<PRLINE>>;

// A line-data object of any form code whose lines come from its fill.
class FakeOutPut : public CQVOutPutB60S6XXX {
public:
    explicit FakeOutPut(std::function<void(FakeOutPut&)> fill) : m_fill(std::move(fill)) {}
    void MakeData() override {
        ClearPrintData();
        if (m_fill) m_fill(*this);
    }
    void Add(std::unique_ptr<PRLINE> line) { AppendLine(std::move(line)); }
    void Add(LineList lines) {
        for (auto& line : lines) AppendLine(std::move(line));
    }
    using CQVOutPutB60S6XXX::OutPutBase;

private:
    std::function<void(FakeOutPut&)> m_fill;
};

// LineList per form code for the export data source; forms without a fill get
// an empty line list. Counts the objects it makes.
struct FakeForms {
    std::map<int32_t, std::function<void(FakeOutPut&)>> fill;
    int made = 0;

    TagOutPutFactory Factory() {
        return [this](int32_t code) -> std::unique_ptr<CQVOutPutB60S6XXX> {
            ++made;
            auto it = fill.find(code);
            return std::make_unique<FakeOutPut>(it == fill.end() ? nullptr : it->second);
        };
    }
    // The form's lines, made anew on every rebuild.
    void Set(int32_t code, std::function<LineList()> lines) {
        fill[code] = [lines](FakeOutPut& out) { out.Add(lines()); };
    }
};

// A data set of one business year in memory: profile, date calculator and
// schedule-16 settings, nothing read from a database.
struct MemoryData {
    CQVData data;
    KANYOSAKIDATA* profile = nullptr;

    explicit MemoryData(int32_t from = 20230401, int32_t to = 20240331) {
        data.CreateClass();
        profile = data.GetKanyosaki()->GetKanyosakiData();
        profile->CmEN16_KomonsakiName = "株式会社見本";
        SetYear(from, to);
        Houjinzei().GetJouken()->CalcKessannKubun = 1;
    }
    void SetYear(int32_t from, int32_t to) {
        profile->JigyonendoFrom = Wareki(from);
        profile->JigyonendoTo = Wareki(to);
        data.GetYMDCalc()->SetData(&data);
        data.GetYMDCalc()->SetNendoData(profile->JigyonendoFrom, profile->JigyonendoTo, profile->SeturituYMD,
                                        profile->CyuukannYMD);
    }
    CQVHoujinzei& Houjinzei() { return *data.GetHoujinzei(); }
    void SetOutputCase(int32_t code, int32_t outputCase) { Houjinzei().GetBepInfoJouken(code)->OutputCase = outputCase; }
};

// ---- The export file

struct XmlNode {
    std::string name;
    std::map<std::string, std::string> attrs;
    std::string text;
    std::vector<XmlNode> children;

    // The first child of that name; fails the test when there is none.
    const XmlNode& operator[](const std::string& child) const;
    const XmlNode* Find(const std::string& child) const;
    std::vector<const XmlNode*> All(const std::string& child) const;
    std::vector<std::string> ChildNames() const;
};

// Reads an export file: the declaration line, CR LF after every line, the
// bytes CP932; returns the tree of its element "REPORT" (empty name on a failure).
XmlNode ReadExport(const std::filesystem::path& path);

// Compares an export file with tests/fixtures/export/<name> byte for byte,
// the program's own version aside; QV_UPDATE_GOLDEN=1 writes the golden file
// instead (to be read through before it is committed).
void ExpectGolden(const std::filesystem::path& file, const std::string& name);

// One line per row element under `data` (the export's "DATA"): its path with
// attributes, then its non-empty cells as name=value, each after " | ", the
// row's own name prefix left out of each cell's name.
std::string CellLines(const XmlNode& data);

// Compares such lines with tests/fixtures/export/<name>; a difference names
// the first differing row and its first differing cell. QV_UPDATE_GOLDEN=1
// writes the golden file instead.
void ExpectGoldenCells(const std::string& lines, const std::string& name);

// The file names in a folder.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);

}  // namespace qvtest
