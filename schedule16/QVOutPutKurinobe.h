#pragma once
// The line data of the deferred-asset forms in their five editions: line i
// carries row i of the builder's even write-off table (section 0) and row i
// of its one-time write-off table (section 1), each section with its items.
#include <cstdint>
#include <memory>
#include <vector>

#include "schedule16/QVBeppyouKurinobe.h"
#include "schedule16/QVOutPutHouhou.h"

// The section-0 items of the editions before 2021 and from 2021, and the
// section-1 items of all.
const HOUHOUDESIGN<MEISAIKURINOBE>& DesignKurinobeNarrow();
const HOUHOUDESIGN<MEISAIKURINOBE>& DesignKurinobeWide();
const HOUHOUDESIGN<MEISAIKURINOBE>& DesignKurinobe2();

class CQVOutPutKurinobe : public CQVOutPutB60S6XXX {
    QV_DECLARE_CLASS(CQVOutPutKurinobe, CQVOutPutB60S6XXX)
public:
    // MakePrintData: rebuilds the edition's two tables, makes the lines of
    // section 0 and merges section 1 into them.
    void MakeData() override;

protected:
    CQVOutPutKurinobe(int32_t formCode, const HOUHOUDESIGN<MEISAIKURINOBE>& design);
    // Appends the line of a section-0 row of kind 1 or 2.
    std::unique_ptr<PRLINE> _fnMakeLineData(const MEISAIKURINOBE& row);
    // Merges a section-1 row of kind 1 or 2 into line `index`; a blank line
    // becomes a total line there.
    void _fnUpdateLineData(const MEISAIKURINOBE& row, int32_t index);
    // Marks the second section of line `index` blank.
    void _fnUpdateSpaceLineData(int32_t index);

private:
    PRLINE& LineAt(int32_t index);
    void MakeItems(PRLINE& line, const MEISAIKURINOBE& row, const HOUHOUDESIGN<MEISAIKURINOBE>& design,
                   const std::vector<const BEPPYOUCELL<MEISAIKURINOBE>*>& cells);

    int32_t m_nFormCode;
    const HOUHOUDESIGN<MEISAIKURINOBE>& m_Design;
    std::vector<const BEPPYOUCELL<MEISAIKURINOBE>*> m_Cells0;  // the cell of each section-0 item
    std::vector<const BEPPYOUCELL<MEISAIKURINOBE>*> m_Cells1;  // the cell of each section-1 item
    std::shared_ptr<const PRITEMSLOTS> m_ItemSlots;            // the items of both sections
};

#define QV_OUTPUT_KURINOBE(cls, code, design)          \
    class cls : public CQVOutPutKurinobe {             \
        QV_DECLARE_CLASS(cls, CQVOutPutKurinobe)       \
    public:                                            \
        cls() : CQVOutPutKurinobe(code, design()) {}   \
    };

QV_OUTPUT_KURINOBE(CQVOutPutB60S1650, BK_1605, DesignKurinobeNarrow)
QV_OUTPUT_KURINOBE(CQVOutPutB60S1650H18, BK_1605H18, DesignKurinobeNarrow)
QV_OUTPUT_KURINOBE(CQVOutPutB60S1660H19, BK_1606H19, DesignKurinobeNarrow)
QV_OUTPUT_KURINOBE(CQVOutPutB60S1660H33, BK_1606H33, DesignKurinobeWide)
QV_OUTPUT_KURINOBE(CQVOutPutB60S1660H37, BK_1606H37, DesignKurinobeWide)

#undef QV_OUTPUT_KURINOBE
