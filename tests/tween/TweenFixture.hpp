/*
 * Shared ground for the tween tests: a world with the tween system installed, transforms made by
 * name at a local position, and time that moves only when a test calls Frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace salon::testing::tween {

// A world with tweens installed, stepped in even frames.
class TweenTest : public ::testing::Test {
protected:
    engine::World world;
    // Must stay below world, because members are initialised in the order they are declared.
    engine::TweenSystem& tweens = engine::TweenSystem::Install(world);

    engine::Transform* Make(std::string name, engine::Vector3 position = {}, engine::Transform* parent = nullptr) {
        engine::Transform* t = world.CreateGameObject(std::move(name), parent)->transform();
        t->SetLocalPosition(position);
        return t;
    }
    // With the default step, ten frames make one second.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    long long frame() const { return world.time().frameCount; }
};

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace salon::testing::tween
