// The calculators registered with the data set for every test of this program.
#include "calc/LedgerCalcs.h"
#include "tests/support/PartsEnvironment.h"

namespace {
const auto* const kParts = qvtest::RegisterPartsBeforeTests<&RegisterCalcParts>();
}  // namespace
