#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameRuntime.hpp"
#include "app/InputScript.hpp"
#include "content/scenes/SalonScene.hpp"
#include "platform/backend/Backend.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SoftwareRenderer.hpp"

namespace salon::testing::e2e {
namespace {

// The game's renderer, redrawing what changed, and beside it one that draws every frame whole
// from the same items: each compared frame must be the same to the byte.
class TwinRenderer final : public engine::IRenderer {
public:
    TwinRenderer() { whole.SetPartialRedraw(false); }
    void Render(int width, int height, engine::Color clear, std::span<const engine::DrawItem> items,
                engine::Texture2D* offscreen) override {
        if (offscreen) {
            partial.Render(width, height, clear, items, offscreen);
            return;
        }
        // A frame nobody looks at is not drawn at all, as a headless run skips it.
        if (skip) return;
        partial.Render(width, height, clear, items, nullptr);
        if (compare) whole.Render(width, height, clear, items, nullptr);
        ++drawn;
        partialFrames += partial.LastRedrawn().size() != 1 ||
                         partial.LastRedrawn()[0] != engine::RectInt{0, 0, width, height};
    }
    bool ReadScreen(engine::Texture2D& out) override { return partial.ReadScreen(out); }

    engine::SoftwareRenderer partial, whole;
    bool skip = false, compare = false;
    int drawn = 0, partialFrames = 0;
};

struct Script {
    const char* file;
    bool fromTheTray;  // the washing skipped, as the scissors' own run does
    int compareEvery;  // frames
    friend void PrintTo(const Script& s, std::ostream* out) { *out << s.file; }
};

class PartialRedrawEndToEnd : public ::testing::TestWithParam<Script> {};

TEST_P(PartialRedrawEndToEnd, EveryComparedFrameMatchesAWholeRedraw) {
    engine::LogCapture quiet;
    const Script& s = GetParam();
    TwinRenderer twin;
    RuntimeOptions options;
    options.assetRoot = SALON_ASSET_DIR;
    options.renderer = &twin;
    GameRuntime game(options);
    ASSERT_TRUE(game.LoadScene("NV_Datrang1"));
    if (s.fromTheTray) {
        ASSERT_TRUE(content::SkipToTheTray(game.world()));
    }
    std::optional<InputScript> script =
        InputScript::Load(std::string(SALON_SOURCE_DIR "/tests/e2e/") + s.file, engine::kLogicalScreenHeight);
    ASSERT_TRUE(script);

    constexpr double kFrame = 1.0 / 60.0;
    std::vector<engine::PointerSample> samples;
    std::vector<std::string> shots;
    int compared = 0, mismatched = 0;
    for (int frame = 0; game.world().time().unscaledTime < script->EndTime() + 0.5; ++frame) {
        samples.clear();
        shots.clear();
        script->Advance(game.world().time().unscaledTime + kFrame, samples, shots);
        // Runs of undrawn frames, of several lengths, between the drawn ones.
        twin.skip = frame % 11 >= 8 || (frame % 97 > 60 && frame % 97 < 64);
        twin.compare = !twin.skip && frame % s.compareEvery == 0;
        game.Frame(samples, script->TakeBack(), kFrame);
        if (!twin.compare) continue;
        ++compared;
        if (twin.partial.Screen().Pixels() != twin.whole.Screen().Pixels() && ++mismatched <= 3)
            ADD_FAILURE() << "frame " << frame << " differs from a whole redraw";
    }
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(compared, 100);
    EXPECT_GT(twin.partialFrames, twin.drawn / 2) << "most frames should redraw only a part";
}

// The scissors' run compares every frame it draws, the cuts and falling locks among them; the
// whole level (wash, dry, comb, cut) every few.
INSTANTIATE_TEST_SUITE_P(Scripts, PartialRedrawEndToEnd,
                         ::testing::Values(Script{"scissors.input", true, 1}, Script{"level.input", false, 4}),
                         [](const ::testing::TestParamInfo<Script>& p) {
                             return std::string(p.param.fromTheTray ? "Scissors" : "WholeLevel");
                         });

}  // namespace
}  // namespace salon::testing::e2e
