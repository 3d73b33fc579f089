// Registers the calculators and the schedule-16 part with the data set.
#include "export/CoreParts.h"

#include "calc/LedgerCalcs.h"
#include "schedule16/ScheduleSet.h"

void RegisterCoreParts() {
    RegisterCalcParts();
    RegisterSchedule16Parts();
}
