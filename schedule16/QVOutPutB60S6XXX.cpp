// The form line-data base: the clearing of the lines and the refusal of an
// edition that does not build its lines.
#include "schedule16/QVOutPutB60S6XXX.h"

#include "dataset/QVData.h"
#include "foundation/Parallel.h"
#include "schedule16/QVBeppyou.h"
#include "schedule16/QVOutPutBase.h"

CQVData& CQVOutPutB60S6XXX::Data() const {
    if (!m_pData) throw MakeException("CQVDATA NULL POINTER");
    return *m_pData;
}

void CQVOutPutB60S6XXX::MakeData() {
    QV_TRY
    throw MakeException("MakePrintData() ERROR");
    QV_CATCH("MakeData")
}

void CQVOutPutB60S6XXX::ClearLineData(PRLINE* line) {
    QV_TRY
    if (!line) throw MakeException("STRUCT PRLINE NULL POINTER ERROR");
    *line = PRLINE();
    QV_CATCH("ClearLineData")
}

void CQVOutPutB60S6XXX::ClearPrintData() {
    QV_TRY
    PRLINEARRAY& lines = Lines();
    std::size_t i = 0;
    try {
        for (; i < lines.size(); ++i) ClearLineData(lines[i]);
    } catch (const CQVException&) {
        // The lines cleared so far go; the one that failed and the rest stay.
        DropLines(i);
        throw;
    }
    DropLines(lines.size());
    QV_CATCH("ClearPrintData")
}

void CQVOutPutB60S6XXX::AddSpacsLineData() {
    QV_TRY
    PRLINEARRAY& lines = Lines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i]->LineKubun != LINE_IKKATU) continue;
        auto blank = std::make_unique<PRLINE>();
        blank->LineKubun = LINE_BLANK;
        InsertLine(i, std::move(blank));
        return;
    }
    QV_CATCH("AddSpacsLineData")
}

void CQVOutPutB60S6XXX::MakeBuilderLines(
    int32_t formCode, const std::function<std::unique_ptr<PRLINE>(const BEPPYOU_MEISAI&)>& makeLine) {
    CQVData* data = OutPutBase().GetData();
    CQVBeppyou* builder = data ? data->GetBeppyou(formCode) : nullptr;
    if (!builder) throw MakeException("CQVBEPPYOU NULL POINTER");
    builder->ReCalcData();
    const MEISAITABLE& rows = builder->GetMeisaihyou(0);
    auto madeOfRow = [](const BEPPYOU_MEISAI& row) {
        return row.MeisaiKubun == MEISAI_ASSET || row.MeisaiKubun == MEISAI_GOUKEI;
    };
    std::vector<std::unique_ptr<PRLINE>> made(rows.size());
    // The lines are adopted in the rows' order; on a failure those of the
    // rows before the failing one, as a loop row by row leaves them.
    auto adopt = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (madeOfRow(*rows[i])) {
                if (!made[i]) return;
                AppendLine(std::move(made[i]));
            } else if (rows[i]->MeisaiKubun == MEISAI_BLANK) {
                AddBlankLine();
            }
        }
    };
    try {
        qvparallel::ForEachIndex(
            static_cast<int64_t>(rows.size()), [] { return 0; },
            [&](int, int64_t i) {
                const BEPPYOU_MEISAI& row = *rows[static_cast<std::size_t>(i)];
                if (!madeOfRow(row)) return;
                std::unique_ptr<PRLINE>& line = made[static_cast<std::size_t>(i)];
                line = makeLine(row);
                // A made line keeps its items until the file is written.
                if (line && line->PRItemMap) line->PRItemMap->Compact();
            });
    } catch (...) {
        adopt();
        throw;
    }
    adopt();
}
