#pragma once
// The line data of the small-amount forms: one line per asset row of the
// edition's builder, in its order, padded to pages of fifteen lines; a line
// keeps the ledger row and shares the row's record.
#include "schedule16/QVBeppyouShougaku.h"
#include "schedule16/QVOutPutCells.h"

class CQVOutPutShougaku : public CQVOutPutCells<MEISAISHOUGAKU> {
protected:
    explicit CQVOutPutShougaku(int32_t formCode);
    void AttachRecord(PRLINE& line, const MEISAISHOUGAKU& row) const override;
};

#define QV_OUTPUT_SHOUGAKU(cls, code)              \
    class cls : public CQVOutPutShougaku {         \
        QV_DECLARE_CLASS(cls, CQVOutPutB60S6XXX)   \
    public:                                        \
        cls() : CQVOutPutShougaku(code) {}         \
    };

QV_OUTPUT_SHOUGAKU(CQVOutPutB60S1660H18, BK_1606H18)
QV_OUTPUT_SHOUGAKU(CQVOutPutB60S1670H19, BK_1607H19)

#undef QV_OUTPUT_SHOUGAKU
