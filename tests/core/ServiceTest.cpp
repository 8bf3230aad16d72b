/*
 * Checks that a world hands out shared services by their C++ type, complains once for each type it
 * lacks, and prints type names in readable form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::core {
namespace {

struct Clock {
    int ticks = 3;
};
namespace audio {
// Sits in a nested namespace, so the logged name has to carry the full qualification to match.
struct Mixer {};
}  // namespace audio

TEST(Require, ReturnsTheServiceOrNullNamingAMissingTypeOnce) {
    engine::World world;
    Recorder capture{Recorder::CapturingLog{}};
    EXPECT_EQ(world.Require<audio::Mixer>(), nullptr);
    EXPECT_EQ(world.Require<audio::Mixer>(), nullptr);
    EXPECT_EQ(world.Require<Clock>(), nullptr);
    // Three failed lookups give two lines, because the second request for Mixer stays silent.
    ASSERT_EQ(capture.Of(Recorder::Kind::Log).size(), 2u) << "once per missing type";
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "salon::testing::core::(anonymous namespace)::audio::Mixer")) << capture.Of(Recorder::Kind::Log)[0];
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "salon::testing::core::(anonymous namespace)::Clock")) << capture.Of(Recorder::Kind::Log)[1];

    // Empties the capture so that the last check speaks only for lookups made after Clock was
    // provided.
    capture.Clear();
    world.Provide(std::make_shared<Clock>());
    ASSERT_NE(world.Require<Clock>(), nullptr);
    EXPECT_EQ(world.Require<Clock>()->ticks, 3);
    EXPECT_TRUE(capture.Of(Recorder::Kind::Log).empty());
}

TEST(TypeName, IsReadableAndFallsBackOnTheRawName) {
    EXPECT_EQ(engine::TypeName(typeid(engine::World)), "engine::World");
    EXPECT_EQ(engine::TypeName(typeid(int)), "int");
}

}  // namespace
}  // namespace salon::testing::core
