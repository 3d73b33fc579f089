#pragma once
// What the form tests share besides the settings and line data of a form
// edition (Schedule16TestEnv.h): lines found by asset or caption, items
// checked, and line layouts as text.
#include <gtest/gtest.h>

#include <string>

#include "schedule16/QVOutPut.h"

namespace qvtest {

// A line as the layout tables write it: "A0102" an asset line, "Tcaption" a
// total line ("M" for a method total), "_" a blank line.
inline std::string Layout(const CQVOutPut& out) {
    std::string s;
    for (const PRLINE* line : out.GetLineArray()) {
        if (!s.empty()) s += ",";
        switch (line->LineKubun) {
            case LINE_MEISAI: s += "A" + line->SisanData->SisanCode.str(); break;
            case LINE_GOUKEI: s += (line->GoukeiFlag ? "M" : "T") + line->ItemText(10005000); break;
            case LINE_BLANK: s += "_"; break;
            default: s += "?";
        }
    }
    return s;
}

// The first line whose asset (either section) has the code; null when none.
inline const PRLINE* AssetLine(const CQVOutPut& out, const std::string& code) {
    for (const PRLINE* line : out.GetLineArray()) {
        if (line->SisanData && line->SisanData->SisanCode == code) return line;
        if (line->Extra().Sisan2Data && line->Extra().Sisan2Data->SisanCode == code) return line;
    }
    return nullptr;
}

// The first total line of a caption (item 10005000); null when none.
inline const PRLINE* TotalLine(const CQVOutPut& out, const std::string& caption) {
    for (const PRLINE* line : out.GetLineArray())
        if (line->LineKubun == LINE_GOUKEI && line->ItemText(10005000) == caption) return line;
    return nullptr;
}

// The export text of an item of the line; null `text`: the line has no such
// item.
inline void ExpectItem(const PRLINE* line, int32_t id, const char* text) {
    ASSERT_NE(line, nullptr);
    if (!text) {
        EXPECT_EQ(line->FindItem(id), nullptr);
        return;
    }
    ASSERT_NE(line->FindItem(id), nullptr);
    EXPECT_EQ(line->ItemText(id), text);
}

}  // namespace qvtest
