/*
 * Follows the mist on the mirror from waiting, through fading in and steamed, to fading out and
 * gone. Holding the shower starts the steam; after that the held dryer rubs pixels out of the
 * painted picture, and the share that is left decides when the rest fades. The end of the drying,
 * or the loss of the dryer, starts the same fade. The fixture builds its room as a registered
 * scene so it can be loaded again, and SteamUp takes a test straight to the steamed state. The
 * last test loads the real level to check the wiring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "content/prefabs/MirrorSteam.hpp"
#include "game/paint/Paint.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/washing/MirrorSteam.hpp"
#include "platform/render/Camera.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/washing/WashFixture.hpp"

namespace salon::testing::washing {
namespace {

using State = MirrorSteam::State;

// The glass's centre, world; the mist picture is 464 x 604 pixels on it.
constexpr engine::Vector2 kGlass{0, 1.7f};
// The glass reaches 3.02 units below its centre, to y = -1.32, so both tools at y = -3 rest with
// their pivots well off the mist.
constexpr engine::Vector2 kShowerRest{-2, -3}, kDryerRest{2, -3};
// A hair box high on the glass, so the dryer dries over the mist.
constexpr engine::Vector2 kHairBox{-1.2f, 3.8f};

// A shower and a dryer resting below the glass, a hair box on it, and the steam from its prefab,
// clearing round the dryer's pivot. Built as a scene, so a test can play it a second time.
class MirrorSteamTest : public WashFixture {
protected:
    // BuildRoom fills these and overwrites them on each load, so a pointer copied from an earlier
    // load must not be used after a reload.
    engine::GameObject* shower = nullptr;
    engine::GameObject* dryer = nullptr;
    Maysaytoc* drying = nullptr;
    MirrorSteam* steam = nullptr;

    void SetUp() override {
        WashFixture::SetUp();
        // LoadNow runs BuildRoom before it returns, which is why steam can be checked right after
        // it.
        w().scenes().Register("SteamRoom", [this](engine::World&) { BuildRoom(); });
        ASSERT_TRUE(w().scenes().LoadNow("SteamRoom"));
        ASSERT_NE(steam, nullptr);
        tw.Step();
    }

    void BuildRoom() {
        // A scene of its own replaces the test world's camera.
        engine::GameObject* camera = w().CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform()->SetLocalPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        Area("L2", kHairBox, 1.0f)->tag = "BoxL2";
        shower = Tool("Voisen", kShowerRest);
        dryer = Tool("Maysaytoc", kDryerRest);
        drying = dryer->AddComponent<Maysaytoc>();
        content::SceneBuilder b(w());
        content::MirrorSteamConfig config;
        config.at = {kGlass.x, kGlass.y, 0};
        config.shower = shower->GetComponent<DrapItem>();
        config.dryer = dryer->GetComponent<DrapItem>();
        config.drying = drying;
        config.warmAir = dryer->transform();
        steam = content::MakeMirrorSteam(b, config);
    }

    // Looked up through steam on each call, so after a reload this gives the new room's component.
    Paint* paint() { return steam->gameObject()->GetComponent<Paint>(); }
    engine::SpriteRenderer* picture() { return steam->gameObject()->GetComponent<engine::SpriteRenderer>(); }

    // The mist's alpha at a world point, read from the painted picture.
    int AlphaAt(engine::Vector2 p) {
        // Goes from world units to pixels at 100 per unit, measured from the picture's centre,
        // then flips y because rows are counted from the top. On the 464 x 604 picture the world
        // point (0, 0) gives x = 232 and y = -170 + 302 = 132, which is row 603 - 132 = 471. The
        // point must lie on the picture.
        const auto& t = paint()->Texture();
        const int x = static_cast<int>((p.x - kGlass.x) * 100) + t->width() / 2;
        const int y = static_cast<int>((p.y - kGlass.y) * 100) + t->height() / 2;
        return t->RowFromTop(t->height() - 1 - y)[x * 4 + 3];
    }

    void SteamUp() {
        // The shower is let go at once; the fade-in carries on without it, so the wait needs no
        // held tool.
        Carry(shower, {-2, -2});
        tw.Release();
        tw.StepSeconds(MirrorSteam::kFadeInSeconds + 0.1);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(steam->state_(), State::Steamed);
    }

    // Moves the held dryer one frame at a time towards `to`, stopping early once the mist fades.
    void SweepTo(engine::Vector2 from, engine::Vector2 to, int frames) {
        // Expects the dryer to be held at `from` already, since the first move is one step past
        // it. From x = -1.6 to 1.6 in 16 frames is 0.2 units, or 20 picture pixels, a frame.
        for (int i = 1; i <= frames && steam->state_() == State::Steamed; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(frames);
            tw.DragTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}, 1);
        }
    }
};

TEST_F(MirrorSteamTest, TheMistPictureCoversTheGlassOneToOneAndEveryFoggedPixelCounts) {
    auto sprite = w().Get<engine::Resources>()->LoadSprite("fx/mirror_steam");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect.w, 464);
    EXPECT_EQ(sprite->rect.h, 604);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pivot.y, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100);
    const engine::Texture2D& t = *sprite->texture;
    std::int64_t fogged = 0, uncounted = 0, alphaSum = 0;
    int densest = 0;
    for (int y = sprite->rect.y; y < sprite->rect.y + sprite->rect.h; ++y)
        for (int x = sprite->rect.x; x < sprite->rect.x + sprite->rect.w; ++x) {
            const uint8_t* p = t.RowFromTop(y) + x * 4;
            // Fully clear pixels lie outside the fog and are left out of the count and of the
            // average alpha.
            if (p[3] == 0) continue;
            ++fogged;
            uncounted += std::min({p[0], p[1], p[2]}) == 0;
            densest = std::max<int>(densest, p[3]);
            alphaSum += p[3];
        }
    EXPECT_EQ(uncounted, 0) << "a fogged pixel with a zero channel would never count as cleared";
    // The bounds come from an ellipse's area, pi times its two half-axes: about 210,000 pixels at
    // least and 222,000 at most, out of 280,256 in the whole rectangle. The upper one uses the
    // picture's own half-size, 232 x 302.
    EXPECT_GT(fogged, 0.97 * 3.14159 * 230 * 300) << "the fog fills the glass's oval";
    EXPECT_LT(fogged, 1.01 * 3.14159 * 232 * 302) << "and stays inside its rim";
    EXPECT_LT(densest, 250) << "see-through everywhere";
    // The divisor is kept at 1 or more, so an empty picture fails the fog count above without
    // dividing by zero here.
    EXPECT_LT(alphaSum / std::max<std::int64_t>(fogged, 1), 215) << "the glass shows through the fog";
}

TEST_F(MirrorSteamTest, HiddenUntilTheShowerIsHeldThenFadesInOverOneAndAHalfSeconds) {
    tw.StepSeconds(1.0);
    EXPECT_EQ(steam->state_(), State::Waiting);
    EXPECT_FALSE(picture()->enabled());
    EXPECT_EQ(steam->alpha_(), 0);

    Carry(shower, {-2, -2});
    // 0.7 s of a 1.5 s fade is an alpha of about 0.47, inside the tolerance around one half.
    tw.StepSeconds(0.7);
    EXPECT_EQ(steam->state_(), State::FadingIn);
    EXPECT_NEAR(picture()->color.a, 0.5f, 0.06f);
    EXPECT_TRUE(picture()->enabled());
    tw.Release();
    tw.StepSeconds(0.8);
    EXPECT_EQ(steam->state_(), State::Steamed) << "letting go of the shower does not stop the steam";
    EXPECT_FLOAT_EQ(picture()->color.a, 1);
    // CheckPixel gives the fog that is left as a percentage, so 100 means nothing has been rubbed
    // out.
    EXPECT_FLOAT_EQ(paint()->CheckPixel(), 100);
    EXPECT_EQ(paint()->myType, Paint::PaintType::Default) << "nothing clears while the dryer rests";
}

TEST_F(MirrorSteamTest, TheMovingDryerClearsUnderItsAirAndTheRestFadesBelowTheThreshold) {
    SteamUp();
    Carry(dryer, {-1.6f, 4.2f});
    // One stroke across the upper glass. It must clear a visible share and yet stay above the
    // threshold, so the mist is still steamed for the checks that follow.
    SweepTo({-1.6f, 4.2f}, {1.6f, 4.2f}, 16);
    EXPECT_EQ(paint()->myType, Paint::PaintType::Clear);
    const float afterOneStroke = paint()->CheckPixel();
    EXPECT_LT(afterOneStroke, 95);
    EXPECT_GT(afterOneStroke, MirrorSteam::kClearedBelow);
    EXPECT_EQ(AlphaAt({0, 4.2f}), 0) << "cleared where the air passed";
    EXPECT_GT(AlphaAt({0, 0}), 0) << "still fogged where it did not";

    tw.Release();
    tw.StepSeconds(1.5);  // home again
    EXPECT_EQ(paint()->myType, Paint::PaintType::Default) << "a dryer at rest clears nothing";
    // The way home crosses the picture's space too, so an unchanged share shows that a released
    // dryer does not rub.
    EXPECT_FLOAT_EQ(paint()->CheckPixel(), afterOneStroke);

    // Row after row down the glass until the mist gives up.
    Carry(dryer, {-2.0f, 3.0f});
    // Each pass goes right along one row and slants back to the left 1.2 units lower. The rows are
    // at 3.0, 1.8, 0.6 and -0.6, so there are four at most, and both loops stop as soon as the
    // mist leaves the steamed state.
    for (float y = 3.0f; y > -1.5f && steam->state_() == State::Steamed; y -= 1.2f) {
        SweepTo({-2.0f, y}, {2.0f, y}, 20);
        SweepTo({2.0f, y}, {-2.0f, y - 1.2f}, 20);
    }
    ASSERT_EQ(steam->state_(), State::FadingOut);
    const float left = paint()->CheckPixel();
    EXPECT_LT(left, MirrorSteam::kClearedBelow);
    // The margin of 8 points catches a fade that starts late: the share may drop only a little
    // past the threshold before rubbing stops.
    EXPECT_GT(left, MirrorSteam::kClearedBelow - 8) << "it fades as soon as the threshold is passed";
    EXPECT_EQ(paint()->myType, Paint::PaintType::Default);
    tw.DragTo({0, 0.5f}, 10);
    EXPECT_FLOAT_EQ(paint()->CheckPixel(), left) << "a fading mist is not rubbed any more";

    // The ten drag frames above are part of the fade too, so this shorter wait reaches its middle.
    tw.StepSeconds(0.3);  // half a second after the fade began
    EXPECT_NEAR(picture()->color.a, 0.5f, 0.06f);
    tw.StepSeconds(0.55);
    EXPECT_EQ(steam->state_(), State::Gone);
    EXPECT_FALSE(picture()->enabled());
    EXPECT_FALSE(paint()->enabled()) << "no per-frame cost once gone";
    EXPECT_FALSE(steam->enabled());
}

TEST_F(MirrorSteamTest, TheEndOfTheDryingTakesWhatIsLeft) {
    SteamUp();
    Carry(dryer, kHairBox);
    // The hair box lies over the glass, so the dryer counts its drying time while its air stays on
    // one spot of the mist.
    tw.StepSeconds(Maysaytoc::kDrySeconds + 0.1);
    ASSERT_TRUE(drying->done_());
    tw.Step();
    EXPECT_EQ(steam->state_(), State::FadingOut);
    // Far more than the threshold is left, so it was the finished drying that started this fade,
    // not the rubbing.
    EXPECT_GT(paint()->CheckPixel(), 80) << "one spot held still clears little";
    tw.StepSeconds(MirrorSteam::kFadeOutSeconds + 0.05);
    EXPECT_EQ(steam->state_(), State::Gone);
    EXPECT_FALSE(picture()->enabled());
}

TEST_F(MirrorSteamTest, ADryerThatGoesAwayTakesTheMistWithIt) {
    SteamUp();
    // The dryer and drying pointers are dead after this, so the rest of the test looks at the
    // steam alone.
    w().Destroy(dryer);
    tw.Step(2);
    EXPECT_EQ(steam->state_(), State::FadingOut);
    tw.StepSeconds(MirrorSteam::kFadeOutSeconds + 0.05);
    EXPECT_EQ(steam->state_(), State::Gone);
}

TEST_F(MirrorSteamTest, PausedNothingFadesOrClears) {
    Carry(shower, {-2, -2});
    // Stops a third of the way into the fade-in. After the pause 1.2 s more makes 1.7 s, enough to
    // finish the 1.5 s fade if the pause neither advanced nor reset it.
    tw.StepSeconds(0.5);
    tw.Release();
    w().SetTimeScale(0);
    const float fading = picture()->color.a;
    tw.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(picture()->color.a, fading);
    w().SetTimeScale(1);
    tw.StepSeconds(1.2);
    ASSERT_EQ(steam->state_(), State::Steamed);

    Carry(dryer, {-1.5f, 3.0f});
    w().SetTimeScale(0);
    const float before = paint()->CheckPixel();
    // The dryer is held and dragged across the mist, which would clear it if time were running.
    tw.DragTo({1.5f, 3.0f}, 20);
    EXPECT_FLOAT_EQ(paint()->CheckPixel(), before);
    w().SetTimeScale(1);
}

TEST_F(MirrorSteamTest, ASecondPlayStartsWithAFreshFog) {
    SteamUp();
    Carry(dryer, {-1.6f, 4.2f});
    SweepTo({-1.6f, 4.2f}, {1.6f, 4.2f}, 16);
    tw.Release();
    ASSERT_EQ(AlphaAt({0, 4.2f}), 0);
    // Kept from the first play, after rubbing. Had the strokes gone into the picture the next load
    // uses, the new count would come out lower.
    const std::int32_t counted = paint()->CountPixels;

    ASSERT_TRUE(w().scenes().LoadNow("SteamRoom"));
    tw.Step();
    EXPECT_EQ(steam->state_(), State::Waiting);
    EXPECT_EQ(paint()->CountPixels, counted) << "the shared picture was not rubbed";
    EXPECT_FLOAT_EQ(paint()->CheckPixel(), 100);
    EXPECT_GT(AlphaAt({0, 4.2f}), 0);
}

TEST_F(MirrorSteamTest, WithoutAShowerItSaysSoAndStaysOff) {
    content::SceneBuilder b(w());
    content::MirrorSteamConfig config;
    config.warmAir = dryer->transform();
    // A second steam beside the one the room already has, given a warm air point but no shower. It
    // must go straight to Gone, since nothing could ever start it.
    MirrorSteam* lone = content::MakeMirrorSteam(b, config);
    tw.Step();
    EXPECT_TRUE(tw.log().Contains("mirror steam 'MirrorSteam': no shower to steam it"));
    EXPECT_EQ(lone->state_(), State::Gone);
    EXPECT_FALSE(lone->enabled());
}

// The level's own mirror: wired to the first shower, the dryer and its drying, and steaming up
// when the child takes the shower.
TEST(MirrorSteamLevel, TheLevelSteamsItsMirrorUnderTheFirstShower) {
    TestWorld tw(engine::Time::kFixedDeltaTime);
    // A static flag shared by the whole test program. This test does not use the fixture, so it
    // sets the flag itself and does not rely on what ran before.
    DrapItem::IsEnableDrag = true;
    ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
    tw.StepSeconds(4.5);  // the story bubble, then the shower slides up into place
    engine::World& w = tw.world();
    auto* steam = w.FindObjectOfType<MirrorSteam>();
    ASSERT_NE(steam, nullptr);
    engine::GameObject* shower = w.Find("Voisen");
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(steam->Shower.Get(), shower->GetComponent<DrapItem>());
    ASSERT_NE(steam->Drying.Get(), nullptr);
    EXPECT_EQ(steam->Dryer.Get(), steam->Drying->gameObject()->GetComponent<DrapItem>());
    const Paint* paint = steam->gameObject()->GetComponent<Paint>();
    ASSERT_TRUE(paint->TargetBegin);
    // The clearing point hangs under the dryer, so it moves wherever the dryer is dragged.
    EXPECT_TRUE(paint->TargetBegin->IsChildOf(steam->Drying->transform()));

    // Read after the slide, so the press lands where the shower really stands and not on a
    // position fixed in the test.
    const engine::Vector3 at = shower->transform()->position();
    tw.Press({at.x, at.y});
    tw.DragTo({0, 1}, 5);
    tw.StepSeconds(MirrorSteam::kFadeInSeconds + 0.1);
    EXPECT_EQ(steam->state_(), State::Steamed);
    tw.Release();
}

}  // namespace
}  // namespace salon::testing::washing
