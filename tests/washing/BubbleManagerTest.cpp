/*
 * Pins down the arithmetic of a bubble group, where each Show or Clean call moves the alpha of all
 * child pictures by one fixed step and returns whether the whole group has finished. Show finishes
 * once every alpha has reached 1, and Clean once every alpha has fallen past 0.3 and been snapped
 * to zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/washing/WashFixture.hpp"

namespace salon::testing::washing {
namespace {

class BubbleManagerTest : public WashFixture {};

struct StepCase {
    const char* what;
    std::vector<float> start;
    bool show;  // else Clean
    std::vector<float> after;
    bool complete;
};

TEST_F(BubbleManagerTest, OneStepMovesEveryAlphaAndReportsCompletion) {
    const StepCase cases[] = {
        {"show, still faint", {0.5f, 0.9f}, true, {0.507f, 0.907f}, false},
        {"show passes 1 unclamped", {0.999f, 1.0f}, true, {1.006f, 1.007f}, true},
        {"show, one child short", {1.0f, 0.98f}, true, {1.007f, 0.987f}, false},
        {"clean above the line", {0.9f, 0.31f}, false, {0.894f, 0.304f}, false},
        {"clean, all past the line", {0.305f, 0.2f}, false, {0.0f, 0.0f}, true},
        {"clean, one still seen", {0.305f, 0.5f}, false, {0.0f, 0.494f}, false},
        {"empty group shows complete", {}, true, {}, true},
        {"empty group cleans complete", {}, false, {}, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts without children, because the loop below gives each child its own alpha.
        BubbleManager* group = Bubbles(c.what, 0, 0);
        for (float a : c.start) {
            auto* child = w().CreateGameObject("b", group->transform());
            child->AddComponent<engine::SpriteRenderer>()->color = {0.5f, 0.6f, 0.7f, a};
        }
        EXPECT_EQ(c.show ? group->Show() : group->Clean(), c.complete);
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_NEAR(Alpha(group, static_cast<int>(i)), c.after[i], 1e-6f);
    }
}

TEST_F(BubbleManagerTest, ShowKeepsTheTintAndCleanSnapsToTransparentBlack) {
    BubbleManager* group = Bubbles("foam", 1, 0.9f);
    auto* r = group->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    group->Show();
    EXPECT_EQ(r->color.r, 0.5f);
    EXPECT_EQ(r->color.g, 0.6f);
    EXPECT_EQ(r->color.b, 0.7f);

    // One clean step takes this to 0.297, just under the line, which triggers the snap.
    r->color.a = 0.303f;
    EXPECT_TRUE(group->Clean());
    EXPECT_EQ(r->color, engine::Color::Clear());
    // Lathered again it comes back black: the tint was lost with the snap.
    EXPECT_FALSE(group->Show());
    EXPECT_EQ(r->color.r, 0.0f);
    EXPECT_NEAR(r->color.a, BubbleManager::kShowStep, 1e-7f);
}

TEST_F(BubbleManagerTest, ChildWithoutPictureIsLeftOutAndSaidOnce) {
    BubbleManager* group = Bubbles("foam", 1, 0.999f);
    // This child can never reach full alpha, so Show returning true proves it is skipped when
    // completion is judged.
    w().CreateGameObject("bare", group->transform());
    EXPECT_TRUE(group->Show());
    EXPECT_TRUE(group->Show());
    int said = 0;
    for (const auto& line : tw.log().Lines()) said += line.find("'foam': a child has no sprite renderer") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace salon::testing::washing
