#pragma once
// The line data of the lump-sum forms: one line per group row of the
// edition's builder, in its order (the current period's groups last, blank
// lines before them); a line keeps the group's totals row and its copy.
#include "schedule16/QVBeppyouIkkatu.h"
#include "schedule16/QVOutPutCells.h"

class CQVOutPutIkkatu : public CQVOutPutCells<MEISAIIKKATU> {
protected:
    explicit CQVOutPutIkkatu(int32_t formCode);
    void AttachRecord(PRLINE& line, const MEISAIIKKATU& row) const override;
};

#define QV_OUTPUT_IKKATU(cls, code)                \
    class cls : public CQVOutPutIkkatu {           \
        QV_DECLARE_CLASS(cls, CQVOutPutB60S6XXX)   \
    public:                                        \
        cls() : CQVOutPutIkkatu(code) {}           \
    };

QV_OUTPUT_IKKATU(CQVOutPutB60S1660, BK_1606)
QV_OUTPUT_IKKATU(CQVOutPutB60S1670H18, BK_1607H18)
QV_OUTPUT_IKKATU(CQVOutPutB60S1680H19, BK_1608H19)
QV_OUTPUT_IKKATU(CQVOutPutB60S1680H35, BK_1608H35)

#undef QV_OUTPUT_IKKATU
