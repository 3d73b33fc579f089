// The core's layers above the records registered with the data set for every
// test of this program, as the program's start-up registers them.
#include "export/CoreParts.h"
#include "tests/support/PartsEnvironment.h"

namespace {
const auto* const kParts = qvtest::RegisterPartsBeforeTests<&RegisterCoreParts>();
}  // namespace
