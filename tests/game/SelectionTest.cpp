#include <gtest/gtest.h>

#include <string>

#include "content/scenes/SalonScene.hpp"
#include "content/scenes/HairAreas.hpp"
#include "game/dressup/CreatClone.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::game {
namespace {

// The real first scene, with the scissors out and following the finger.
class SelectionTest : public ::testing::Test {
protected:
    TestWorld tw{1.0 / 50.0};
    std::array<HairComponent*, 6> pieces{};
    engine::GameObject* scissors = nullptr;

    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        ASSERT_TRUE(content::SkipToTheTray(tw.world()));
        tw.Step();
        for (size_t i = 0; i < 6; ++i) {
            engine::GameObject* go = tw.world().Find(kPieceNames[i]);
            ASSERT_NE(go, nullptr) << kPieceNames[i];
            pieces[i] = go->GetComponent<HairComponent>();
        }
        scissors = tw.world().Find("IconKeo")->GetComponent<CreatClone>()->Clone.Get();
        ASSERT_NE(scissors, nullptr);
    }

    // Screen pixels as the input scripts give them: origin top-left.
    engine::Vector2 ToWorld(engine::Vector2 screen) {
        return tw.world().Get<engine::ScreenToWorld>()->ToWorld(
            {screen.x, static_cast<float>(tw.world().Get<engine::Screen>()->height) - screen.y});
    }

    // The names of the pieces lit with the finger held at that screen point.
    std::string LitAt(engine::Vector2 screen) {
        if (!scissors->activeSelf()) {
            tw.Press(ToWorld(screen));
            scissors->SetActive(true);
        }
        tw.DragTo(ToWorld(screen), 1);
        tw.Step(2);
        std::string lit;
        for (size_t i = 0; i < 6; ++i)
            if (pieces[i]->IsSelect) lit.append(lit.empty() ? "" : "+").append(kPieceNames[i]);
        return lit;
    }

    // The piece drawn on top at a screen point, from the pictures' own pixels; empty over no hair.
    std::string SeenAt(engine::Vector2 screen) {
        const engine::Vector2 p = ToWorld(screen);
        std::string seen;
        int best = -1;
        for (size_t i = 0; i < 6; ++i) {
            auto* r = pieces[i]->gameObject()->GetComponent<engine::SpriteRenderer>();
            if (!r->sprite || r->sortingOrder <= best) continue;
            const engine::Sprite& s = *r->sprite;
            const engine::Vector3 at = pieces[i]->transform()->position();
            const int x = s.rect.x + static_cast<int>(s.pivot.x * s.rect.w + (p.x - at.x) * s.pixelsPerUnit);
            const int y = s.rect.y + static_cast<int>((1 - s.pivot.y) * s.rect.h - (p.y - at.y) * s.pixelsPerUnit);
            if (x < s.rect.x || y < s.rect.y || x >= s.rect.x + s.rect.w || y >= s.rect.y + s.rect.h) continue;
            if (s.texture->RowFromTop(y)[x * 4 + 3] < 128) continue;
            best = r->sortingOrder;
            seen = kPieceNames[i];
        }
        return seen;
    }

    // Draw order of a piece (the top pair over the sides over the outer locks).
    int Order(const std::string& piece) {
        for (size_t i = 0; i < 6; ++i)
            if (kPieceNames[i] == piece) return pieces[i]->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder;
        return -1;
    }
};

// Under the finger, the piece drawn on top lights up (the top pair together), and over no hair nothing.
TEST_F(SelectionTest, TheSeenPieceLightsUpAtTheseScreenPoints) {
    struct Case {
        float x, y;
        const char* seen;
        const char* lit;
    } cases[] = {
        {250, 600, "L2", "L2"},     // the middle of the front side lock, where the outer lock used to win
        {225, 700, "L2", "L2"},     // its outer edge, over the outer lock
        {180, 650, "L3", "L3"},     // the visible strip of the outer lock
        {300, 420, "L1", "L1+R1"},  // the fringe lights the pair
        {420, 400, "R1", "L1+R1"},
        {470, 650, "R2", "R2"},
        {530, 650, "R3", "R3"},
        {360, 650, "", ""},         // the chin and neck
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeenAt({c.x, c.y}), c.seen) << "the art moved: pick another point near " << c.x << "," << c.y;
        EXPECT_EQ(LitAt({c.x, c.y}), c.lit) << "at " << c.x << "," << c.y;
    }
}

// Everywhere over the head: a piece that lights up is never one drawn behind the piece under the
// finger, and it shows somewhere under the scissors' cutting point.
TEST_F(SelectionTest, NothingHiddenLightsUpAnywhereOverTheHead) {
    const float reach = 15;  // half the probe, in pixels
    int litPoints = 0;
    for (int y = 300; y <= 880; y += 12)
        for (int x = 130; x <= 590; x += 12) {
            const engine::Vector2 at{static_cast<float>(x), static_cast<float>(y)};
            const std::string lit = LitAt(at), seen = SeenAt(at);
            if (lit.empty()) continue;
            ++litPoints;
            if (!seen.empty() && lit.find(seen) == std::string::npos) {
                EXPECT_GT(Order(lit.substr(0, 2)), Order(seen)) << lit << " lit over " << seen << " at " << x << "," << y;
            }
            bool shows = false;
            for (float dx = -reach; dx <= reach; dx += 5)
                for (float dy = -reach; dy <= reach; dy += 5) {
                    const std::string near = SeenAt({at.x + dx, at.y + dy});
                    shows = shows || (!near.empty() && lit.find(near) != std::string::npos);
                }
            EXPECT_TRUE(shows) << lit << " lit at " << x << "," << y << " but not drawn there";
        }
    EXPECT_GT(litPoints, 0) << "the scissors never reached the hair";
}

// Without pictures to measure, every piece keeps the plain box of its layout, and the log says so.
TEST(SelectionOutlines, MissingPicturesFallBackToThePlainBoxes) {
    Recorder log{Recorder::CapturingLog{}};
    engine::Resources empty(SALON_BINARY_DIR "/no-such-assets");
    const auto outlines = salon::content::VisibleOutlines(&empty, {98, 98, 98, 98, 98, 98}, 0.16f);
    for (int slot = 1; slot <= 6; ++slot)
        for (int length = 1; length <= 4; ++length) {
            const auto& o = outlines[static_cast<size_t>(slot - 1)][static_cast<size_t>(length - 1)];
            const salon::art::Box& box = salon::art::kSelectBox[slot - 1][length - 1];
            ASSERT_EQ(o.size(), 4u);
            EXPECT_FLOAT_EQ(o[0].x, box.Left());
            EXPECT_FLOAT_EQ(o[2].y, box.Top());
        }
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "hair piece L3 length 4: no picture"));
}

}  // namespace
}  // namespace salon::testing::game
