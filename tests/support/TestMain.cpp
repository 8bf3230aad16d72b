#include <gtest/gtest.h>

#include "tests/support/GameStatics.hpp"

// Every test binary's main: GoogleTest's own, plus the reset of the game's process-wide fields.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new salon::testing::StaticsReset);
    return RUN_ALL_TESTS();
}
