#pragma once
#include <memory>

#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/ui/UiScene.hpp"

namespace salon::testing::ui {

// A UI world that also draws: 360 x 600 pixels, 50 to a world unit, the origin in the middle, black
// behind. The event system is installed first, as the game does.
class DrawnUiTest : public UiTest {
protected:
    static constexpr int kWidth = 360, kHeight = 600;
    engine::SoftwareRenderer renderer;
    engine::RenderSystem* render = nullptr;

    DrawnUiTest() {
        world.Provide<engine::Screen>(std::make_shared<engine::Screen>(engine::Screen{kWidth, kHeight}));
        render = &engine::RenderSystem::Install(world, &renderer);
        world.scenes().Build([](engine::World& w) {
            engine::GameObject* cam = w.CreateGameObject("Main Camera");
            cam->tag = "MainCamera";
            cam->transform()->SetLocalPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 0, 1};
        });
    }
    // Draws a frame and reads it back.
    engine::Texture2D Draw() {
        world.Step(1.0 / 60);
        engine::Texture2D screen;
        EXPECT_TRUE(renderer.ReadScreen(screen));
        return screen;
    }
    // The screen pixel (x right, y down from the top) where a world point lands.
    static void PixelOf(engine::Vector2 worldPoint, int& x, int& yFromTop) {
        x = kWidth / 2 + static_cast<int>(worldPoint.x * 50);
        yFromTop = kHeight / 2 - static_cast<int>(worldPoint.y * 50);
    }
    static engine::Color At(const engine::Texture2D& screen, engine::Vector2 worldPoint) {
        int x, y;
        PixelOf(worldPoint, x, y);
        return screen.GetPixel(x, screen.height() - 1 - y);
    }
};

}  // namespace salon::testing::ui
