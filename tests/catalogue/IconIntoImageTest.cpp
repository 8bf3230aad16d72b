/*
 * Checks how a picture is scaled into an icon's box and what an image shows when there is nothing
 * to download. Both tests put a bare SpriteRenderer into a world and look at its sprite straight
 * after the call, without stepping frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/online/IconIntoImage.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::catalogue {
namespace {

TEST(IconIntoImage, AnyPictureFitsInsideItsBoxKeepingItsShape) {
    struct Case {
        int w, h;
        engine::Vector2 box;
        engine::Vector2 shown;
    };
    TestWorld tw;
    engine::SpriteRenderer* image = nullptr;
    tw.Build([&](engine::World& w) { image = w.CreateGameObject("Icon")->AddComponent<engine::SpriteRenderer>(); });
    // The smaller of the two box-to-picture ratios scales both sides. For 100x300 in 2.0x1.2 these
    // are 0.02 and 0.004, so it shows as 0.4x1.2. A box of zero size means no fitting: 64 pixels
    // stay 0.64 units, a hundred pixels to the unit.
    for (const Case& c : std::vector<Case>{{4, 4, {1.5f, 1.5f}, {1.5f, 1.5f}},
                                           {512, 256, {1.5f, 1.5f}, {1.5f, 0.75f}},
                                           {100, 300, {2.0f, 1.2f}, {0.4f, 1.2f}},
                                           {64, 64, {0, 0}, {0.64f, 0.64f}}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        engine::ShowFitted(*image, std::make_shared<engine::Texture2D>(c.w, c.h), c.box);
        ASSERT_NE(image->sprite, nullptr);
        EXPECT_NEAR(image->sprite->size().x, c.shown.x, 1e-4);
        EXPECT_NEAR(image->sprite->size().y, c.shown.y, 1e-4);
    }
}

TEST(IconIntoImage, NoAddressOrNoCacheShowsThePlaceholderAtOnceAndNothingKeepsWhatWasThere) {
    TestWorld tw;
    engine::SpriteRenderer* image = nullptr;
    tw.Build([&](engine::World& w) { image = w.CreateGameObject("Icon")->AddComponent<engine::SpriteRenderer>(); });
    auto placeholder = std::make_shared<engine::Texture2D>(8, 8);
    engine::LoadIconIntoImage(tw.world().Get<engine::ImageCache>(), *image, "", placeholder, {1, 1});
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->texture, placeholder);

    // Cleared so that the placeholder from the first call cannot pass for the result of the
    // second.
    image->sprite = nullptr;
    engine::LoadIconIntoImage(nullptr, *image, "http://127.0.0.1:1/x.png", placeholder, {1, 1});
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->texture, placeholder);
    EXPECT_TRUE(tw.log().Contains("no image cache"));

    const auto before = image->sprite;
    // A null picture is ignored, and the image keeps the very same sprite object.
    engine::ShowFitted(*image, nullptr, {1, 1});
    EXPECT_EQ(image->sprite, before);
}

}  // namespace
}  // namespace salon::testing::catalogue
