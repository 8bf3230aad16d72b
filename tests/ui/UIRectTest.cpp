/*
 * Checks that a UIRect's test for a world point follows its pivot, its rotation and its parent's
 * scale. Each case builds a fresh world with one parent and one box and asks directly, without a
 * canvas, an event system or a frame step.
 */
#include <gtest/gtest.h>

#include "platform/core/World.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::testing::ui {
namespace {

using engine::Vector2;

struct ContainsCase {
    const char* what;
    Vector2 pivot;
    float eulerZ;
    Vector2 parentScale;
    Vector2 point;
    bool inside;
};

class UIRectContains : public ::testing::TestWithParam<ContainsCase> {};

// A 40 x 20 rectangle whose object sits at (100, 50) under a parent at the origin.
TEST_P(UIRectContains, FollowsPivotRotationAndScale) {
    const ContainsCase& c = GetParam();
    engine::World world;
    engine::GameObject* parent = world.CreateGameObject("parent");
    // The parent's scale moves the box as well as resizing it. Scaled by 2, the box is centred on
    // (200, 100) and covers x 160..240; mirrored, it is centred on x -100 and covers -120..-80.
    parent->transform()->SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
    engine::GameObject* go = world.CreateGameObject("box", parent->transform());
    go->transform()->SetLocalPosition({100, 50, 0});
    go->transform()->SetLocalEulerZ(c.eulerZ);
    auto* rect = go->AddComponent<engine::UIRect>();
    rect->size = {40, 20};
    rect->pivot = c.pivot;
    EXPECT_EQ(rect->Contains(c.point), c.inside) << c.what;
}

// A quarter turn about the centre leaves x 90..110 and y 30..70, so (100, 69) is inside and (115,
// 50) is not. In the squashed case the whole box collapses onto x = 0; the point lies exactly
// there and still must not count as inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIRectContains,
    ::testing::Values(
        ContainsCase{"centre pivot, inside near the right edge", {0.5f, 0.5f}, 0, {1, 1}, {119, 50}, true},
        ContainsCase{"centre pivot, just past the right edge", {0.5f, 0.5f}, 0, {1, 1}, {121, 50}, false},
        ContainsCase{"centre pivot, just past the top", {0.5f, 0.5f}, 0, {1, 1}, {100, 61}, false},
        ContainsCase{"corner pivot spans to the upper right", {0, 0}, 0, {1, 1}, {139, 69}, true},
        ContainsCase{"corner pivot leaves the lower left out", {0, 0}, 0, {1, 1}, {99, 50}, false},
        ContainsCase{"turned a quarter, tall now", {0.5f, 0.5f}, 90, {1, 1}, {100, 69}, true},
        ContainsCase{"turned a quarter, no longer wide", {0.5f, 0.5f}, 90, {1, 1}, {115, 50}, false},
        ContainsCase{"parent scaled twice moves and grows it", {0.5f, 0.5f}, 0, {2, 2}, {238, 100}, true},
        ContainsCase{"parent scaled twice, its old place is empty", {0.5f, 0.5f}, 0, {2, 2}, {100, 50}, false},
        ContainsCase{"mirrored parent", {0.5f, 0.5f}, 0, {-1, 1}, {-110, 50}, true},
        ContainsCase{"squashed to nothing contains nothing", {0.5f, 0.5f}, 0, {0, 1}, {0, 50}, false}));

}  // namespace
}  // namespace salon::testing::ui
