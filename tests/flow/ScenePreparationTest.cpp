#include <cmath>
#include <string>

#include "content/scenes/HairAreas.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/flow/Loading.hpp"
#include "game/flow/LoadingSpinner.hpp"
#include "game/flow/PrepareScene.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/flow/FlowFixture.hpp"

namespace salon::testing::flow {
namespace {

class ScenePreparation : public FlowFixture {
protected:
    engine::Resources& resources() { return *w.Get<engine::Resources>(); }

    // What the frame that builds `next` and the one after it read and shaped.
    struct Arrival {
        int frames = 0;  // frames before it
        uint64_t filesRead = 0, shapings = 0;
    };
    template <class EachFrame>
    Arrival StepInto(const std::string& next, EachFrame&& eachFrame) {
        Arrival a;
        while (w.scenes().activeName() != next && a.frames < 4000) {
            const uint64_t read = resources().filesRead(), shaped = content::OutlineShapings();
            tw.Step();
            if (w.scenes().activeName() != next) {
                ++a.frames;
                eachFrame();
                continue;
            }
            tw.Step();
            a.filesRead = resources().filesRead() - read;
            a.shapings = content::OutlineShapings() - shaped;
        }
        return a;
    }
};

// Cold, with no time to spare in any frame: the loading screen reads and shapes the level one
// step a frame while its ring turns, keeps its minimum time, and goes on only when the level
// will find everything in memory.
TEST_F(ScenePreparation, TheLoadingScreenReadiesTheLevelOneStepAFrameAndItsFirstFramesReadNothing) {
    const std::string level = "NV_Daden5";
    Loading::LevelLoad = level;
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kLoadingScene)));
    auto* prepare = w.FindObjectOfType<PrepareScene>();
    engine::GameObject* ring = w.Find("LoadingRing");
    ASSERT_NE(prepare, nullptr);
    ASSERT_NE(ring, nullptr);
    prepare->budgetSeconds_ = 0;
    const uint64_t before = resources().filesRead();

    float angle = ring->transform()->localEulerZ();
    int turned = 0;
    const Arrival a = StepInto(level, [&] {
        EXPECT_LE(prepare->lastFrameSteps(), 1) << "one step a frame, no more";
        const float now = ring->transform()->localEulerZ();
        turned += std::abs(now - angle) > 1e-3f;
        angle = now;
    });
    ASSERT_EQ(w.scenes().activeName(), level);
    EXPECT_GE(a.frames * tw.frameSeconds(), LoadingSpinner::kSeconds) << "the screen's own time is kept";
    EXPECT_EQ(turned, a.frames) << "the ring turned in every frame";
    EXPECT_GT(resources().filesRead() - before - a.filesRead, 20u) << "the level's files were read while loading";
    EXPECT_EQ(a.filesRead, 0u) << "the level's first frames read no file";
    EXPECT_EQ(a.shapings, 0u) << "nor shape its hair";
}

// What the screen readied is held until the scene takes it: a clean-up of what nobody holds,
// between the two, loses none of it.
TEST_F(ScenePreparation, WhatWasReadiedOutlivesACleanUpBeforeTheBuild) {
    const std::string level = "NV_Davang3";
    Loading::LevelLoad = level;
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kLoadingScene)));
    auto* prepare = w.FindObjectOfType<PrepareScene>();
    ASSERT_NE(prepare, nullptr);
    for (int i = 0; i < 4000 && !prepare->ready(); ++i) tw.Step();
    ASSERT_TRUE(prepare->ready());
    resources().ReleaseUnused();
    const Arrival a = StepInto(level, [] {});
    ASSERT_EQ(w.scenes().activeName(), level);
    EXPECT_EQ(a.filesRead, 0u);
}

// The start-up scene's jingle readies the title the same way.
TEST_F(ScenePreparation, StartUpReadiesTheTitle) {
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kHomeLoadingScene)));
    const Arrival a = StepInto(std::string(content::kHomeScene), [] {});
    ASSERT_EQ(w.scenes().activeName(), content::kHomeScene);
    EXPECT_EQ(a.filesRead, 0u);
}

}  // namespace
}  // namespace salon::testing::flow
