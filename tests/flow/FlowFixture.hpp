#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/flow/Loading.hpp"
#include "game/level/Target.hpp"
#include "platform/core/World.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::flow {

// The real scenes, with the relay's target and the target look's flag as at process start.
class FlowFixture : public ::testing::Test {
protected:
    TestWorld tw{0.05};
    engine::World& w = tw.world();

    void SetUp() override { Reset(); }
    void TearDown() override {
        w.SetTimeScale(1);
        Reset();
    }
    static void Reset() {
        Loading::LevelLoad.reset();
        Target::IsShow = false;
    }

    void Open(std::string_view scene) {
        ASSERT_TRUE(tw.runtime().LoadScene(std::string(scene)));
        tw.Step();
    }
    void Tap(const char* object) {
        engine::GameObject* o = w.Find(object);
        ASSERT_NE(o, nullptr) << object;
        const engine::Vector3 p = o->transform()->position();
        tw.Press({p.x, p.y});
        tw.Release();
    }
    // One frame in which the back key (Escape, Android's back) went down.
    void Back() { tw.runtime().Frame({}, true, tw.frameSeconds()); }
    void Send(const char* object, const std::string& message) {
        engine::GameObject* o = w.Find(object);
        ASSERT_NE(o, nullptr) << object;
        o->SendMessage(message);
        tw.Step(2);
    }
};

}  // namespace salon::testing::flow
