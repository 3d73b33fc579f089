#pragma once
// The line-data classes of the 22 form editions.
#include "schedule16/QVOutPutB60S6XXX.h"
#include "schedule16/QVOutPut1640.h"
#include "schedule16/QVOutPutHouhou.h"
#include "schedule16/QVOutPutIkkatu.h"
#include "schedule16/QVOutPutKurinobe.h"
#include "schedule16/QVOutPutShougaku.h"

// A new line-data object of a form code (one of the 22) with its edition's
// print items registered, not yet given the data set or the data source;
// null for any other code.
std::unique_ptr<CQVOutPutB60S6XXX> CreateOutPut(int32_t formCode);
