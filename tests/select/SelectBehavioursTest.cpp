/*
 * Builds small worlds holding the behaviours of the level selection screen, lets them start, and
 * reads back what they changed. The order is the same throughout: preferences, the static flag or
 * the screen size are set first, Build creates the objects and fills their fields, and a step then
 * runs the behaviours. Results are read from sprites, colliders, scales, the preference store, the
 * log and the sent messages. The intro tests go on stepping through game time and check which
 * objects still exist at chosen moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/select/CheckActive.hpp"
#include "game/select/ScaleLevelPlay.hpp"
#include "game/select/SelectControl.hpp"
#include "game/select/showgrcoymode.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/SaveUltil.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Screen.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing {
namespace {

// The sprite carries nothing but a name, which is enough for a test to tell which picture a
// renderer ended up with.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// A bare level button: closed look, first child for the stars, a hidden hint.
struct ButtonFixture {
    // The preference store lives in this world, so keys must be written through prefs() before
    // Make, and they are still there when Make is called a second time.
    TestWorld tw{0.05};
    engine::PlayerPrefs& prefs() { return *tw.world().Get<engine::PlayerPrefs>(); }
    engine::GameObject* button = nullptr;
    engine::GameObject* stars = nullptr;
    engine::GameObject* help = nullptr;
    CheckActive* check = nullptr;

    // Calling this again on the same fixture plays a second visit: button, stars, help and check
    // then point at the new objects, while the stored keys carry over.
    void Make(const std::string& level, bool hint = true) {
        tw.Build([&](engine::World& w) {
            button = w.CreateGameObject("Level");
            // Created before Help so that it is the first child, which is where the stars are
            // looked for.
            stars = w.CreateGameObject("Stars", button->transform());
            // A name that none of the star pictures has, so an untouched renderer can be told from
            // one that was given a picture.
            stars->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("before");
            help = w.CreateGameObject("Help", button->transform());
            help->SetActive(false);
            auto* r = button->AddComponent<engine::SpriteRenderer>();
            r->sprite = NamedSprite("locked");
            // Half grey here and a disabled collider below: a button can only pass as open if the
            // behaviour itself raises the tint to 1 and switches the collider on.
            r->color = {0.5f, 0.5f, 0.5f, 1};
            button->AddComponent<engine::BoxCollider2D>()->SetEnabled(false);
            check = button->AddComponent<CheckActive>();
            check->level = level;
            check->IsShowHelpFirst = hint;
            check->Help = help;
            check->imgActive = NamedSprite("open");
            // Valid star counts are therefore 0 to 3; 4 is the first value past the end.
            for (int i = 0; i < 4; ++i) check->imgStars[static_cast<size_t>(i)] = NamedSprite("stars" + std::to_string(i));
        });
        tw.Step();
    }
    std::string Picture(engine::GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->sprite->name; }
    bool Pressable() { return button->GetComponent<engine::BoxCollider2D>()->enabled(); }
};

// Only exactly 1 opens a level, except the first one, which is always open.
TEST(CheckActiveTest, OpenOnlyOnExactlyOneOrTheFirstLevel) {
    struct Case {
        const char* level;
        int stored;  // -1: no key
        bool open;
    };
    // The first level is open with no key at all, the second is not. The stored 2 shows that the
    // test is for equality with 1, not for any non-zero value.
    for (const Case c : {Case{"NV_Datrang1", -1, true}, Case{"NV_Datrang2", -1, false}, Case{"NV_Datrang2", 1, true},
                         Case{"NV_Davang4", 2, false}, Case{"NV_Daden6", -1, false}, Case{"NV_Daden6", 1, true}}) {
        ButtonFixture f;
        // With -1 nothing is written, so the case runs against a key that does not exist rather
        // than one holding -1.
        if (c.stored >= 0) f.prefs().SetInt(c.level, c.stored);
        f.Make(c.level);
        SCOPED_TRACE(std::string(c.level) + " = " + std::to_string(c.stored));
        EXPECT_EQ(f.check->open_(), c.open);
        EXPECT_EQ(f.Pressable(), c.open);
        EXPECT_EQ(f.Picture(f.button), c.open ? "open" : "locked");
        // The tint starts at 0.5. An open button must have both red and green at 1; for a closed
        // one the comparison has to come out false.
        const engine::Color tint = f.button->GetComponent<engine::SpriteRenderer>()->color;
        EXPECT_EQ(tint.r == 1.0f && tint.g == 1.0f, c.open);
    }
}

// The stars show whether the level is open or not; a value with no picture leaves the old one.
TEST(CheckActiveTest, StarPicturePerKey) {
    struct Case {
        const char* level;
        int stars;  // -1: no key
        const char* picture;
    };
    // A missing key counts as 0 stars and gives "stars0". The values 4 and -2 fall outside the
    // four pictures on either side, so the renderer keeps "before".
    for (const Case c : {Case{"NV_Datrang1", -1, "stars0"}, Case{"NV_Datrang1", 3, "stars3"},
                         Case{"NV_Davang2", 2, "stars2"},  // closed, still shows its stars
                         Case{"NV_Datrang1", 4, "before"}, Case{"NV_Datrang1", -2, "before"}}) {
        ButtonFixture f;
        // Only -1 means "no key" here; -2 really is stored, to try a negative value.
        if (c.stars != -1) f.prefs().SetInt(StarKey(c.level), c.stars);
        f.Make(c.level);
        EXPECT_EQ(f.Picture(f.stars), c.picture) << c.level << " with " << c.stars;
    }
}

// The hint needs an open level, IsShowHelpFirst set, no suppress key and no record of having been
// shown. Each block below breaks one of these, and the second also shows the record being written.
TEST(CheckActiveTest, HintOnTheFirstOpenVisitOnly) {
    ButtonFixture first;
    first.Make("NV_Datrang2");
    EXPECT_FALSE(first.help->activeSelf()) << "closed: no hint";
    EXPECT_EQ(first.prefs().GetInt(HelpShownKey("NV_Datrang2")), 0) << "a closed button must not use up its hint";

    ButtonFixture opened;
    opened.prefs().SetInt("NV_Datrang2", 1);
    opened.Make("NV_Datrang2");
    EXPECT_TRUE(opened.help->activeSelf());
    EXPECT_EQ(opened.prefs().GetInt(HelpShownKey("NV_Datrang2")), 1);
    // The same store on the next visit: the key the first wrote keeps the hint away.
    opened.Make("NV_Datrang2");
    EXPECT_FALSE(opened.help->activeSelf()) << "second visit";

    // This level is open without any key, so the suppress key is the only thing that can keep the
    // hint hidden.
    ButtonFixture suppressed;
    suppressed.prefs().SetInt(HintSuppressKey("NV_Datrang1"), 1);
    suppressed.Make("NV_Datrang1");
    EXPECT_FALSE(suppressed.help->activeSelf());

    // With the flag off the shown key stays at 0 too, so the hint is not used up by this visit.
    ButtonFixture noHint;
    noHint.Make("NV_Datrang1", false);
    EXPECT_FALSE(noHint.help->activeSelf());
    EXPECT_EQ(noHint.prefs().GetInt(HelpShownKey("NV_Datrang1")), 0);
}

TEST(ShowGrCoyModeTest, OpensTheGroupOnlyWhenBackFromALevel) {
    for (bool back : {true, false}) {
        TestWorld tw;
        // The flag is static and outlives each world, so every pass sets it itself, before the
        // step in which the behaviour reads and clears it.
        SaveUltil::ShowWhenBackMenusValue = back;
        engine::GameObject* group = nullptr;
        tw.Build([&](engine::World& w) {
            // Nothing in the test hides the group, so in the false case it is the behaviour that
            // switches it off.
            group = w.CreateGameObject("Group");
            w.CreateGameObject("Opener")->AddComponent<showgrcoymode>()->gr = group;
        });
        tw.Step();
        EXPECT_EQ(group->activeSelf(), back);
        EXPECT_FALSE(SaveUltil::ShowWhenBackMenusValue) << "one-shot";
        EXPECT_TRUE(tw.log().Contains(back ? "ShowWhenBackMenusValue True" : "ShowWhenBackMenusValue False"));
    }
}

// The factor is the screen's width over height divided by 0.6: 1080/1920 is 0.5625, which gives
// 0.9375. The applied scale is capped at 1, so 1200x1920 reports 1.0416667 in scaleheight but
// leaves the content at its size.
TEST(ScaleLevelPlayTest, ShrinksOnlyNarrowScreens) {
    struct Case {
        int w, h;
        float factor, scale;
    };
    for (const Case c : {Case{1080, 1920, 0.9375f, 0.9375f}, Case{1200, 1920, 1.0416667f, 1.0f}, Case{720, 1200, 1.0f, 1.0f}}) {
        TestWorld tw;
        auto* screen = tw.world().Get<engine::Screen>();
        ASSERT_NE(screen, nullptr) << "the test world provides the screen";
        *screen = {c.w, c.h};
        ScaleLevelPlay* s = nullptr;
        tw.Build([&](engine::World& w) {
            auto* o = w.CreateGameObject("Content");
            // A starting scale other than 1 shows that the factor multiplies what is there: x and
            // y go from 2 to 1.875 on the narrow screen, and z keeps its 3.
            o->transform()->SetLocalScale({2, 2, 3});
            s = o->AddComponent<ScaleLevelPlay>();
        });
        tw.Step();
        EXPECT_NEAR(s->scaleheight, c.factor, 1e-4f) << c.w << "x" << c.h;
        const engine::Vector3 scale = s->transform()->localScale();
        EXPECT_NEAR(scale.x, 2 * c.scale, 1e-4f);
        EXPECT_NEAR(scale.y, 2 * c.scale, 1e-4f);
        EXPECT_EQ(scale.z, 3);
    }
}

struct IntroFixture {
    TestWorld tw{0.05};
    SelectControl* control = nullptr;
    // The intro destroys both objects while the test still holds them. A Ref then gives null from
    // Get(), where a plain pointer would dangle.
    engine::Ref<engine::GameObject> black;
    engine::Ref<engine::GameObject> text;

    void Make(std::vector<float> clipSeconds) {
        tw.Build([&](engine::World& w) {
            auto* o = w.CreateGameObject("SelectControl");
            o->AddComponent<engine::AudioSource>();
            control = o->AddComponent<SelectControl>();
            black = w.CreateGameObject("BlackBG");
            auto* t = w.CreateGameObject("IntroText");
            // The panel's slide time; it stays alive this much longer once closing has begun.
            t->AddComponent<TweenManager>()->TimeMove = 0.5f;
            text = t;
            control->BlackBG = black;
            control->IntroText = text;
            for (size_t i = 0; i < clipSeconds.size(); ++i)
                control->audioIntro.push_back(engine::AudioClip::Silent("voice" + std::to_string(i), clipSeconds[i]));
            control->playIntroOnStart_ = true;
        });
        tw.Step();
    }
};

// Empty: closes 1 s after the start, the backdrop 1 s after that. Muted: the same clock.
TEST(SelectControlTest, IntroTimingDoesNotDependOnTheSound) {
    for (bool muted : {false, true}) {
        IntroFixture f;
        // A stored 1 means muted, so no clip is played, yet every later check uses the same times.
        if (muted) f.tw.world().Get<engine::PlayerPrefs>()->SetInt(std::string(kIsSound), 1);
        f.Make({0.5f, 1.0f});
        // The first clip has already started in the step inside Make; the second follows when the
        // first one's 0.5 s are over.
        EXPECT_EQ(f.tw.playedClips().size(), muted ? 0u : 1u);
        f.tw.StepSeconds(0.6);
        EXPECT_EQ(f.tw.playedClips().size(), muted ? 0u : 2u);
        f.tw.StepSeconds(1.0);  // 1.6 s: both clips done (1.5 s), closing waits to 2.5 s
        EXPECT_TRUE(f.text.Get());
        f.tw.StepSeconds(1.5);  // 3.1 s: panel slid away (0.5 s) and gone, backdrop still there
        EXPECT_EQ(f.text.Get(), nullptr);
        EXPECT_TRUE(f.black.Get());
        f.tw.StepSeconds(0.6);  // 3.7 s: backdrop gone at 3.5 s
        EXPECT_EQ(f.black.Get(), nullptr) << (muted ? "muted" : "sound on");
    }
}

// With no clips, closing starts at 1 s, the panel is gone at 1.5 s and the backdrop at 2 s. The
// checks at 0.9, 1.6 and 2.1 s sit on either side of those moments.
TEST(SelectControlTest, EmptyIntroClosesAfterOneSecond) {
    IntroFixture f;
    f.Make({});
    f.tw.StepSeconds(0.9);
    EXPECT_TRUE(f.text.Get());
    f.tw.StepSeconds(0.7);  // 1.6 s: the panel's 0.5 s slide is over
    EXPECT_EQ(f.text.Get(), nullptr);
    EXPECT_TRUE(f.black.Get());
    f.tw.StepSeconds(0.5);
    EXPECT_EQ(f.black.Get(), nullptr);
}

TEST(SelectControlTest, OnlyTheFirstNumberedSelectionCounts) {
    IntroFixture f;
    f.Make({});
    // Both calls come without a step between them, so the first must lock the choice within the
    // call itself.
    f.control->Select3();
    f.control->Select5();
    // Other messages may be sent as well, so only those naming PlayGame are counted.
    std::vector<std::string> sent;
    for (const std::string& m : f.tw.sentMessages())
        if (m.find("PlayGame") != std::string::npos) sent.push_back(m);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("PlayGame3"), std::string::npos);
    EXPECT_TRUE(f.control->IsSelect_());
}

}  // namespace
}  // namespace salon::testing
