/*
 * Draws sprites with the software renderer and checks single pixels, along with the camera and
 * pixel arithmetic behind them. The fixture installs the render system on a small screen and
 * builds a camera; tests then add sprites, step the world so that a frame is drawn, and read the
 * screen back. Further tests convert points between world and target, snap maps to whole pixels,
 * and load pictures with their pivots from a folder on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::drawing {
namespace {
using namespace engine;

// The pivot is a fraction of the picture measured from its bottom-left corner, so {0.5, 0.5} is
// the middle.
std::shared_ptr<Sprite> SolidSprite(int w, int h, Color c, Vector2 pivot) {
    auto tex = std::make_shared<Texture2D>(w, h, c);
    return Sprite::Create(tex, pivot);
}

// A 72 x 120 screen: one world unit is 10 pixels, the view is 7.2 x 12 units.
class DrawingTest : public ::testing::Test {
protected:
    World world;
    SoftwareRenderer renderer;
    RenderSystem* render = nullptr;

    void SetUp() override {
        // Layers are listed from back to front, so a later name draws over an earlier one.
        SortingLayers::Define({"Background", "Default", "Item", "Particle", "UI"});
        world.Provide<Screen>(std::make_shared<Screen>(Screen{72, 120}));
        render = &RenderSystem::Install(world, &renderer);
        world.scenes().Build([](World& w) {
            GameObject* cam = w.CreateGameObject("Main Camera");
            cam->tag = "MainCamera";
            cam->transform()->SetLocalPosition({0, 0, -10});
            // An opaque black background makes a pixel that no sprite covers read 0 in each colour
            // channel.
            cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
        });
    }
    // Adds one sprite object to the current scene and returns its renderer. It must be called
    // before the step that draws it.
    SpriteRenderer* Put(const std::string& name, Vector3 at, std::shared_ptr<Sprite> s, const char* layer, int order) {
        SpriteRenderer* r = nullptr;
        world.scenes().Build([&](World& w) {
            GameObject* go = w.CreateGameObject(name);
            go->transform()->SetLocalPosition(at);
            r = go->AddComponent<SpriteRenderer>();
            r->sprite = std::move(s);
            r->sortingLayerName = layer;
            r->sortingOrder = order;
        });
        return r;
    }
    Color Pixel(int x, int yFromTop) {
        Texture2D screen;
        EXPECT_TRUE(renderer.ReadScreen(screen));
        // Texture rows count from the bottom while the tests count from the top, so row 55 from
        // the top is 119 - 55 = 64 here.
        return screen.GetPixel(x, screen.height() - 1 - yFromTop);
    }
};

TEST_F(DrawingTest, PivotPlacesTheSpriteAtItsObjectAt100PixelsPerUnit) {
    // 100 x 100 px = 1 x 1 unit; pivot at its bottom-left corner; object at the world origin.
    Put("Red", {0, 0, 0}, SolidSprite(100, 100, {1, 0, 0, 1}, {0, 0}), "Default", 0);
    world.Step(0.02);
    // The origin is at pixel (36, 60). One unit to the right and up covers columns 36 to 45 and
    // rows 50 to 59 from the top, so the checks sit just inside and just outside those edges.
    EXPECT_EQ(Pixel(40, 55).r, 1.0f) << "just up and right of the screen centre";
    EXPECT_EQ(Pixel(34, 55).r, 0.0f) << "left of the pivot";
    EXPECT_EQ(Pixel(40, 61).r, 0.0f) << "below the pivot";
    EXPECT_EQ(Pixel(45, 51).r, 1.0f);
    EXPECT_EQ(Pixel(46, 55).r, 0.0f) << "one unit wide";
}

TEST_F(DrawingTest, LayersThenOrdersDecideWhatIsOnTop) {
    auto big = [](Color c) { return SolidSprite(200, 200, c, {0.5f, 0.5f}); };
    Put("ItemLow", {0, 0, 0}, big({0, 0, 1, 1}), "Item", -5);
    // This one is also nearest to the camera and has the highest order, and still loses: the layer
    // is compared before either of them.
    Put("DefaultHigh", {0, 0, -5}, big({1, 0, 0, 1}), "Default", 100);
    Put("ItemHigh", {0, 0, 0}, big({0, 1, 0, 1}), "Item", 3);
    world.Step(0.02);
    Color c = Pixel(36, 60);
    EXPECT_EQ(c.g, 1.0f) << "the Item layer beats Default whatever the order; order 3 beats -5";
    EXPECT_EQ(c.r, 0.0f);
}

TEST_F(DrawingTest, CameraKeepsTheDesignAspectAndConvertsTheScreen) {
    const Camera* cam = Camera::Main(world);
    ASSERT_NE(cam, nullptr);
    // Screen points count upwards from the bottom, so y = 120 is the top edge. Half the view is
    // 3.6 by 6 units, which gives (-3.6, 6).
    Vector2 topLeft = cam->ScreenToWorldPoint({0, 120}, 72, 120);
    EXPECT_NEAR(topLeft.x, -3.6f, 1e-5f);
    EXPECT_NEAR(topLeft.y, 6.0f, 1e-5f);
    // On a screen ten times larger a unit is 100 pixels: 360 + 100 = 460 across and 600 - 200 =
    // 400 up.
    Vector2 p = cam->WorldToScreenPoint({1, -2}, 720, 1200);
    EXPECT_NEAR(p.x, 460, 1e-3f);
    EXPECT_NEAR(p.y, 400, 1e-3f);
}

TEST_F(DrawingTest, ATargetOfAnotherShapeGetsBarsNotAStretch) {
    const Camera* cam = Camera::Main(world);
    Affine2D square = cam->WorldToTarget(120, 120);  // the 7.2 x 12 view fits 72 x 120, centred
    // Target rows count downwards, so the top of the view lands on row 0.
    EXPECT_NEAR(square.Apply({0, 6}).y, 0, 1e-4f);
    // The view takes 72 of the 120 columns, which leaves a bar of 24 on each side.
    EXPECT_NEAR(square.Apply({-3.6f, 0}).x, 24, 1e-4f);
    EXPECT_NEAR(square.Apply({3.6f, 0}).x, 96, 1e-4f);
    // The two scales have opposite signs because y points up in the world and down in the target.
    EXPECT_NEAR(square.a, -square.d, 1e-6f) << "the same scale across and down";
}

TEST_F(DrawingTest, RenderIntoATextureReadsTheCameraView) {
    Put("Green", {0, 0, 0}, SolidSprite(100, 100, {0, 1, 0, 1}, {0.5f, 0.5f}), "Default", 0);
    Texture2D photo;
    // At 36 x 60 a unit is 5 pixels, so the sprite covers a small square around (18, 30) and the
    // corner shows the background.
    ASSERT_TRUE(render->RenderToTexture(world, Camera::Main(world), 36, 60, photo));
    ASSERT_EQ(photo.width(), 36);
    EXPECT_EQ(photo.GetPixel(18, 30).g, 1.0f);
    EXPECT_EQ(photo.GetPixel(1, 1).g, 0.0f);
}

TEST(PixelSnap, UnscaledSpritesLandOnWholePixelsOthersKeepTheirMap) {
    Affine2D nearly{1, 0, 0, 1, 360.4f, 99.6f};
    Affine2D snapped = SnapToPixels(nearly);
    // The offset rounds to the nearest whole pixel, down from 360.4 and up from 99.6.
    EXPECT_EQ(snapped.tx, 360.0f);
    EXPECT_EQ(snapped.ty, 100.0f);
    Affine2D scaled{2, 0, 0, 2, 360.4f, 99.6f};
    EXPECT_EQ(SnapToPixels(scaled).tx, 360.4f);
    // The turn is applied first and the shift second, so the offset stays exactly 10.5 and any
    // snapping would show.
    Affine2D turned = Affine2D::Translate(10.5f, 3.5f) * Affine2D::RotateDegrees(30);
    EXPECT_EQ(SnapToPixels(turned).tx, 10.5f);
}

TEST(ResourcesTest, ManifestPivotsAndOneLineForAMissingPicture) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("salon-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "fx");
    ASSERT_TRUE(SavePngFile(Texture2D(4, 2, {1, 1, 1, 1}), dir / "fx" / "dot.png"));
    // The first line gives a picture's pivot and the second cannot be parsed. The bad line must be
    // reported by number without costing the good one. A pivot may lie outside the picture, as 1.5
    // does.
    std::ofstream(dir / "sprites.meta") << "fx/dot 0.25 1.5\nbroken line\n";
    Recorder log;
    // Capturing starts before Resources is made, because the manifest is read during construction
    // and its complaint comes then.
    log.CaptureLog();
    Resources res(dir);
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "sprite manifest line 2"));
    auto s = res.LoadSprite("fx/dot");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pivot, (Vector2{0.25f, 1.5f}));
    EXPECT_EQ(res.LoadSprite("fx/dot"), s) << "loaded once, shared";

    // Drops the manifest complaint, so the count below covers the missing picture alone.
    log.Clear();
    EXPECT_EQ(res.LoadSprite("fx/none"), nullptr);
    // The second request gives null again but logs nothing, so a miss has to be remembered just as
    // a loaded sprite is.
    EXPECT_EQ(res.LoadSprite("fx/none"), nullptr);
    ASSERT_EQ(log.Of(Recorder::Kind::Log).size(), 1u) << "one line, not one per request";
    EXPECT_NE(log.Of(Recorder::Kind::Log)[0].find("fx/none"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace salon::testing::drawing
