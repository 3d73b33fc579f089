#pragma once
// The line data of schedule 16(4) in its 2007, 2022 and 2025 editions: the
// lines of the lease-period builders with the items each edition has.
#include "schedule16/QVBeppyou1604.h"
#include "schedule16/QVOutPutHouhou.h"

const HOUHOUDESIGN<MEISAI1604>& Design1604H19();
const HOUHOUDESIGN<MEISAI1604>& Design1604H34();
const HOUHOUDESIGN<MEISAI1604>& Design1604H37();

QV_OUTPUT_HOUHOU(CQVOutPutB60S1640H19, MEISAI1604, BK_1604H19, Design1604H19)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1640H34, MEISAI1604, BK_1604H34, Design1604H34)
QV_OUTPUT_HOUHOU(CQVOutPutB60S1640H37, MEISAI1604, BK_1604H37, Design1604H37)
