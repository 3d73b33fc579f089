#pragma once
// The line data of the forms whose items show a zero by a fixed rule (the
// lump-sum and small-amount forms): one line per row of the edition's
// builder, each cell of a detail row an item, a blank row a blank line.
#include <cstdint>
#include <memory>
#include <vector>

#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyou.h"
#include "schedule16/QVOutPutB60S6XXX.h"
#include "schedule16/QVOutPutBase.h"

// An item of such a form: its id and whether a zero shows as 0.
struct CELLITEM {
    int32_t id;
    bool showZero;
};

template <class ROW>
class CQVOutPutCells : public CQVOutPutB60S6XXX {
public:
    // MakePrintData: rebuilds the edition's rows and turns them into lines.
    // Nothing here reads the data source's calculators.
    void MakeData() override {
        QV_TRY
        ClearPrintData();
        MakeBuilderLines(m_nFormCode, [this](const BEPPYOU_MEISAI& row) { return _fnMakeLineData(row); });
        QV_CATCH("MakePrintData")
    }

protected:
    CQVOutPutCells(int32_t formCode, const BEPPYOUCELLS<ROW>& cells, const std::vector<CELLITEM>& items)
        : m_nFormCode(formCode) {
        for (const CELLITEM& item : items) {
            const BEPPYOUCELL<ROW>* cell = FindCell(cells, item.id);
            if (cell) m_Items.push_back({cell, item.showZero ? 1 : 0});
        }
        std::vector<int32_t> ids;
        for (const Item& item : m_Items) ids.push_back(item.cell->id);
        m_ItemSlots = std::make_shared<const PRITEMSLOTS>(ids);
    }
    // Links a detail line to the record that its row was made from.
    virtual void AttachRecord(PRLINE& line, const ROW& row) const = 0;

    std::unique_ptr<PRLINE> _fnMakeLineData(const BEPPYOU_MEISAI& meisai) {
        QV_TRY
        const ROW& row = static_cast<const ROW&>(meisai);
        auto line = std::make_unique<PRLINE>();
        line->LineKubun = row.MeisaiKubun;
        if (row.MeisaiKubun == MEISAI_ASSET) AttachRecord(*line, row);
        line->MakeItemMap(m_ItemSlots);
        auto& base = static_cast<CQVOutPutBaseB60&>(OutPutBase());
        for (const Item& item : m_Items)
            VisitCell(*item.cell, row, [&](const auto& value) {
                base.MakePRItemB160X(line.get(), item.cell->id, value, item.showZero);
            });
        return line;
        QV_CATCH("_fnMakeLineData")
    }

private:
    struct Item {
        const BEPPYOUCELL<ROW>* cell;
        int32_t showZero;
    };
    int32_t m_nFormCode;
    std::vector<Item> m_Items;
    std::shared_ptr<const PRITEMSLOTS> m_ItemSlots;  // the items of every line
};
