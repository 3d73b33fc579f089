// The form line-data base: the clearing of the lines and the refusal of an
// edition that does not build its lines.
#include "schedule16/QVOutPutB60S6XXX.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "calc/SisanCalc.h"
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

void CQVOutPutB60S6XXX::MakeBuilderLines(int32_t formCode, const MAKELINE& makeLine) {
    MakeBuilderLines(formCode, false, [&makeLine](const BEPPYOU_MEISAI& row, CSisanCalc*) { return makeLine(row); });
}

void CQVOutPutB60S6XXX::MakeBuilderLines(int32_t formCode, const MAKECALCLINE& makeLine) {
    MakeBuilderLines(formCode, true,
                     [&makeLine](const BEPPYOU_MEISAI& row, CSisanCalc* calc) { return makeLine(row, *calc); });
}

void CQVOutPutB60S6XXX::MakeBuilderLines(
    int32_t formCode, bool withCalc,
    const std::function<std::unique_ptr<PRLINE>(const BEPPYOU_MEISAI&, CSisanCalc*)>& makeLine) {
    CQVOutPutBase& base = OutPutBase();
    CQVData* data = base.GetData();
    CQVBeppyou* builder = data ? data->GetBeppyou(formCode) : nullptr;
    if (!builder) throw MakeException("CQVBEPPYOU NULL POINTER");
    builder->ReCalcData();
    const MEISAITABLE& rows = builder->GetMeisaihyou(0);
    // A second table is read after this one: its builder keeps its rows.
    const bool freeRows = m_bFreeRowsAsMade && builder->GetTableCount() == 1;
    std::vector<int32_t> kinds(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) kinds[i] = rows[i]->MeisaiKubun;
    // The rows freed as their lines are made are visited in their order in
    // memory: their blocks empty one after another and go back at once.
    std::vector<uint32_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    if (freeRows)
        std::sort(order.begin(), order.end(),
                  [&rows](uint32_t a, uint32_t b) { return std::less<const void*>()(rows[a], rows[b]); });
    std::vector<std::unique_ptr<PRLINE>> made(rows.size());
    std::vector<std::exception_ptr> failed(rows.size());
    // Rows freed leave the tables naming them: they are emptied on every way out.
    struct Emptied {
        CQVBeppyou* builder;
        ~Emptied() {
            if (builder) builder->ClearData();
        }
    } emptied{freeRows ? builder : nullptr};
    qvparallel::ForEachIndex(
        static_cast<int64_t>(rows.size()),
        [&] { return withCalc ? base.MakeSisanCalc() : std::unique_ptr<CSisanCalc>(); },
        [&](const std::unique_ptr<CSisanCalc>& calc, int64_t n) {
            const std::size_t i = order[static_cast<std::size_t>(n)];
            BEPPYOU_MEISAI* row = rows[i];
            if (kinds[i] == MEISAI_ASSET || kinds[i] == MEISAI_GOUKEI) {
                try {
                    made[i] = makeLine(*row, calc.get());
                    // A made line keeps its items until the file is written.
                    if (made[i] && made[i]->PRItemMap) made[i]->PRItemMap->Compact();
                } catch (...) {
                    failed[i] = std::current_exception();
                }
            }
            if (freeRows) builder->ReleaseRow(row);
        });
    // The lines are adopted in the rows' order; on a failure those of the
    // rows before the first failing one, as a loop row by row leaves them.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (failed[i]) std::rethrow_exception(failed[i]);
        if (kinds[i] == MEISAI_ASSET || kinds[i] == MEISAI_GOUKEI) {
            if (!made[i]) return;
            AppendLine(std::move(made[i]));
        } else if (kinds[i] == MEISAI_BLANK) {
            AddBlankLine();
        }
    }
}
