#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace coretest {
namespace {

struct Clock {
    int ticks = 3;
};
namespace audio {
struct Mixer {};
}  // namespace audio

TEST(Require, ReturnsTheServiceOrNullNamingAMissingTypeOnce) {
    engine::World world;
    engine::LogCapture capture;
    EXPECT_EQ(world.Require<audio::Mixer>(), nullptr);
    EXPECT_EQ(world.Require<audio::Mixer>(), nullptr);
    EXPECT_EQ(world.Require<Clock>(), nullptr);
    ASSERT_EQ(capture.Lines().size(), 2u) << "once per missing type";
    EXPECT_TRUE(capture.Contains("coretest::(anonymous namespace)::audio::Mixer")) << capture.Lines()[0];
    EXPECT_TRUE(capture.Contains("coretest::(anonymous namespace)::Clock")) << capture.Lines()[1];

    capture.Clear();
    world.Provide(std::make_shared<Clock>());
    ASSERT_NE(world.Require<Clock>(), nullptr);
    EXPECT_EQ(world.Require<Clock>()->ticks, 3);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(TypeName, IsReadableAndFallsBackOnTheRawName) {
    EXPECT_EQ(engine::TypeName(typeid(engine::World)), "engine::World");
    EXPECT_EQ(engine::TypeName(typeid(int)), "int");
}

}  // namespace
}  // namespace coretest
