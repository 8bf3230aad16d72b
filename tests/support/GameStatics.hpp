#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace salon::testing {

// Puts every field the game keeps for the whole process (and the engine's process-wide sorting
// layers) back to how the program starts, so that no test sees what an earlier one left.
void ResetGameStatics();

// Resets before each test and again after it; the test main installs it in every test binary.
class StaticsReset final : public ::testing::EmptyTestEventListener {
public:
    StaticsReset();
    void OnTestStart(const ::testing::TestInfo&) override { ResetGameStatics(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetGameStatics(); }

    // Whether the running binary's main installed one; a suite can assert it was not forgotten.
    static bool installed();
};

}  // namespace salon::testing
