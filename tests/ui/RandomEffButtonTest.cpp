// The idle effects of a button: a swell and two hops, in equal shares, with pauses of at most 2 s,
// always from and back to the place and size the button rests at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/state/PrefKeys.hpp"
#include "game/ui/RandomEffButton.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::ui {
namespace {

constexpr double kFrame = 0.01;

// Watches a button frame by frame and names each effect by what it does: a swell grows past 1.25
// (the hops' squash stops at 1.2), a hop rises 0.3 in 0.6 s (Effect2) or 0.7 s (Effect3), easing
// out, so it is counted at the top once within 1e-5 of it.
struct Watcher {
    engine::Vector3 rest;
    int swells = 0, quickHops = 0, slowHops = 0, oddHops = 0;
    double longestRest = 0;
    double restSince = 0, hopSince = 0;
    enum class Hop { Resting, Rising, Falling } hop = Hop::Resting;
    bool swelling = false, wasAtRest = true;
    float highest = -1e9f;
    float farthestX = 0;

    void See(const engine::Transform& t, double now) {
        const engine::Vector3 p = t.position(), s = t.localScale();
        farthestX = std::max(farthestX, std::abs(p.x - rest.x));
        highest = std::max(highest, p.y);
        const float rise = p.y - rest.y;
        if (s.x > 1.25f && !swelling) ++swells;
        swelling = s.x > 1.25f;
        if (hop == Hop::Resting && rise > 1e-5f) {
            hop = Hop::Rising;
            hopSince = now - kFrame;
        }
        if (hop == Hop::Rising && rise > RandomEffButton::kHopHeight - 1e-5f) {
            const double took = now - hopSince;
            if (std::abs(took - 0.6) < 0.025) ++quickHops;
            else if (std::abs(took - 0.7) < 0.025) ++slowHops;
            else ++oddHops;
            hop = Hop::Falling;
        }
        if (hop == Hop::Falling && rise < 1e-5f) hop = Hop::Resting;
        const bool atRest = std::abs(rise) < 1e-5f && std::abs(s.x - 1) < 1e-5f && std::abs(s.y - 1) < 1e-5f;
        if (atRest && !wasAtRest) restSince = now;
        if (atRest) longestRest = std::max(longestRest, now - restSince);
        wasAtRest = atRest;
    }
};

struct Lively {
    TestWorld tw{kFrame};
    engine::GameObject* button = nullptr;
    RandomEffButton* eff = nullptr;

    explicit Lively(engine::Vector3 at = {1, -2, 0}) {
        button = tw.world().CreateGameObject("LevelButton");
        button->transform()->SetPosition(at);
        button->AddComponent<engine::AudioSource>();
        eff = button->AddComponent<RandomEffButton>();
        eff->audioJump = engine::AudioClip::Silent("jump", 0.2f);
        tw.Step();
    }
    void Run(Watcher& w, double seconds) {
        const double end = tw.world().time().time + seconds;
        while (tw.world().time().time < end) {
            tw.Step();
            w.See(*button->transform(), tw.world().time().time);
        }
    }
};

TEST(RandomEffButton, PlaysAllThreeEffectsInAboutEqualSharesWithShortPauses) {
    Lively l;
    Watcher w{.rest = l.button->transform()->position()};
    l.Run(w, 400);
    const int all = w.swells + w.quickHops + w.slowHops;
    ASSERT_GT(all, 120) << "a cycle takes 1 to 4 s";
    EXPECT_EQ(w.oddHops, 0);
    for (int n : {w.swells, w.quickHops, w.slowHops}) {
        EXPECT_GT(n, all / 5);
        EXPECT_LT(n, all / 2);
    }
    EXPECT_LE(w.longestRest, RandomEffButton::kLongestPause + 2 * kFrame);
    EXPECT_NEAR(w.highest, w.rest.y + RandomEffButton::kHopHeight, 1e-4f);
    EXPECT_LT(w.farthestX, 1e-5f) << "nothing moves it sideways";
    size_t jumps = 0;
    for (const auto& clip : l.tw.playedClips()) jumps += clip == "jump";
    EXPECT_EQ(jumps, static_cast<size_t>(w.quickHops + w.slowHops)) << "every hop and only a hop plays the jump";
}

TEST(RandomEffButton, MutedItHopsTheSameWithoutASound) {
    Lively l;
    l.tw.world().Get<engine::PlayerPrefs>()->SetInt(std::string(kIsSound), 1);
    Watcher w{.rest = l.button->transform()->position()};
    l.Run(w, 60);
    EXPECT_GT(w.quickHops + w.slowHops, 3);
    EXPECT_TRUE(l.tw.playedClips().empty());
}

TEST(RandomEffButton, HopsFromWhereItFirstRestedWhereverItWasMovedSince) {
    Lively l({1, -2, 0});
    l.button->transform()->SetPosition({3, 4, 0});
    // It swells where it was put, until its first hop takes it home; from then on it stays there.
    const auto home = [&] {
        const engine::Vector3 p = l.button->transform()->position();
        return std::abs(p.x - 1) < 1e-5f && std::abs(p.y + 2) < 1e-5f;
    };
    for (int i = 0; i < 5000 && !home(); ++i) l.tw.Step();
    ASSERT_TRUE(home());
    Watcher w{.rest = {1, -2, 0}};
    l.Run(w, 30);
    ASSERT_GT(w.quickHops + w.slowHops, 0);
    EXPECT_NEAR(w.highest, -2 + RandomEffButton::kHopHeight, 1e-4f);
    EXPECT_LT(w.farthestX, 1e-5f);
}

TEST(RandomEffButton, HiddenMidEffectItIsBackAtRestAndCarriesOnWhenShownAgain) {
    Lively l;
    const engine::Vector3 rest = l.button->transform()->position();
    // Catch it off its rest place, in a hop or a swell.
    for (int i = 0; i < 2000; ++i) {
        l.tw.Step();
        const engine::Transform& t = *l.button->transform();
        if (t.position().y > rest.y + 0.1f || t.localScale().x > 1.1f) break;
    }
    ASSERT_TRUE(l.button->transform()->position().y > rest.y + 0.1f || l.button->transform()->localScale().x > 1.1f);
    l.button->SetActive(false);
    l.tw.StepSeconds(3);
    EXPECT_NEAR(l.button->transform()->position().y, rest.y, 1e-6f);
    EXPECT_NEAR(l.button->transform()->localScale().x, 1, 1e-6f);
    EXPECT_NEAR(l.button->transform()->localScale().y, 1, 1e-6f);

    l.button->SetActive(true);
    Watcher w{.rest = rest};
    l.Run(w, 20);
    EXPECT_GT(w.swells + w.quickHops + w.slowHops, 2);
}

}  // namespace
}  // namespace salon::testing::ui
