#pragma once
// A small form line-data object for the print tests.
#include <memory>
#include <string>
#include <vector>

#include "schedule16/QVOutPutB60S6XXX.h"

namespace qvtest {

// A form object whose lines the test lays: kind 1 and 2 lines carry a text,
// an amount, a count, a mark and a key item, and a key text of their own.
class CPrintOutPut : public CQVOutPutB60S6XXX {
    QV_DECLARE_CLASS(CPrintOutPut, CQVOutPutB60S6XXX)
public:
    void Lay(const std::vector<int32_t>& kinds) {
        for (int32_t kind : kinds) {
            auto line = std::make_unique<PRLINE>();
            line->LineKubun = kind;
            if (kind != LINE_BLANK) {
                const auto n = static_cast<int32_t>(GetLineArray().size());
                line->MakeMaps();
                auto& items = *line->PRItemMap;
                items.Put(PRITEM{ITEM_TEXT, 10005000, "名称" + std::to_string(n), 0, 0});
                items.Put(PRITEM{ITEM_DOUBLE, 10009000, "", 1000.0 * n, 0});
                items.Put(PRITEM{ITEM_INT, 10010000, "", 0, n});
                items.Put(PRITEM{ITEM_MARK, 10011000, "", 0, 0});
                items.Put(PRITEM{ITEM_KEY, 10012000, "", 0, 0});
                items.Put(PRITEM{ITEM_TEXT, 10014000, "not printed", 0, 0});
                items.Put(PRITEM{ITEM_TEXT, 10020000, "second" + std::to_string(n), 0, 0});
                (*line->KeyMap)[10012000] = "K" + std::to_string(n);
                (*line->KeyMap)[10013000] = "key" + std::to_string(n);
            }
            AppendLine(std::move(line));
        }
    }
    void Register() {
        for (int32_t id : {10005000, 10009000, 10010000, 10011000, 10012000}) AddOutPutItem(id, 1, 1, 1, 0, 1);
        AddOutPutItem(10013000, 1, 0, 1, 1, 1);  // a key text
        AddOutPutItem(10014000, 1, 1, 0, 0, 1);  // not printed
        AddOutPutItem(10020000, 1, 1, 1, 0, 2);  // second section
    }
};

// Settings of a 16(1) print: the definition "B1601.TPT" and the printer
// setting "B16" at `layout`, five lines a page.
inline PRSETTING FormPrintSetting(int32_t layout, int32_t printKind) {
    PRSETTING s;
    s.TemplateFile[layout] = "B1601.TPT";
    s.DocName[layout] = "別表十六(一)";
    s.PrinterKey[layout] = "B16";
    s.LayoutIndex = layout;
    s.LinesPerPage = 5;
    s.ReportCode = 6110;
    s.PrintKind = printKind;
    return s;
}

}  // namespace qvtest
