/*
 * Checks clips without a world or an animator: how a value is read from keys at a given time, and
 * what the builder makes of the tracks and events it is given. The sampling tests call the static
 * functions on plain key lists. The builder tests look at the finished clip for order, length and
 * loop flag, and at the log for input it had to change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationClip.hpp"
#include "platform/core/Log.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::anim {
namespace {
using namespace engine;

TEST(ClipSample, LinearBetweenKeysHeldOutside) {
    // At 1.25 s, a quarter of the way from the first key to the second, x is 2.5, y is -1 and z is
    // 0.5. At 3 s y is midway between -4 and 6, so 1. Times before the first key or after the last
    // give that key's value.
    const std::vector<Vector3Key> keys{{1, {0, 0, 0}}, {2, {10, -4, 2}}, {4, {10, 6, 2}}};
    struct Case {
        float time;
        Vector3 expected;
    } cases[] = {{0, {0, 0, 0}},      {1, {0, 0, 0}},  {1.25f, {2.5f, -1, 0.5f}}, {2, {10, -4, 2}},
                 {3, {10, 1, 2}},     {4, {10, 6, 2}}, {9, {10, 6, 2}}};
    for (const Case& c : cases) {
        Vector3 v = AnimationClip::Sample(keys, c.time);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.time;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.time;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << c.time;
    }
}

TEST(ClipSample, SpriteIsTheLastKeyReached) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    const std::vector<SpriteKey> keys{{0.5f, a}, {1, b}, {2, c}};
    // Before the first key there is nothing reached yet, and the first key's sprite is used.
    EXPECT_EQ(AnimationClip::SpriteAt(keys, 0).sprite, a);
    EXPECT_EQ(AnimationClip::SpriteAt(keys, 0.99f).sprite, a);
    EXPECT_EQ(AnimationClip::SpriteAt(keys, 1).sprite, b);
    EXPECT_EQ(AnimationClip::SpriteAt(keys, 5).sprite, c);
}

TEST(ClipBuilder, LengthSortingAndRotationChannel) {
    // Keys and events are given out of order and must come out sorted. The length is that of the
    // latest entry, the event at 1.5, not the last key at 0.8.
    auto clip = AnimationClip::Builder("pour")
                    .Rotation("Bottle", {{0.8f, -90}, {0, 0}})
                    .Event(1.5f, "Done")
                    .Event(0.5f, "ShowBotdaugoi")
                    .Build();
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->transformTracks.size(), 1u);
    const TransformTrack& track = clip->transformTracks[0];
    EXPECT_EQ(track.channel, TransformChannel::Rotation);
    EXPECT_FLOAT_EQ(track.keys[0].time, 0);
    // A rotation is stored in the z of a vector key, so it shares the track type with positions
    // and scales.
    EXPECT_FLOAT_EQ(track.keys[1].value.z, -90);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].method, "ShowBotdaugoi");
    EXPECT_EQ(clip->events[1].method, "Done");

    // An explicit length may go past the last key, here 3 s against a key at 1.
    auto looped = AnimationClip::Builder("idle").Loop().Length(3).Position("", {{1, {}}}).Build();
    EXPECT_TRUE(looped->loop);
    EXPECT_FLOAT_EQ(looped->length, 3);
}

TEST(ClipBuilder, BadTimesAreFittedAndSaid) {
    Recorder log{Recorder::CapturingLog{}};
    // Four entries need fitting: the key at -1 moves to 0, the track without keys is dropped, the
    // event at 5 moves to the end at 2, and the NAN event moves to 0. Each is logged once, which
    // makes the four messages counted below.
    auto clip = AnimationClip::Builder("wave")
                    .Length(2)
                    .Position("Arm", {{-1, {1, 0, 0}}, {1, {2, 0, 0}}})
                    .Scale("Empty", {})
                    .Event(5, "Done")
                    .Event(NAN, "Start")
                    .Build();
    EXPECT_FLOAT_EQ(clip->length, 2);
    ASSERT_EQ(clip->transformTracks.size(), 1u) << "a track with no keys is dropped";
    EXPECT_FLOAT_EQ(clip->transformTracks[0].keys[0].time, 0);
    ASSERT_EQ(clip->events.size(), 2u);
    // Added last but fitted to 0, this event must also be sorted ahead of "Done".
    EXPECT_EQ(clip->events[0].method, "Start");
    EXPECT_FLOAT_EQ(clip->events[0].time, 0);
    EXPECT_FLOAT_EQ(clip->events[1].time, 2) << "an event past the end still fires, at the end";
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'wave'"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'Done'"));
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "'Empty'"));
    EXPECT_EQ(log.Of(Recorder::Kind::Log).size(), 4u);
}

}  // namespace
}  // namespace salon::testing::anim
