// The calculators and the schedule-16 part registered with the data set for
// every test of this program.
#include "calc/LedgerCalcs.h"
#include "schedule16/ScheduleSet.h"
#include "tests/support/PartsEnvironment.h"

namespace {
const auto* const kParts = qvtest::RegisterPartsBeforeTests<&RegisterCalcParts, &RegisterSchedule16Parts>();
}  // namespace
