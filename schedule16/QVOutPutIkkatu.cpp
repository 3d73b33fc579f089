// The lump-sum line data: its items and the group a line stands for.
#include "schedule16/QVOutPutIkkatu.h"

namespace {

// Only the amount booked shows a zero.
const std::vector<CELLITEM> kItems = {
    {10006200, false}, {10008200, false}, {10007000, false}, {10009000, false},
    {10010000, false}, {10011000, false}, {10012000, true},  {10013000, false},
    {10014000, false}, {10015000, false}, {10016000, false}, {10017000, false},
};

}  // namespace

CQVOutPutIkkatu::CQVOutPutIkkatu(int32_t formCode) : CQVOutPutCells(formCode, CellsIkkatu(), kItems) {}

void CQVOutPutIkkatu::AttachRecord(PRLINE& line, const MEISAIIKKATU& row) const {
    line.MakeExtra().IkkatuData = row.pGoukeiData;
    line.MakeExtra().IkkatuCalcData = std::make_unique<IKKATUGOUKEIDATA>(row.GoukeiData);
}
