/*
 * Covers copying pixels between textures and rendering a camera into its own texture. Two row
 * orders meet here: SetPixel and ReadPixels count rows from the bottom, while At counts from the
 * top, so a probe is flipped before it is looked up.
 */
#include "platform/render/RenderTexture.hpp"

#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/render/PixelTestUtil.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::photo {
namespace {
using render::At;
using render::Rgba;

// A 4x3 picture whose pixel at (x, y from the bottom) reads (10x, 10y, 0, 128).
engine::Texture2D Ramp() {
    engine::Texture2D t(4, 3);
    // Alpha is 128 so that a copy into RGB24 which carried it over would show up against the
    // expected 255.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, {10 * x / 255.0f, 10 * y / 255.0f, 0, 128 / 255.0f});
    return t;
}

TEST(ReadPixels, CopiesCountingFromTheBottomAndSkipsWhatFallsOutside) {
    struct Case {
        const char* what;
        engine::RectInt area;
        int destX, destY;
        int copied;
        int probeX, probeY;  // in dest, from the bottom
        Rgba expected;
    };
    // Off the source's edge, columns 2 to 6 and rows 1 to 5 of a 4x3 picture leave 2 x 2 = 4
    // pixels, and dest (1, 1) comes from source (3, 2), hence 30 and 20. Off the dest's edge, a
    // 6x5 texture filled from (4, 3) also has room for 2 x 2.
    const Case cases[] = {
        {"all of it", {0, 0, 4, 3}, 0, 0, 12, 3, 2, {30, 20, 0, 255}},
        {"a part, moved", {1, 1, 2, 2}, 3, 0, 4, 4, 1, {20, 20, 0, 255}},
        {"off the source's edge", {2, 1, 5, 5}, 0, 0, 4, 1, 1, {30, 20, 0, 255}},
        {"off the dest's edge", {0, 0, 4, 3}, 4, 3, 4, 5, 4, {10, 10, 0, 255}},
        {"nothing in common", {0, 0, 4, 3}, 6, 0, 0, 0, 0, {0, 0, 0, 255}},
    };
    const engine::Texture2D source = Ramp();
    for (const Case& c : cases) {
        engine::Texture2D dest(6, 5, engine::TextureFormat::RGB24);
        EXPECT_EQ(engine::ReadPixels(source, c.area, dest, c.destX, c.destY), c.copied) << c.what;
        // In a dest of 5 rows, a probe at y 4 from the bottom is row 0 from the top.
        EXPECT_EQ(At(dest, c.probeX, dest.height() - 1 - c.probeY), c.expected) << c.what << ": RGB24 stays opaque";
    }
}

TEST(RenderTexture, ACameraRendersIntoItsTargetOnlyTheLayersOfItsMask) {
    engine::SoftwareRenderer renderer;
    TestWorld tw(1.0 / 60.0, &renderer);
    engine::Camera* cam = nullptr;
    engine::SpriteRenderer* onLayer3 = nullptr;
    tw.Build([&](engine::World& w) {
        engine::GameObject* c = w.CreateGameObject("PhotoCamera");
        c->transform()->SetPosition({0, 0, -10});
        cam = c->AddComponent<engine::Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
        onLayer3 = w.CreateGameObject("Square")->AddComponent<engine::SpriteRenderer>();
        onLayer3->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(300, 300, engine::Color{1, 1, 1, 1}));
        onLayer3->layer = 3;
    });
    tw.Step();
    auto& system = *tw.world().Get<engine::RenderSystem>();
    EXPECT_FALSE(system.Render(tw.world(), *cam)) << "no target, nothing to render into";

    cam->targetTexture = std::make_shared<engine::RenderTexture>(60, 100);
    cam->SetEnabled(false);  // a photo camera may stay off for the frame
    const int centre = 50;
    // The second mask clears only bit 3, the sprite's layer. The same target is used again, so a
    // black centre also shows that the earlier white picture was cleared.
    for (auto [mask, lit] : {std::pair{engine::Camera::kAllLayers, true}, std::pair{~(1u << 3), false}}) {
        cam->cullingMask = mask;
        ASSERT_TRUE(system.Render(tw.world(), *cam));
        EXPECT_EQ(At(cam->targetTexture->pixels(), 30, centre)[0], lit ? 255 : 0) << std::hex << mask;
    }
}

}  // namespace
}  // namespace salon::testing::photo
