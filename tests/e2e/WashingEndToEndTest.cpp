/*
 * Runs the game in fixed steps with a software renderer and a recorded input script, from the
 * loaded level until the styling tray is out. Each step feeds the script's input to one frame,
 * reads any screenshots due, then lets the step watcher look at the world. Afterwards the order of
 * the steps, the sounds played and the log are checked as a whole.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/GameRuntime.hpp"
#include "app/InputScript.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/backend/Backend.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/e2e/WashingSteps.hpp"

namespace salon::testing::e2e {
namespace {

// A fixed step keeps the run independent of the machine's speed.
constexpr double kFrame = 1.0 / 60.0;

TEST(WashingEndToEnd, TheScriptWashesDriesAndCombsStepByStep) {
    engine::LogCapture log;
    engine::SoftwareRenderer renderer;
    RuntimeOptions options;
    options.assetRoot = SALON_ASSET_DIR;
    options.renderer = &renderer;
    GameRuntime game(options);
    ASSERT_TRUE(game.LoadScene("NV_Datrang1"));
    auto script = InputScript::Load(SALON_SOURCE_DIR "/tests/e2e/washing.input", engine::kLogicalScreenHeight);
    ASSERT_TRUE(script);

    engine::World& w = game.world();
    WashingSteps steps;
    ASSERT_TRUE(steps.Bind(w));
    // Read before the first frame, so that the wet tint seen later is known to be a change.
    EXPECT_TRUE(engine::Color::Same(steps.hairWet->GetComponent<engine::SpriteRenderer>()->color,
                                    engine::Color::White()))
        << "dry hair before the shower";

    std::map<std::string, engine::Texture2D> shots;
    std::vector<engine::PointerSample> samples;
    std::vector<std::string> due;
    const double end = script->EndTime() + 0.5;
    for (int frame = 0; frame * kFrame < end; ++frame) {
        samples.clear();
        due.clear();
        // The script is advanced to the time this frame will reach, so its input is used in the
        // same frame.
        script->Advance(w.time().unscaledTime + kFrame, samples, due);
        game.Frame(samples, false, kFrame);
        // Read after the frame is run, so the picture includes this frame's input.
        for (auto& name : due) ASSERT_TRUE(renderer.ReadScreen(shots[name]));
        steps.Observe(w);
    }

    steps.ExpectAllInOrder();
    EXPECT_FALSE(steps.styling->transform()->Find("GrDungcu")) << "the dryer and comb make way for the tray";

    // The sounds as they came: any of the customer's voices or of the done sounds will do, and
    // the comb sounds once per tangle or more.
    std::vector<std::string> heard;
    // Only the part after the last slash counts; without a slash, npos + 1 is 0 and the whole name
    // stays. A name such as voice_2 is then cut to voice_.
    for (const std::string& clip : w.Get<engine::AudioSystem>()->played()) {
        std::string kind = clip.substr(clip.rfind('/') + 1);
        for (const char* family : {"voice_", "done_"})
            if (kind.rfind(family, 0) == 0) kind = family;
        // Only neighbouring combs fold into one: a comb after another sound is listed again.
        if (kind == "comb" && !heard.empty() && heard.back() == "comb") continue;
        heard.push_back(kind);
    }
    // The drop counts were taken from the scene by Bind, and drops keeps its size after the
    // objects are gone.
    std::vector<std::string> expected = {"level_start", "rinse", "shower", "pour"};
    expected.insert(expected.end(), steps.drops.size(), "drop");
    expected.insert(expected.end(), {"rinse", "shower", "pour"});
    expected.insert(expected.end(), steps.conditionerDrops, "drop");
    expected.insert(expected.end(), {"voice_", "dryer", "done_", "comb", "done_"});
    EXPECT_EQ(heard, expected);

    for (const char* name : {"showering.png", "lather.png", "combed.png"}) {
        ASSERT_TRUE(shots.count(name)) << name;
        const std::string out = std::string(SALON_BINARY_DIR "/") + name;
        EXPECT_TRUE(engine::SavePngFile(shots[name], out)) << out;
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

}  // namespace
}  // namespace salon::testing::e2e
