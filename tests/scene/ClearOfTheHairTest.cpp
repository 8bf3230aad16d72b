/*
 * Measures pictures as upright boxes in world space and checks that the done button stays off the
 * hair and that the spray's arrow stays off the face. Drawn turns a sprite renderer into a Box,
 * and two boxes are then compared with Overlaps. The fixture loads a level and skips ahead to the
 * tray before either test starts. One test swaps sprites on the hair pieces and measures each
 * against the button; the other carries the spray from lock to lock and measures where its effect
 * appears.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/art/HairLayout.hpp"
#include "content/scenes/SalonScene.hpp"
#include "game/hair/GetSpriteFromResource.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/LockPoint.hpp"
#include "game/handtools/BinhMoctocEffControl.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/UIRect.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::scene {
namespace {

struct Box {
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x
    // 1 is clear of one starting at x 1.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Where a picture is drawn (world space), from its sprite's size and pivot.
Box Drawn(const engine::SpriteRenderer& r, float grow = 1) {
    const engine::Vector3 at = r.transform()->position(), scale = r.transform()->lossyScale();
    const engine::Vector2 size = r.sprite->size(), pivot = r.sprite->pivot;
    // The pivot is a fraction of the size, so grow widens the box around the pivot. A picture 2
    // wide at scale 0.5, pivot 0.5 and grow 1.07 gets w = 1.07 and reaches 0.535 to each side.
    // Rotation is not taken into account.
    const float w = size.x * scale.x * grow, h = size.y * scale.y * grow;
    return {at.x - pivot.x * w, at.y - pivot.y * h, at.x + (1 - pivot.x) * w, at.y + (1 - pivot.y) * h};
}

class ClearOfTheHair : public ::testing::Test {
protected:
    TestWorld tw;
    // Bound from tw, so it has to stay declared after it.
    engine::World& w = tw.world();
    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        tw.Step();
        ASSERT_TRUE(content::SkipToTheTray(w));
        tw.Step();
    }
};

// The done button never covers her hair: every piece, in every style, at every length, is drawn
// clear of the button's picture at its biggest breath, and the button stays on the screen.
TEST_F(ClearOfTheHair, TheDoneButtonIsClearOfEveryPieceAtEveryLength) {
    engine::GameObject* done = w.Find("BtDone");
    ASSERT_NE(done, nullptr);
    const auto* face = done->transform()->Find("Art")->Find("Face")->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(face && face->sprite);
    const Box button = Drawn(*face, 1.07f);
    EXPECT_LE(button.x1, salon::art::kScreenWidth / 2 + 0.05f) << "on the screen";
    const auto* rect = done->GetComponent<engine::UIRect>();
    EXPECT_GE(rect->size.x * done->transform()->lossyScale().x, 0.96f) << "a finger's touch target";

    int checked = 0;
    for (auto* piece : w.FindObjectsOfType<HairComponent>()) {
        auto* loader = piece->gameObject()->GetComponent<GetSpriteFromResource>();
        auto* picture = piece->gameObject()->GetComponent<engine::SpriteRenderer>();
        for (int style : salon::art::kStyles)
            for (int length = 1; length <= salon::art::kLengthCount; ++length) {
                // Sets the picture directly, so no styling has to be played to reach a
                // combination.
                loader->ChangeSprite(style, piece->DefaultPosition, length);
                ASSERT_TRUE(picture->sprite) << piece->gameObject()->name << " style " << style << " length " << length;
                const Box hair = Drawn(*picture);
                EXPECT_FALSE(hair.Overlaps(button)) << piece->gameObject()->name << " style " << style << " length "
                                                    << length << " reaches x " << hair.x1 << ", y " << hair.y0;
                ++checked;
            }
    }
    // Guards against loops that ran over nothing: with no pieces found there would be no overlap
    // to report either. The product is 168 checks.
    EXPECT_EQ(checked, 6 * 7 * 4) << "every piece, style and length was drawn";
}

// The spray's arrow shows where the hair grows: on the hair beside her face, never over her eyes,
// whichever side the can sprays.
TEST_F(ClearOfTheHair, TheSprayArrowLandsBesideHerFace) {
    engine::GameObject* spray = nullptr;  // waiting for its icon's flick: out of Find's sight
    for (const auto& o : w.objects())
        if (o->name == "Binhmoctoc") spray = o.get();
    ASSERT_NE(spray, nullptr);
    auto* effects = spray->GetComponent<BinhMoctocEffControl>();
    ASSERT_NE(effects, nullptr);
    // Offset from the spray's origin to its last child, in world units. Subtracting it from a
    // lock's point puts that child, not the origin, on the lock: with an offset of (0.3, 1) and a
    // lock at (1, 2) the spray goes to (0.7, 1). It is measured once, which holds while the spray
    // is only moved, not turned or scaled.
    const engine::Vector3 probe = spray->transform()->GetChild(spray->transform()->childCount() - 1)->position() -
                                  spray->transform()->position();
    // The upright box around the head's ellipse. Its corners lie outside the ellipse, so the check
    // is a little stricter than the face itself.
    const Box head{salon::art::kHeadCentre.x - salon::art::kHeadRadiusX, salon::art::kHeadCentre.y - salon::art::kHeadRadiusY,
                   salon::art::kHeadCentre.x + salon::art::kHeadRadiusX, salon::art::kHeadCentre.y + salon::art::kHeadRadiusY};
    for (const char* name : {"L1", "L2", "R1", "R2"}) {
        auto* piece = w.Find(name)->GetComponent<HairComponent>();
        const auto at = LockPoint(*piece);
        ASSERT_TRUE(at) << name;
        spray->SetActive(true);
        spray->transform()->SetPosition(engine::Vector3{at->x, at->y, 0} - probe);
        effects->ShowEffR(3);
        engine::GameObject* arrow = effects->lastEffect();
        ASSERT_NE(arrow, nullptr);
        const auto* picture = arrow->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_TRUE(picture && picture->sprite);
        EXPECT_FALSE(Drawn(*picture).Overlaps(head)) << "spraying " << name << ": the arrow is at "
                                                     << arrow->transform()->position().x;
        spray->SetActive(false);
    }
}

}  // namespace
}  // namespace salon::testing::scene
