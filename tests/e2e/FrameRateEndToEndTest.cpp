#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "tests/e2e/ScriptedRun.hpp"
#include "tests/e2e/WashingSteps.hpp"

namespace salon::testing::e2e {
namespace {

// When each step of the washing, drying and combing was reached, playing the washing script at
// that frame rate (drawn only where it asks for a screenshot).
std::array<std::optional<double>, kWashStepCount> PlayWashingAt(double fps) {
    ScriptedRun run;
    run.frameSeconds = 1.0 / fps;
    run.drawEveryFrame = false;
    WashingSteps steps;
    EXPECT_TRUE(run.Start("NV_Datrang1", "washing.input"));
    EXPECT_TRUE(steps.Bind(run.world()));
    while (run.world().time().unscaledTime < run.EndTime() + 1.0) {
        run.Frame();
        steps.Observe(run.world());
    }
    steps.ExpectAllInOrder();
    return steps.at;
}

// A slow machine or a fast screen plays the same script to the same end: the rubbing counts the
// time rubbed, not the frames it came in, so the lather and the conditioner end together.
TEST(FrameRateEndToEnd, TheWashingScriptEndsEveryStepTheSameAtThirtySixtyAndAHundredFortyFourFramesASecond) {
    const auto atSixty = PlayWashingAt(60);
    for (double fps : {30.0, 144.0}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const auto at = PlayWashingAt(fps);
        for (WashStep rubbed : {kFoamFull, kConditionerIn, kConditionerOff}) {
            ASSERT_TRUE(at[rubbed] && atSixty[rubbed]) << kWashStepNames[rubbed];
            // Within a frame at either rate, and the last rubbing frame's own sixtieth.
            EXPECT_NEAR(*at[rubbed], *atSixty[rubbed], 1.0 / fps + 2.0 / 60 + 1e-6) << kWashStepNames[rubbed];
        }
    }
}

}  // namespace
}  // namespace salon::testing::e2e
