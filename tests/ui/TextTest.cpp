/*
 * Draws a text label to a texture and judges it by the pixels that come out. InkOf reduces the
 * screen to the box, the number and the brightest colour of the lit pixels, and the tests compare
 * these with the label's rectangle, alignment and colour. The fixture provides no rasterizer of
 * its own, so a test that wants glyphs has to call UseRealRasterizer before its first Draw. Other
 * checks count rasterizations and log lines to see that work and complaints are not repeated on
 * each frame.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlTextRasterizer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Text.hpp"
#include "tests/ui/UiDrawing.hpp"

namespace salon::testing::ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Texture2D;
using engine::Vector2;
using engine::World;

// The pixels that are not the black background, as a box in screen pixels (y down).
struct Ink {
    int count = 0;
    // The limits start inverted so that the first lit pixel replaces them all. With no ink they
    // stay that way, so check count before using them.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    Color brightest{0, 0, 0, 0};
};
Ink InkOf(const Texture2D& screen) {
    Ink ink;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            // GetPixel counts rows from the bottom, so y is turned over to match the box.
            const Color c = screen.GetPixel(x, screen.height() - 1 - y);
            if (c.r + c.g + c.b < 0.05f) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            // Smoothed glyph edges are blends with the background; the brightest pixel comes
            // closest to the text's own colour.
            if (c.r + c.g + c.b > ink.brightest.r + ink.brightest.g + ink.brightest.b) ink.brightest = c;
        }
    return ink;
}

// A label 4 x 1 centred on the origin: screen pixels x 80..280, y 275..325.
class TextDrawing : public DrawnUiTest {
protected:
    Text* label = nullptr;

    // The recorder is set up before the body runs, so it also catches what is logged while the
    // scene is built.
    TextDrawing() : rec_(Recorder::CapturingLog{}) {
        world.Provide<engine::Resources>(std::make_shared<engine::Resources>(SALON_ASSET_DIR));
        world.scenes().Build([&](World& w) {
            GameObject* canvas = MakeCanvas("canvas");
            GameObject* go = w.CreateGameObject("label", canvas->transform());
            go->AddComponent<engine::UIRect>()->size = {4, 1};
            label = go->AddComponent<Text>();
            label->text = "Hello";
            label->fontSize = 36;
            label->pixelsPerUnit = 100;  // 36 texture pixels show as 18 screen pixels
        });
    }
    void UseRealRasterizer() { world.Provide<engine::ITextRasterizer>(std::make_shared<engine::SdlTextRasterizer>()); }
    Recorder rec_;
};

TEST_F(TextDrawing, TextIsDrawnInsideItsRectangleInItsColour) {
    UseRealRasterizer();
    label->color = {1, 0, 0, 1};
    const Ink ink = InkOf(Draw());
    ASSERT_GT(ink.count, 50);
    EXPECT_GE(ink.minX, 80);
    EXPECT_LE(ink.maxX, 280);
    EXPECT_GE(ink.minY, 275);
    EXPECT_LE(ink.maxY, 325);
    EXPECT_GT(ink.brightest.r, 0.8f);
    EXPECT_LT(ink.brightest.g, 0.05f);
    EXPECT_LT(ink.brightest.b, 0.05f);
}

enum class Edge { Left, Middle, Right };

struct AlignCase {
    Text::Alignment alignment;
    const char* name;
    Edge measured;  // which side of the ink lands at `pixel`
    // The rectangle covers 80 to 280, so the last pixel inside it is 279 and its middle is 180.
    int pixel;
};

class TextAlignment : public TextDrawing, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, TheLineSitsWhereItIsAligned) {
    UseRealRasterizer();
    const AlignCase& c = GetParam();
    label->alignment = c.alignment;
    const Ink ink = InkOf(Draw());
    ASSERT_GT(ink.count, 50);
    const int at = c.measured == Edge::Left ? ink.minX : c.measured == Edge::Right ? ink.maxX : (ink.minX + ink.maxX) / 2;
    EXPECT_NEAR(at, c.pixel, 4) << "allowing for the glyphs' side bearings";
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         ::testing::Values(AlignCase{Text::Alignment::Left, "Left", Edge::Left, 80},
                                           AlignCase{Text::Alignment::Center, "Center", Edge::Middle, 180},
                                           AlignCase{Text::Alignment::Right, "Right", Edge::Right, 279}),
                         [](const ::testing::TestParamInfo<AlignCase>& param) { return std::string(param.param.name); });

TEST_F(TextDrawing, ThePictureIsKeptUntilTheStringOrStyleChanges) {
    UseRealRasterizer();
    Draw();
    const Ink first = InkOf(Draw());
    // The colour is applied when the picture is drawn and is not part of it, so this must not
    // cause a second rasterization.
    label->color = {0, 1, 0, 1};
    Draw();
    EXPECT_EQ(label->rasterizations(), 1) << "frames and colour changes reuse the picture";

    label->text = "Hello there";
    const Ink longer = InkOf(Draw());
    EXPECT_EQ(label->rasterizations(), 2);
    EXPECT_GT(longer.maxX - longer.minX, first.maxX - first.minX);
    label->fontSize = 48;
    Draw();
    EXPECT_EQ(label->rasterizations(), 3);
}

TEST_F(TextDrawing, AMissingFontIsNamedOnceAndNothingIsDrawn) {
    UseRealRasterizer();
    label->font = "fonts/NoSuchFont";
    Draw();
    // Repeated draws give the message a chance to appear again, while the count below allows it
    // just once.
    Draw();
    EXPECT_EQ(InkOf(Draw()).count, 0);
    int naming = 0;
    for (const auto& line : rec_.Of(Recorder::Kind::Log)) naming += line.find("fonts/NoSuchFont") != std::string::npos;
    EXPECT_EQ(naming, 1);
    // Stronger than finding no ink: the label does not even hand the renderer an item.
    EXPECT_TRUE(render->lastItems().empty());
}

// UseRealRasterizer is left out on purpose. The exact log size means that any second message,
// whatever it says, fails the test.
TEST_F(TextDrawing, WithoutARasteriserItSaysSoOnceAndDrawsNothing) {
    Draw();
    EXPECT_EQ(InkOf(Draw()).count, 0);
    EXPECT_EQ(rec_.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(rec_.Contains(Recorder::Kind::Log, "'label'"));
}

}  // namespace
}  // namespace salon::testing::ui
