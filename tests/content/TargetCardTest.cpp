/*
 * Checks a finished target card from the outside: which pictures and tints its portrait gets from
 * a wanted look, how its layers stack, what can be pressed, and how it moves between its corner
 * and the zoomed view. The fixture's Make builds a card with its own canvas object and runs one
 * step; the tests then look parts up by path below the card and measure their sprites in world
 * space. Taps are aimed at the drawn card's centre, so the zoom test uses the same gesture to open
 * and to close. Whether the portrait stays within the frame is checked both at rest and zoomed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/prefabs/TargetCard.hpp"
#include "content/scenes/HairPalette.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/level/Target.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/WalkTree.hpp"

namespace salon::testing::content {
namespace {
using namespace salon::content;

// An axis-aligned box that starts inside out, so the first point folded in with min and max sets
// all four edges. Left empty, it still passes Inside for ordinary boxes, because 1e9 lies above
// their low edges and -1e9 below their high ones; a caller that needs a real picture must check
// for the sprite first.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float Width() const { return x1 - x0; }
    engine::Vector2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    // The slack widens the other box on every side to absorb float rounding: by default an edge at
    // 2.0005 still fits a limit of 2.0, while 2.002 does not. A slack of 0 allows touching edges
    // and nothing beyond.
    bool Inside(const Bounds& o, float slack = 1e-3f) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
};

// Where a picture lands in the world, as the renderer draws it.
Bounds WorldBounds(const engine::SpriteRenderer& r) {
    Bounds b;
    if (!r.sprite) return b;
    // Applied right to left: a pixel position becomes a local one first and a world one second.
    // Swapping the factors would give a wrong place for a card that is moved, scaled or turned.
    const engine::Affine2D m = r.transform()->LocalToWorld() * r.sprite->PixelToLocal();
    const auto w = static_cast<float>(r.sprite->rect.w), h = static_cast<float>(r.sprite->rect.h);
    // All four corners are needed, since on a turned picture any of them may hold the lowest or
    // highest x or y.
    for (engine::Vector2 corner : {engine::Vector2{0, 0}, {w, 0}, {0, h}, {w, h}}) {
        const engine::Vector2 p = m.Apply(corner);
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// A null object, an object without a renderer and a renderer without a sprite all give the same
// result, so the outcome of Part can be passed straight in without a check.
std::string Picture(const engine::GameObject* o) {
    const auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r && r->sprite ? r->sprite->name : "";
}

class TargetCardTest : public ::testing::Test {
protected:
    TestWorld tw{0.05};
    engine::GameObject* tray = nullptr;
    TargetCard made;

    // Each call overwrites tray and made but leaves the earlier card in the world, so a test that
    // builds more than one destroys the old holder itself.
    void Make(const TargetLook& look, const std::string& tone = "light", const CustomerVariant& face = {}) {
        tw.Build([&](engine::World& w) {
            SceneBuilder b(w);
            tray = b.Object("Canvas");
            TargetCardConfig config;
            config.look = look;
            config.tone = tone;
            config.face = face;
            config.canvas = tray;
            config.colours = HairColours();
            made = MakeTargetCard(b, config);
        });
        tw.Step();
        ASSERT_TRUE(made.card && made.holder && made.target);
    }
    // Paths start below the card, not at the holder. A missing part gives null, which is how the
    // tests assert that a crown or a back hair is absent.
    engine::GameObject* Part(const std::string& path) {
        engine::Transform* t = made.card->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    Bounds Card() { return WorldBounds(*Part("CardArt")->GetComponent<engine::SpriteRenderer>()); }
    // The centre is measured afresh on each call, so the tap lands on the card wherever it is
    // drawn at that moment.
    void Tap() {
        const engine::Vector2 c = Card().Centre();
        tw.Press(c);
        tw.Release();
    }
    // Degrees away from upright, whichever way the card leans. An angle of 359.5 gives min(359.5,
    // 0.5) and -0.5 gives min(0.5, 359.5), so both read 0.5 and neither looks like nearly a full
    // turn.
    float WorldTurn() {
        const float z = std::fmod(Part("CardArt")->transform()->eulerZ(), 360.0f);
        return std::min(std::fabs(z), std::fabs(360.0f - std::fabs(z)));
    }
    // Every picture on the card but the card itself lies within the frame's outer edge.
    void ExpectPortraitUnderTheFrame() {
        const Bounds frame = WorldBounds(*Part("CardArt/Frame")->GetComponent<engine::SpriteRenderer>());
        WalkTree(Part("CardArt/Portrait")->transform(), [&](engine::GameObject* o) {
            if (auto* r = o->GetComponent<engine::SpriteRenderer>(); r && r->sprite) {
                EXPECT_TRUE(WorldBounds(*r).Inside(frame)) << o->name << " pokes out of the card's window";
            }
        });
    }
};

// The first level's wanted look, and one with every piece different, deep skin and a crown.
TargetLook FirstLevel() {
    TargetLook look;
    // Indices 0 to 2 are L1 to L3 and 3 to 5 are R1 to R3. Both third locks have length 4 here, so
    // both call for back hair.
    const int style[6] = {1, 2, 2, 1, 2, 2}, length[6] = {2, 4, 4, 2, 4, 4};
    std::copy(std::begin(style), std::end(style), look.style);
    std::copy(std::begin(length), std::end(length), look.length);
    std::fill(std::begin(look.colour), std::end(look.colour), 0);
    return look;
}
TargetLook Mixed() {
    TargetLook look;
    // The third locks fall on either side of the back hair limit of 3: L3 has length 2 and goes
    // without, R3 has length 3 and gets it. No style or colour repeats, so a piece that took its
    // neighbour's value would be noticed.
    const int style[6] = {5, 6, 4, 3, 1, 7}, length[6] = {1, 3, 2, 4, 2, 3}, colour[6] = {3, 14, 7, 9, 10, 5};
    std::copy(std::begin(style), std::end(style), look.style);
    std::copy(std::begin(length), std::end(length), look.length);
    std::copy(std::begin(colour), std::end(colour), look.colour);
    look.crown = 2;
    return look;
}

TEST_F(TargetCardTest, ThePortraitWearsTheWantedLook) {
    struct Case {
        const char* name;
        TargetLook look;
        std::string tone;
        CustomerVariant face;
        // Her own face's pictures: head outline, brows and nose, eye whites, pupils, marks.
        std::array<const char*, 5> pictures;
    } cases[] = {
        {"first level", FirstLevel(), "light", {},
         {"customer/head_light", "customer/face_base", "customer/eye_whites", "customer/pupil", ""}},
        {"mixed", Mixed(), "deep", {.face = 2, .brows = 3, .eyes = 2, .iris = "green", .marks = "freckles"},
         {"customer/head_2", "customer/face_base_3", "customer/eye_whites_2", "customer/pupil_green", "customer/freckles"}},
    };
    const auto colours = HairColours();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.look, c.tone, c.face);
        EXPECT_EQ(Picture(Part("CardArt/Portrait/Head")), c.pictures[0]);
        // The later head outlines are drawn white, for her skin colour to tint.
        EXPECT_EQ(Part("CardArt/Portrait/Head")->GetComponent<engine::SpriteRenderer>()->color,
                  c.face.face > 1 ? SkinTint(c.tone) : engine::Color::White());
        EXPECT_EQ(Picture(Part("CardArt/Portrait/Face/FaceBase")), c.pictures[1]);
        EXPECT_EQ(Picture(Part("CardArt/Portrait/Face/Whites")), c.pictures[2]);
        for (const char* pupil : {"PupilL", "PupilR"})
            EXPECT_EQ(Picture(Part(std::string("CardArt/Portrait/Face/") + pupil)), c.pictures[3]);
        EXPECT_EQ(Picture(Part("CardArt/Portrait/Face/Marks")), c.pictures[4]);
        EXPECT_EQ(Picture(Part("CardArt/Portrait/Bust")), "ui/target_bust_" + c.tone);
        for (size_t i = 0; i < 6; ++i) {
            const std::string name(kPieceNames[i]);
            engine::GameObject* piece = Part("CardArt/Portrait/" + name);
            ASSERT_TRUE(piece) << name;
            // Piece numbers in the path count from 1 while the arrays count from 0: in the mixed
            // look L3 is index 2 and asks for style 4, piece 3, length 2.
            EXPECT_EQ(Picture(piece), HairSpritePath(c.look.style[i], static_cast<int>(i) + 1, c.look.length[i])) << name;
            const engine::Color tint = colours[static_cast<size_t>(c.look.colour[i])];
            EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->color, tint) << name;
            if (i == 2 || i == 5) {
                // Back hair only once the lock reaches the shoulders, in the lock's colour.
                engine::GameObject* back = Part("CardArt/Portrait/BackHair_" + name);
                // Compared in both directions, so back hair behind a short lock fails just as a
                // missing one behind a long lock does.
                EXPECT_EQ(back != nullptr, c.look.length[i] >= 3) << name;
                if (back) {
                    EXPECT_EQ(Picture(back), sprites::BackHair(name));
                    EXPECT_EQ(back->GetComponent<engine::SpriteRenderer>()->color, tint) << name;
                }
            }
        }
        EXPECT_EQ(Part("CardArt/Portrait/Crown") != nullptr, c.look.crown != TargetLook::kNoCrown);
        if (c.look.crown != TargetLook::kNoCrown) {
            EXPECT_EQ(Picture(Part("CardArt/Portrait/Crown")), "items/crown_" + std::to_string(c.look.crown));
        }
        // The checks above read the drawn parts; these two sample the look stored on the target
        // component itself.
        EXPECT_EQ(made.target->Look.style[0], c.look.style[0]);
        EXPECT_EQ(made.target->Look.crown, c.look.crown);
        ExpectPortraitUnderTheFrame();
        // The next case builds its card in the same world, so this one is destroyed first and a
        // step is run for that to take effect.
        tw.world().Destroy(made.holder);
        tw.Step();
    }
    EXPECT_FALSE(tw.log().Contains("resource not found")) << "every picture the card asks for exists";
}

// Pictures only: the card's own press area is the one collider, so no tool can take the portrait.
TEST_F(TargetCardTest, OnlyTheCardItselfCanBeTouched) {
    Make(Mixed());
    int colliders = 0;
    WalkTree(made.holder->transform(), [&](engine::GameObject* o) {
        colliders += static_cast<int>(o->GetComponents<engine::Collider2D>().size());
        EXPECT_EQ(o->GetComponent<HairComponent>(), nullptr) << o->name;
    });
    // One collider in the whole holder tree, and the next line finds one on the card, which leaves
    // none for the portrait's parts.
    EXPECT_EQ(colliders, 1);
    EXPECT_NE(made.card->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_EQ(made.target->Canvas.Get(), tray);
}

TEST_F(TargetCardTest, DrawsOnItsOwnLayerBetweenTheEffectsAndTheInterface) {
    // Mixed also supplies the crown that the comparisons below need; its L3 length of 2 would
    // leave out one back hair, hence the change.
    TargetLook look = Mixed();
    look.length[2] = 4;  // both back hairs show
    Make(look);
    const int target = engine::SortingLayers::IndexOf(kLayerTarget);
    ASSERT_TRUE(engine::SortingLayers::Exists(kLayerTarget));
    EXPECT_GT(target, engine::SortingLayers::IndexOf(kLayerParticle));
    EXPECT_LT(target, engine::SortingLayers::IndexOf(kLayerUI));
    // Reports a missing picture and returns -1, because a fatal gtest assertion cannot be used in
    // a function that returns a value. Each lookup also confirms the layer, since sorting orders
    // can only be compared within one layer.
    auto order = [&](const std::string& path) {
        engine::GameObject* part = Part(path);
        const auto* r = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!r) {
            ADD_FAILURE() << path << " has no picture";
            return -1;
        }
        EXPECT_STREQ(r->sortingLayerName.c_str(), kLayerTarget) << path;
        return r->sortingOrder;
    };
    // Orders are compared with each other and not with fixed numbers, so the card may be
    // renumbered as long as the stacking holds. The frame has to lie above the crown, and the
    // crown above each hair piece, which puts the frame over the hair as well.
    const int card = order("CardArt"), frame = order("CardArt/Frame");
    for (const char* back : {"BackHair_L3", "BackHair_R3"}) {
        const int o = order(std::string("CardArt/Portrait/") + back);
        EXPECT_GT(o, card);
        EXPECT_LT(o, order("CardArt/Portrait/Bust")) << "the shoulders cover the back hair";
    }
    EXPECT_LT(order("CardArt/Portrait/Bust"), order("CardArt/Portrait/Head"));
    EXPECT_LT(order("CardArt/Portrait/Head"), order("CardArt/Portrait/Face/FaceBase"));
    EXPECT_LT(order("CardArt/Portrait/Face/Whites"), order("CardArt/Portrait/Face/PupilL")) << "pupils on the whites";
    for (const std::string_view piece : kPieceNames) {
        const int o = order("CardArt/Portrait/" + std::string(piece));
        EXPECT_GT(o, order("CardArt/Portrait/Face/PupilR")) << piece;
        EXPECT_LT(o, order("CardArt/Portrait/Crown")) << piece;
    }
    EXPECT_LT(order("CardArt/Portrait/Crown"), frame);
}

// The screen is x -3.6..3.6, y -6..6; the hair reaches x 2.0 between y -2.5 and 3.5, the bird
// on the mirror sits at x 1.2..2.0, y 4.0..4.8.
TEST_F(TargetCardTest, SitsTopRightAndZoomsUprightOverTheCustomer) {
    Make(FirstLevel());
    const Bounds screen{-3.6f, -6.0f, 3.6f, 6.0f}, hair{-2.0f, -2.5f, 2.0f, 3.5f}, bird{1.2f, 4.0f, 2.0f, 4.8f};
    // Two boxes are clear of each other once they are apart on one axis. A card that starts below
    // y 4.8 and ends above 5.6 shares the bird's height, so it must begin to the right of x 2.0 to
    // pass.
    auto clear = [](const Bounds& a, const Bounds& b) { return a.x1 < b.x0 || a.x0 > b.x1 || a.y1 < b.y0 || a.y0 > b.y1; };
    // Used before the first tap and again after the second, so the way back must end in the same
    // corner, upright and with IsShow down.
    auto expectInTheCorner = [&] {
        const Bounds c = Card();
        EXPECT_TRUE(c.Inside(screen, 0));
        EXPECT_GT(c.x0, 0.0f);
        EXPECT_GT(c.y0, 3.0f) << "top right";
        EXPECT_GT(c.y1, 5.6f) << "near the top edge";
        EXPECT_TRUE(clear(c, hair));
        EXPECT_TRUE(clear(c, bird));
        EXPECT_GE(c.Width(), 1.5f);
        EXPECT_LE(c.Width(), 1.7f);
        EXPECT_LT(WorldTurn(), 0.01f);
        EXPECT_FALSE(Target::IsShow);
        ExpectPortraitUnderTheFrame();
    };
    expectInTheCorner();

    Tap();
    // The extra 0.1 s goes past the end of the turn, so the card is measured at rest and not
    // midway.
    tw.StepSeconds(Target::kTurnSeconds + 0.1);
    EXPECT_TRUE(Target::IsShow);
    EXPECT_FALSE(tray->activeSelf());
    const Bounds zoomed = Card();
    EXPECT_TRUE(zoomed.Inside(screen, 0));
    EXPECT_NEAR(zoomed.Centre().x, 0.0f, 0.3f);
    EXPECT_GT(zoomed.Centre().y, -1.0f);
    EXPECT_LT(zoomed.Centre().y, 3.0f);
    EXPECT_GT(zoomed.Width(), 4.0f) << "big enough to read the look";
    // It covers the customer's face (the head centre is at (0, 1.2)).
    EXPECT_TRUE((Bounds{-1.0f, 0.0f, 1.0f, 2.4f}.Inside(zoomed, 0)));
    EXPECT_LT(WorldTurn(), 0.01f);
    ExpectPortraitUnderTheFrame();
    // The press area has to stay on while zoomed, because the second tap is what sends the card
    // back.
    EXPECT_TRUE(made.card->GetComponent<engine::Collider2D>()->enabled());

    // Zoomed, the card lies over the hair's boxes, which may have been switched on after it: the
    // press still goes to the card.
    tw.Build([&](engine::World& w) {
        engine::GameObject* box = w.CreateGameObject("BoxL1_R1");
        // With size 4 by 5 the box spans x -2 to 2 and y -1.3 to 3.7. The zoomed centre was just
        // held to x within 0.3 of 0 and y between -1 and 3, so the next tap lands on the box and
        // the card at once.
        box->transform()->SetLocalPosition({0, 1.2f, 0});
        box->AddComponent<engine::BoxCollider2D>()->size = {4, 5};
    });
    tw.Step();
    Tap();
    tw.StepSeconds(Target::kTurnSeconds + 0.1);
    EXPECT_TRUE(tray->activeSelf());
    expectInTheCorner();
}

TEST_F(TargetCardTest, BadLookValuesAreNamedAndTheRestIsDrawn) {
    TargetLook look = FirstLevel();
    // Index 1 is L2 and index 4 below is R2, the names the log lines must give. Together with the
    // unknown tone that makes three faults in one look, each to be handled without spoiling the
    // others.
    look.colour[1] = 15;
    look.length[4] = 0;
    Make(look, "purple");
    EXPECT_TRUE(tw.log().Contains("skin tone 'purple'"));
    EXPECT_EQ(Picture(Part("CardArt/Portrait/Head")), sprites::Head("light"));
    EXPECT_EQ(Picture(Part("CardArt/Portrait/Bust")), "ui/target_bust_light");
    EXPECT_TRUE(tw.log().Contains("piece L2 has colour 15"));
    // A bad colour costs the piece only its tint; the object is still there, coloured white.
    EXPECT_EQ(Part("CardArt/Portrait/L2")->GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
    EXPECT_TRUE(tw.log().Contains("piece R2 has length 0"));
    EXPECT_EQ(Picture(Part("CardArt/Portrait/R2")), "");
    // R1 was left alone and must come out as usual: index 3 is piece number 4, with style 1 and
    // length 2 from the first level's look.
    EXPECT_EQ(Picture(Part("CardArt/Portrait/R1")), HairSpritePath(1, 4, 2));
}

}  // namespace
}  // namespace salon::testing::content
