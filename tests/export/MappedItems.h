#pragma once
// The export's mapping over the line data of the schedule forms.
#include <gtest/gtest.h>

#include <string>

#include "export/mapping/TagExportTable.h"
#include "schedule16/PrLine.h"

namespace qvtest {

// Every print item that the export's mapping reads for a form code is on the line.
inline void ExpectMappedItems(const PRLINE& line, int32_t code) {
    static const CQVTagExportTable table;
    for (int group : GetTagGroupsOfForm(code))
        for (int p = 0; p < table.GetSize(group); ++p)
            for (const std::string& id : table.GetAt(group, p)->strCode)
                if (!id.empty()) {
                    EXPECT_NE(line.FindItem(std::stoi(id)), nullptr) << code << " " << id;
                }
}

}  // namespace qvtest
