/*
 * Checks Paint, a component that copies its object's sprite into a texture of its own and then
 * colours or clears discs of pixels in it. MakeSurface builds such an object in a TestWorld and
 * steps one frame, MakeMarker supplies the tool whose position picks the centre pixel, and the
 * tests then read the texture's bytes, the coloured-pixel share and the log. Pixel coordinates in
 * the helpers have y pointing up, while texture rows count from the top, so the helpers convert
 * between the two. Configuration has to be in place before the surface's first frame, because the
 * copy and the count are made from it then.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/paint/Paint.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::paint {
namespace {
using engine::Color;
using engine::RectInt;
using engine::Texture2D;

// Width and height differ so that swapped axes show up. At 100 pixels a unit the picture spans 1
// by 0.8 world units, and the object's position falls on pixel (50, 40).
constexpr int kW = 100, kH = 80;
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
// Red has green and blue at zero, so a pixel painted with it does not count as coloured, whereas
// kGrey does. The share tests rely on that difference.
const Color kRed{1, 0, 0, 1};

std::shared_ptr<Texture2D> Picture(int w = kW, int h = kH, Color fill = kGrey) {
    auto t = std::make_shared<Texture2D>(w, h, fill);
    t->name = "wall";
    return t;
}

// A painted surface at `at` whose sprite shows `picture`; `configure` sets the fields before it wakes.
Paint* MakeSurface(TestWorld& tw, std::shared_ptr<Texture2D> picture, const std::function<void(Paint&)>& configure,
                   engine::Vector2 at = {0, 0}, const std::string& name = "Mirror") {
    Paint* paint = nullptr;
    tw.Build([&](engine::World& w) {
        engine::GameObject* go = w.CreateGameObject(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        // A null picture leaves out the renderer altogether, which is how the "no sprite" case is
        // made.
        if (picture) go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(picture);
        paint = go->AddComponent<Paint>();
        configure(*paint);
    });
    // Callers read Texture() and CountPixels straight after this returns, so the surface gets a
    // frame first.
    tw.Step();
    return paint;
}

// Only the position of the marker matters. No step is run here, so a marker can be made before a
// surface and handed to it as its target.
engine::Transform* MakeMarker(TestWorld& tw, engine::Vector2 at) {
    engine::Transform* t = nullptr;
    tw.Build([&](engine::World& w) {
        t = w.CreateGameObject("Sponge")->transform();
        t->SetPosition({at.x, at.y, 0});
    });
    return t;
}

// The stored bytes of pixel (x, y up) are exactly `c`'s.
bool Is(const Texture2D& t, int x, int y, Color c) {
    // Flips y to a row from the top: in an 80-high picture y = 0 is row 79. Each pixel takes four
    // bytes.
    const uint8_t* p = t.RowFromTop(t.height() - 1 - y) + static_cast<size_t>(x) * 4;
    // Both sides go through ToByte, so a channel such as 0.5 is compared as the byte it is stored
    // as, without a tolerance.
    return p[0] == engine::ToByte(c.r) && p[1] == engine::ToByte(c.g) && p[2] == engine::ToByte(c.b) &&
           p[3] == engine::ToByte(c.a);
}
uint8_t Alpha(const Texture2D& t, int x, int y) { return t.RowFromTop(t.height() - 1 - y)[x * 4 + 3]; }

// Pixels (x, y up) that differ between two textures of one size.
std::vector<std::pair<int, int>> Changed(const Texture2D& before, const Texture2D& after) {
    // Rows are walked from the top but reported with y up, to match the centres in Disc. Alpha is
    // part of the comparison, so a cleared pixel counts as changed too.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (std::memcmp(before.RowFromTop(y) + x * 4, after.RowFromTop(y) + x * 4, 4) != 0)
                out.emplace_back(x, before.height() - 1 - y);
    return out;
}

// Paints once at a known centre pixel by putting the tool there; the surface stays in Default mode.
struct Disc {
    const char* what;
    int cx, cy;      // centre pixel, y up
    int rect;
    float r;
    size_t changed;  // pixels the disc changes
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Disc's namespace. It
// makes a failing case print its description instead of raw bytes.
void PrintTo(const Disc& d, std::ostream* os) { *os << d.what; }

class PaintDiscTest : public ::testing::TestWithParam<Disc> {};

TEST_P(PaintDiscTest, ChangesExactlyThePixelsWithinRInsideTheSquareAndTheTexture) {
    const Disc d = GetParam();
    TestWorld tw;
    // The surface stands at (1, 2) rather than the origin, so a centre computed without
    // subtracting the object's position would miss.
    Paint* paint = MakeSurface(tw, Picture(), [&](Paint& p) {
        p.RectPaint = d.rect;
        p.R = d.r;
        p.cPaint = kRed;
    }, {1, 2});
    // Half a pixel in, so the truncation lands on the pixel meant.
    engine::Transform* tool =
        MakeMarker(tw, {1 + (d.cx - kW / 2 + (d.cx >= kW / 2 ? 0.5f : -0.5f)) / 100.0f,
                        2 + (d.cy - kH / 2 + (d.cy >= kH / 2 ? 0.5f : -0.5f)) / 100.0f});
    // A copy by value, since painting changes the surface's texture in place.
    const Texture2D before = *paint->Texture();
    const uint64_t version = paint->Texture()->version();

    paint->PaintTexture(tool);

    const auto changed = Changed(before, *paint->Texture());
    // The count works together with the bounds in the loop: if each changed pixel lies in the
    // permitted area and their number equals that area's size, the disc is exact.
    EXPECT_EQ(changed.size(), d.changed) << d.what;
    int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;
    for (auto [x, y] : changed) {
        const int h = d.rect / 2;
        EXPECT_LE((x - d.cx) * (x - d.cx) + (y - d.cy) * (y - d.cy), d.r * d.r) << d.what << " at " << x << "," << y;
        // The square is half open. With rect 10, h is 5 and it covers cx-5 to cx+4, so it has no
        // middle pixel.
        EXPECT_TRUE(x >= d.cx - h && x < d.cx + h && y >= d.cy - h && y < d.cy + h) << d.what;
        EXPECT_TRUE(Is(*paint->Texture(), x, y, kRed));
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // The upload covers just the changed pixels, rows counted from the top.
    const auto part = paint->Texture()->ChangedSince(version);
    ASSERT_TRUE(part.has_value());
    // The highest y becomes the first row. For the "middle" case y runs from 38 to 42, so the part
    // starts at row 80 - 1 - 42 = 37 and is 5 by 5 pixels.
    EXPECT_EQ(*part, (RectInt{x0, kH - 1 - y1, x1 - x0 + 1, y1 - y0 + 1})) << d.what;
}

// Discs at the edge lose the columns and rows outside the picture. At the left edge with radius 2,
// columns 0, 1 and 2 keep 5, 3 and 1 pixels, 9 together; in a corner they keep 3, 2 and 1, which
// makes 6.
INSTANTIATE_TEST_SUITE_P(Paint, PaintDiscTest, ::testing::Values(
    // Lattice points within distance 2: 1 + 4 + 4 + 4.
    Disc{"middle", 50, 40, 10, 2, 13},
    Disc{"left edge, half a disc", 0, 40, 10, 2, 9},
    Disc{"bottom-left corner, a quarter", 0, 0, 10, 2, 6},
    Disc{"top-right corner: the square ends one short of the centre's right and top", 99, 79, 10, 2, 6},
    // h = 2, columns and rows cx-2 .. cx+1.
    Disc{"odd square, radius past it: only the square", 50, 40, 5, 10, 16},
    Disc{"radius 0 is the centre alone", 50, 40, 10, 0.0f, 1}));

TEST(PaintTest, CreationCopiesThePictureAndCountsItsColouredPixels) {
    TestWorld tw;
    auto shared = Picture(10, 10);
    shared->SetPixel(0, 0, {0.5f, 0.5f, 0.5f, 0});  // transparent
    shared->SetPixel(1, 0, {0, 0.5f, 0.5f, 1});     // a channel at zero
    shared->Apply();
    auto configure = [](Paint& p) {
        // A count set beforehand is added to, not replaced: 100 pixels less the transparent one
        // and the one with a zero channel give 98, plus these 5.
        p.CountPixels = 5;
        p.RectPaint = 10;
        p.R = 8;
        p.cPaint = kRed;
    };
    Paint* a = MakeSurface(tw, shared, configure, {0, 0}, "A");
    Paint* b = MakeSurface(tw, shared, configure, {3, 0}, "B");
    EXPECT_EQ(a->CountPixels, 5 + 98);

    a->PaintTexture(MakeMarker(tw, {0, 0}));
    EXPECT_TRUE(Is(*a->Texture(), 5, 5, kRed));
    EXPECT_TRUE(Is(*b->Texture(), 5, 5, kGrey)) << "B has a picture of its own";
    EXPECT_TRUE(Is(*shared, 5, 5, kGrey)) << "the loaded picture is untouched";
    auto* shown = a->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(shown->sprite->texture, a->Texture()) << "the renderer shows the painted copy";

    // A copy made of a painted surface starts from its picture and paints its own.
    Paint* c = nullptr;
    tw.Build([&](engine::World& w) { c = w.Instantiate(*b->gameObject())->GetComponent<Paint>(); });
    tw.Step();
    ASSERT_TRUE(c && c->Texture());
    EXPECT_NE(c->Texture(), b->Texture());
    // Emptying the clone would take the alpha from B's pixel too if they shared a texture, which
    // the last check would catch.
    c->ClearAll();
    EXPECT_FLOAT_EQ(c->CheckPixel(), 0);
    EXPECT_TRUE(Is(*b->Texture(), 5, 5, kGrey));
}

TEST(PaintTest, AnAtlasCellIsCopiedAloneAndCentredOnTheObject) {
    TestWorld tw;
    auto atlas = Picture(64, 32, {0, 0, 0, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) atlas->SetPixel(x, y, kGrey);
    atlas->Apply();
    Paint* paint = nullptr;
    tw.Build([&](engine::World& w) {
        auto* go = w.CreateGameObject("Cell");
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = atlas;
        // Only the right half of the atlas is filled. Copying the whole atlas would give a width
        // of 64, and copying the wrong half would give a count of 0.
        sprite->rect = {32, 0, 32, 32};
        go->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
        paint = go->AddComponent<Paint>();
    });
    tw.Step();
    ASSERT_TRUE(paint->Texture());
    EXPECT_EQ(paint->Texture()->width(), 32);
    EXPECT_EQ(paint->CountPixels, 32 * 32);
}

TEST(PaintTest, ClearRemovesAlphaKeepsColourAndPaintStaysInsideTheShape) {
    TestWorld tw;
    auto picture = Picture(20, 20);
    // The hole keeps a colour of its own under zero alpha, so the test can tell that painting left
    // the colour alone as well as the alpha.
    picture->SetPixel(11, 10, {0.2f, 0.4f, 0.6f, 0});  // a hole in the shape
    picture->Apply();
    Paint* paint = MakeSurface(tw, picture, [](Paint& p) {
        p.RectPaint = 4;
        p.R = 1;
        p.cPaint = kRed;
    });
    engine::Transform* tool = MakeMarker(tw, {0.005f, 0.005f});  // pixel (10, 10)

    paint->PaintTexture(tool);
    EXPECT_EQ(Alpha(*paint->Texture(), 11, 10), 0) << "transparent pixels are not painted";
    EXPECT_NEAR(paint->Texture()->GetPixel(11, 10).b, 0.6f, 0.01f);

    paint->ClearTexure(tool);
    // With R = 1 the disc is the centre and its four neighbours. The fifth pixel, (11, 10), is the
    // hole and is left out here.
    for (auto [x, y] : {std::pair{10, 10}, {9, 10}, {10, 9}, {10, 11}}) {
        const Color c = paint->Texture()->GetPixel(x, y);
        EXPECT_EQ(c.a, 0);
        EXPECT_NEAR(c.r, 1, 1e-6) << "clearing keeps the colour";
    }
    // Pixel (11, 11) is at squared distance 2 from the centre, more than R squared, though it lies
    // inside the square.
    EXPECT_EQ(Alpha(*paint->Texture(), 11, 11), 255) << "the corner is outside R";
}

TEST(PaintTest, ShareOfColouredPixels) {
    TestWorld tw;
    auto make = [&](Color fill, Color paintColour) {
        auto picture = Picture(30, 30, fill);
        picture->SetPixel(0, 0, {1, 1, 1, 0});  // outside the shape: never coloured
        picture->Apply();
        return MakeSurface(tw, picture, [&](Paint& p) {
            p.RectPaint = 30;  // the whole picture from its middle pixel
            // The farthest pixel from the centre (15, 15) is (0, 0), at squared distance 450. 22
            // squared is 484, so the disc covers the whole picture.
            p.R = 22;
            p.cPaint = paintColour;
        });
    };
    engine::Transform* middle = MakeMarker(tw, {0, 0});

    Paint* wiped = make(kGrey, kRed);
    EXPECT_FLOAT_EQ(wiped->CheckPixel(), 100);
    wiped->ClearAll();
    EXPECT_FLOAT_EQ(wiped->CheckPixel(), 0);
    EXPECT_NEAR(wiped->Texture()->GetPixel(3, 3).r, 0.5f, 0.01f) << "ClearAll keeps the colour";

    Paint* painted = make({0.5f, 0.5f, 0, 1}, {0.2f, 0.3f, 0.4f, 1});  // nothing coloured at first
    // Blue is zero in the fill, so the surface counted nothing at creation. The total is set by
    // hand to 30 * 30 - 1, which makes a full painting come out as 100.
    painted->CountPixels = 899;                                     // all but the hole
    painted->PaintTexture(middle);
    EXPECT_FLOAT_EQ(painted->CheckPixel(), 100) << "painting the whole sprite";

    Paint* over = make({0.5f, 0.5f, 0, 1}, kGrey);
    // 899 coloured pixels against a total of 100 give 899 percent; the result is not capped.
    over->CountPixels = 100;
    over->PaintTexture(middle);
    EXPECT_FLOAT_EQ(over->CheckPixel(), 899.0f) << "paint can bring the share above 100";

    Paint* drained = make(kGrey, kRed);  // red has green and blue at zero
    drained->PaintTexture(middle);
    EXPECT_FLOAT_EQ(drained->CheckPixel(), 0);

    // Two surfaces with nothing coloured have been made by now, yet nothing is logged: creation
    // alone does not bring the message.
    EXPECT_FALSE(tw.log().Contains("paint surface"));

    // Nothing coloured to start from: no share to give, a plain 0 (never infinite or NaN), said once.
    Paint* none = make({0, 0, 0, 1}, kRed);
    EXPECT_EQ(none->CountPixels, 0);
    // An exact comparison with 0 also rules out NaN, which compares unequal to everything.
    EXPECT_EQ(none->CheckPixel(), 0) << "nothing of nothing";
    none->cPaint = kGrey;
    none->PaintTexture(middle);
    EXPECT_EQ(none->CheckPixel(), 0) << "something of nothing";
    EXPECT_EQ(tw.recorder().Only(Recorder::Kind::Log, "paint surface").size(), 1u);
    EXPECT_TRUE(tw.log().Contains("had nothing coloured when it was made"));
}

TEST(PaintTest, EveryFrameAtTheTargetOrTheLastPointerAndNothingWhilePaused) {
    TestWorld tw;
    auto configure = [](Paint::PaintType type) {
        // The type is captured by value because the returned function runs after this call's
        // parameter is gone.
        return [type](Paint& p) {
            p.myType = type;
            p.RectPaint = 4;
            p.R = 1;
            p.cPaint = kRed;
        };
    };
    // The surfaces stand 4 units apart and are 1 unit wide, so one surface's tool or pointer
    // position lies outside the others.
    Paint* byPointer = MakeSurface(tw, Picture(), configure(Paint::PaintType::Clear), {0, 0}, "ByPointer");
    Paint* byTool = MakeSurface(tw, Picture(), configure(Paint::PaintType::Draw), {4, 0}, "ByTool");
    Paint* idle = MakeSurface(tw, Picture(), configure(Paint::PaintType::Default), {8, 0}, "Idle");
    engine::Transform* tool = MakeMarker(tw, {4.105f, -0.205f});
    byTool->SetTargetBegin(tool);

    tw.Press({0.205f, 0.105f});
    tw.Release();
    tw.Step();
    // 100 texture pixels a unit, centred: the pointer's (0.205, 0.105) is pixel (70, 50).
    EXPECT_EQ(Alpha(*byPointer->Texture(), 70, 50), 0);
    EXPECT_EQ(Alpha(*byPointer->Texture(), 72, 50), 255);
    EXPECT_TRUE(Is(*byTool->Texture(), 60, 20, kRed));
    // Painting red or clearing would both lower the share, so 100 shows that Default mode does
    // nothing by itself each frame.
    EXPECT_FLOAT_EQ(idle->CheckPixel(), 100);

    tw.world().SetTimeScale(0);
    // The tool moves to pixel (80, 20) while time stands still. It stays there, so the same pixel
    // turning red after the pause shows that only the pause held the paint back.
    tool->SetPosition({4.305f, -0.205f, 0});
    tw.Step(3);
    EXPECT_TRUE(Is(*byTool->Texture(), 80, 20, kGrey)) << "a paused game paints nothing";
    tw.world().SetTimeScale(1);
    tw.Step();
    EXPECT_TRUE(Is(*byTool->Texture(), 80, 20, kRed));
    EXPECT_FALSE(tw.log().Contains("paint surface"));
}

TEST(PaintTest, ClearAwakeEmptiesTheSurfaceWhenItStarts) {
    TestWorld tw;
    Paint* paint = MakeSurface(tw, Picture(), [](Paint& p) { p.ClearAwake = true; });
    EXPECT_EQ(paint->CountPixels, kW * kH) << "counted before the clearing";
    EXPECT_FLOAT_EQ(paint->CheckPixel(), 0);
}

TEST(PaintTest, BadSetupsLogOnceNameTheObjectAndWriteNothingOutside) {
    struct Case {
        const char* what;
        bool picture;
        int rect;
        float r;
        engine::Vector2 tool;
        bool logs;
    };
    // Wrong settings are logged, but a tool position off the picture is ordinary play and is not.
    // NaN makes every ordered comparison false, so a plain "less than zero" test would let it
    // through. In the last case the centre is about two pixels outside the corner with radius 3,
    // so the disc still overlaps the picture.
    const Case cases[] = {
        {"no sprite", false, 4, 1, {0, 0}, true},
        {"square of zero", true, 0, 3, {0, 0}, true},
        {"negative square", true, -8, 3, {0, 0}, true},
        {"negative radius", true, 8, -1, {0, 0}, true},
        {"not a number radius", true, 8, NAN, {0, 0}, true},
        {"square one past the texture", true, kW + 1, 3, {0, 0}, true},
        {"square far larger than the texture", true, INT_MAX, 1e9f, {0, 0}, true},
        {"centre far off the texture", true, 8, 3, {1e30f, -1e30f}, false},
        {"centre just off the corner", true, 8, 3, {-0.52f, -0.42f}, false},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh world, so the log lines counted below belong to that case alone.
        TestWorld tw;
        engine::Transform* tool = MakeMarker(tw, c.tool);
        Paint* paint = MakeSurface(tw, c.picture ? Picture() : nullptr, [&](Paint& p) {
            p.myType = Paint::PaintType::Clear;
            p.RectPaint = c.rect;
            p.R = c.r;
            p.SetTargetBegin(tool);
        }, {0, 0}, "Mirror");
        tw.Step(3);
        paint->ClearAll();
        // A null tool must neither crash nor add a line, which the cases expecting no log also
        // check.
        paint->PaintTexture(nullptr);
        (void)paint->CheckPixel();
        std::vector<std::string> lines;
        for (const std::string& line : tw.log().Lines())
            if (line.find("paint surface") != std::string::npos) lines.push_back(line);
        EXPECT_EQ(lines.size(), c.logs ? 1u : 0u) << c.what;
        if (c.logs && !lines.empty()) {
            EXPECT_NE(lines[0].find("'Mirror'"), std::string::npos) << c.what;
        }
        if (!c.picture) {
            EXPECT_FALSE(paint->Texture()) << c.what;
        }
    }
}

TEST(PaintTest, AHugeSquareIsClippedToTheTexture) {
    TestWorld tw;
    Paint* paint = MakeSurface(tw, Picture(), [](Paint& p) {
        p.RectPaint = INT_MAX;
        p.R = 1e9f;
    });
    // A share of 0 afterwards means that the clipped square still reached every pixel; the buffer
    // size shows that it did not grow.
    paint->ClearTexure(MakeMarker(tw, {0, 0}));
    EXPECT_FLOAT_EQ(paint->CheckPixel(), 0);
    EXPECT_EQ(paint->Texture()->Pixels().size(), static_cast<size_t>(kW * kH * 4));
}

}  // namespace
}  // namespace salon::testing::paint
