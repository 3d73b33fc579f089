#pragma once
// The line data of schedules 16(1) and 16(2) from 2007: one line per row of
// the edition's builder, its cells as print items, with the rules that decide
// whether a zero amount shows as 0 or stays empty.
#include <cstdint>
#include <memory>
#include <vector>

#include "schedule16/BeppyouCell.h"
#include "schedule16/QVBeppyou1601.h"
#include "schedule16/QVBeppyou1602.h"
#include "schedule16/QVBeppyouKyu.h"
#include "schedule16/QVOutPutB60S6XXX.h"
#include "schedule16/QVOutPutBase.h"

// When a zero amount of an item shows.
enum class ZeroRule : uint8_t {
    OFF,  // never
    ON,   // always
    A,    // every line but an asset line disposed of by the calculation date
    B,    // an old-method asset line under the five-year rule's concern
    C,    // as B, and not a living asset
    D,    // five-year state 1, old method
    E,    // five-year state 2 or 3, old method
    F,    // a new-method asset line
    G,    // any of the line's excess items is not 0
    H,    // either of the line's special-shortfall items is not 0
    P,    // a new-method asset line outside the guarantee case
    Q,    // the guarantee case
    K,    // an old-method asset line
    L,    // a transitional-lease asset line
    N,    // a new-method asset line that is not a transitional lease
};

struct HOUHOUITEM {
    int32_t id;
    ZeroRule rule;
};

// What the rules read of one line.
struct HOUHOUFACTS {
    bool asset = false;
    int32_t kintou5 = -1;  // the five-year state
    int32_t seibutu = 1;   // SeibutuKubun of the asset type
    int32_t syutoku = 0;   // acquisition date of the ledger row
    int32_t jyokyaku = 0;  // 1: disposed of by the calculation date
    bool hoshou = false;   // the guarantee case (16(2))
    bool keika = false;    // a transitional lease (ledger row)
    bool g = false;
    bool h = false;
};

bool ShowZero(ZeroRule rule, const HOUHOUFACTS& facts);

// One design: its items and which cells rules G and H read.
template <class ROW>
struct HOUHOUDESIGN {
    const BEPPYOUCELLS<ROW>& (*cells)();
    std::vector<HOUHOUITEM> items;
    std::vector<int32_t> gItems;
    std::vector<int32_t> hItems;
    bool guaranteeCase;  // 16(2): the facts hold the guarantee case
};

// The cell of each item of a design; null where the row has none.
template <class ROW>
std::vector<const BEPPYOUCELL<ROW>*> ItemCells(const BEPPYOUCELLS<ROW>& cells, const std::vector<HOUHOUITEM>& items) {
    std::vector<const BEPPYOUCELL<ROW>*> found;
    found.reserve(items.size());
    for (const HOUHOUITEM& item : items) found.push_back(FindCell(cells, item.id));
    return found;
}

// The slots of the lines of a design: the ids of its items that have a cell.
template <class ROW>
std::vector<int32_t> ItemIds(const std::vector<HOUHOUITEM>& items, const std::vector<const BEPPYOUCELL<ROW>*>& cells) {
    std::vector<int32_t> ids;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (cells[i]) ids.push_back(items[i].id);
    return ids;
}

// True when an amount cell of one of the ids is not 0 (a NaN is not 0).
template <class ROW>
bool AnyAmount(const BEPPYOUCELLS<ROW>& cells, const ROW& row, const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        if (CellAmount(cells, row, id) != 0.0) return true;
    return false;
}

// Puts the items of a design on a line, each from its cell of the row and
// shown as zero or left empty by its rule.
template <class ROW>
void MakeCellItems(CQVOutPutBaseB60& base, PRLINE* line, const std::vector<HOUHOUITEM>& items,
                   const std::vector<const BEPPYOUCELL<ROW>*>& cells, const ROW& row, const HOUHOUFACTS& facts) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const BEPPYOUCELL<ROW>* cell = cells[i];
        if (!cell) continue;
        const int32_t id = items[i].id;
        const int32_t showZero = ShowZero(items[i].rule, facts) ? 1 : 0;
        VisitCell(*cell, row, [&](const auto& value) { base.MakePRItemB160X(line, id, value, showZero); });
    }
}

template <class ROW>
class CQVOutPutHouhou : public CQVOutPutB60S6XXX {
public:
    // MakePrintData: prepares the data source's calculator, rebuilds the
    // edition's rows and turns them into lines.
    void MakeData() override;
    // The disposal test on the data source's calculator, or on `calc`.
    int32_t _fnIsHjJyokyakubiJyokyaku(SISANDATA* record);
    int32_t _fnIsHjJyokyakubiJyokyaku(CSisanCalc& calc, SISANDATA* record);

protected:
    CQVOutPutHouhou(int32_t formCode, const HOUHOUDESIGN<ROW>& design);
    // The line of a row, made with its thread's calculator.
    std::unique_ptr<PRLINE> _fnMakeLineData(const BEPPYOU_MEISAI& row, CSisanCalc& calc);

private:
    int32_t m_nFormCode;
    const HOUHOUDESIGN<ROW>& m_Design;
    std::vector<const BEPPYOUCELL<ROW>*> m_ItemCells;  // the cell of each item
    std::shared_ptr<const PRITEMSLOTS> m_ItemSlots;      // the items of every line
};

// The designs of the 2007 and 2022 editions.
const HOUHOUDESIGN<MEISAI1601>& DesignA2();
const HOUHOUDESIGN<MEISAI1602>& DesignB2();
// The designs of the editions before 2007 (16(1), 16(2)).
const HOUHOUDESIGN<MEISAIKYU>& DesignA1();
const HOUHOUDESIGN<MEISAIKYU>& DesignB1();

#define QV_OUTPUT_HOUHOU(cls, row, code, design)         \
    class cls : public CQVOutPutHouhou<row> {            \
        QV_DECLARE_CLASS(cls, CQVOutPutB60S6XXX)         \
    public:                                              \
        cls() : CQVOutPutHouhou<row>(code, design()) {} \
    };

QV_OUTPUT_HOUHOU(CQVOutPutB60S1610H19, MEISAI1601, BK_1601H19, DesignA2)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1610H34, MEISAI1601, BK_1601H34, DesignA2)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1620H19, MEISAI1602, BK_1602H19, DesignB2)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1620H34, MEISAI1602, BK_1602H34, DesignB2)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1610, MEISAIKYU, BK_1601, DesignA1)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1610H18, MEISAIKYU, BK_1601H18, DesignA1)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1620, MEISAIKYU, BK_1602, DesignB1)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1620H18, MEISAIKYU, BK_1602H18, DesignB1)

