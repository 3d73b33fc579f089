#pragma once
// The row builders of the 22 form editions.
#include "schedule16/QVBeppyou.h"
#include "schedule16/QVBeppyou1601.h"
#include "schedule16/QVBeppyou1602.h"
#include "schedule16/QVBeppyou1604.h"
#include "schedule16/QVBeppyouIkkatu.h"
#include "schedule16/QVBeppyouKyu.h"
#include "schedule16/QVBeppyouKurinobe.h"
#include "schedule16/QVBeppyouShougaku.h"
