#pragma once
// Registers the layers above the records with the data set before the first
// test of a program runs, as a program's start-up does. Each test program
// that needs them adds one line naming what its layer may register:
//   const auto* const kParts = qvtest::RegisterPartsBeforeTests<&RegisterCalcParts>();
#include <gtest/gtest.h>

namespace qvtest {

template <void (*... Register)()>
class PartsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { (Register(), ...); }
};

template <void (*... Register)()>
::testing::Environment* RegisterPartsBeforeTests() {
    return ::testing::AddGlobalTestEnvironment(new PartsEnvironment<Register...>);
}

}  // namespace qvtest
