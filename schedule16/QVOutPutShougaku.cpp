// The small-amount line data: its items and the asset a line stands for.
#include "schedule16/QVOutPutShougaku.h"

namespace {

// No zero shows: the compression amount is always an empty text.
const std::vector<CELLITEM> kItems = {
    {10005000, false}, {10006000, false}, {10007000, false}, {10008000, false}, {10009000, false},
    {10010000, false}, {10011000, false}, {10012000, false}, {10013000, false}, {10014000, false},
    {10015000, false}, {10016000, false}, {10017000, false},
};

}  // namespace

CQVOutPutShougaku::CQVOutPutShougaku(int32_t formCode) : CQVOutPutCells(formCode, CellsShougaku(), kItems) {}

void CQVOutPutShougaku::AttachRecord(PRLINE& line, const MEISAISHOUGAKU& row) const {
    line.MakeExtra().ShougakuData = row.pShougakuData;
    line.MakeExtra().ShougakuCalcData = row.ShougakuCalcData;
}
