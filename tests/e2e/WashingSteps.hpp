#pragma once
// Watches a level frame by frame and notes when each washing, drying and combing step is first
// reached, so every run through the washing stage checks the same steps in the same order.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/WashingStage.hpp"
#include "game/styling/Luoc.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/washing/CleanDauxa.hpp"
#include "game/washing/Voisen2.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon::testing::e2e {

// The steps of the stage, in the order a child meets them.
enum WashStep {
    kWet,
    kShampooDrops,
    kFoamFull,
    kFoamRinsed,
    kConditionerIn,
    kConditionerOff,
    kWashingGone,
    kStylingShown,
    kDried,
    kTanglesShown,
    kTanglesGone,
    kCombed,
    kWashStepCount
};
inline constexpr const char* kWashStepNames[kWashStepCount] = {
    "wet",          "shampoo drops", "foam full",     "foam rinsed", "conditioner in", "conditioner off",
    "washing gone", "styling shown", "dried",         "tangles shown", "tangles gone", "combed"};

inline int ActiveNamed(engine::World& w, const char* name) {
    int n = 0;
    for (const auto& object : w.objects())
        if (object->name == name && object->activeInHierarchy() && !object->destroying()) ++n;
    return n;
}

inline bool AllOpaque(engine::GameObject* group) {
    if (!group) return false;
    for (engine::Transform* child : group->transform()->children())
        if (auto* r = child->gameObject()->GetComponent<engine::SpriteRenderer>(); !r || r->color.a < 1) return false;
    return group->transform()->childCount() > 0;
}

class WashingSteps {
public:
    // Call on the freshly loaded level; fails when the scene lacks what the steps are read from.
    ::testing::AssertionResult Bind(engine::World& w) {
        washing = w.Find("GrGoidau");
        hairWet = w.Find("HairWet");
        foam = w.Find("Foam");
        dirt = w.Find("Dirt");
        if (!washing || !hairWet || !foam || !dirt) return ::testing::AssertionFailure() << "no washing group or hair";
        if (engine::GameObject* pour = w.Find("Giotdaugoi"))
            for (engine::Transform* d : pour->transform()->children()) drops.emplace_back(d->gameObject());
        if (drops.empty()) return ::testing::AssertionFailure() << "no shampoo drops";
        engine::GameObject* conditionerPour = w.Find("Giotdauxa");
        if (!conditionerPour || conditionerPour->transform()->childCount() < 2)
            return ::testing::AssertionFailure() << "no conditioner drops";
        conditionerDrops = static_cast<size_t>(conditionerPour->transform()->childCount());
        conditioner = conditionerPour->transform()->children()[1]->gameObject()->GetComponent<CleanDauxa>();
        for (const auto& object : w.objects())
            if (object->name == "GrLamtoc") styling = object.get();
        if (!conditioner || !styling) return ::testing::AssertionFailure() << "no conditioner or styling group";
        if (styling->activeSelf()) return ::testing::AssertionFailure() << "the styling group should wait hidden";
        dryer = styling->GetComponentInChildren<Maysaytoc>(true);
        if (engine::Transform* canvas = styling->transform()->Find("Canvas")) tray = canvas->gameObject();
        if (!dryer || !tray) return ::testing::AssertionFailure() << "no dryer or tray";
        return ::testing::AssertionSuccess();
    }

    void Observe(engine::World& w) {
        const double now = w.time().time;
        auto mark = [&](WashStep s, bool reached) {
            if (reached && !at[s]) at[s] = now;
        };
        if (hairWet) {
            const engine::Color c = hairWet->GetComponent<engine::SpriteRenderer>()->color;
            mark(kWet, engine::Color::Same(c, content::WashingStageConfig{}.wetTint));
        }
        bool allDrops = true;
        for (const auto& d : drops) allDrops = allDrops && d && d->activeSelf();
        mark(kShampooDrops, washing && allDrops);
        mark(kFoamFull, AllOpaque(foam.Get()) && !dirt);
        mark(kFoamRinsed, at[kFoamFull].has_value() && ActiveNamed(w, Voisen2::kFoamName) == 0);
        mark(kConditionerIn, conditioner && conditioner->DoneAction1_());
        mark(kConditionerOff, conditioner && conditioner->DoneAction2_());
        mark(kWashingGone, !washing);
        mark(kStylingShown, styling && styling->activeInHierarchy());
        if (dryer && dryer->done_() && !at[kDried]) dryingAtFinish = dryer->time_();
        mark(kDried, dryer && dryer->done_());
        mark(kTanglesShown, ActiveNamed(w, Luoc::kTangleName) > 0);
        mark(kTanglesGone, at[kTanglesShown].has_value() && ActiveNamed(w, Luoc::kTangleName) == 0);
        mark(kCombed, tray && tray->activeInHierarchy());
    }

    // Every step reached, none before the one it follows, and the dryer stopped on time.
    void ExpectAllInOrder() const {
        for (int s = 0; s < kWashStepCount; ++s) {
            ASSERT_TRUE(at[static_cast<size_t>(s)]) << "never reached: " << kWashStepNames[s];
            if (s > 0) {
                EXPECT_LE(*at[static_cast<size_t>(s - 1)], *at[static_cast<size_t>(s)])
                    << kWashStepNames[s] << " came too early";
            }
        }
        EXPECT_GE(dryingAtFinish, 6.0f);
        EXPECT_LT(dryingAtFinish, 6.0f + 2 * 0.02f + 1e-4f) << "drying ends on the step that reaches 6 s";
    }

    // The sounds as they came: any of the customer's voices or of the done sounds will do, and
    // the comb sounds once per tangle or more.
    static std::vector<std::string> Heard(engine::World& w) {
        std::vector<std::string> heard;
        for (const std::string& clip : w.Get<engine::AudioSystem>()->played()) {
            std::string kind = clip.substr(clip.rfind('/') + 1);
            for (const char* family : {"voice_", "done_"})
                if (kind.rfind(family, 0) == 0) kind = family;
            if (kind == "comb" && !heard.empty() && heard.back() == "comb") continue;
            heard.push_back(kind);
        }
        return heard;
    }

    // What the washing, drying and combing should sound like, from the level's start.
    std::vector<std::string> ExpectedSounds() const {
        // The helper's story (its grow, line and shrink) plays before the first shower is held.
        std::vector<std::string> expected = {"level_start", "rinse", "drop", "voice_", "click", "shower", "pour"};
        expected.insert(expected.end(), drops.size(), "drop");
        expected.insert(expected.end(), {"rinse", "shower", "pour"});
        expected.insert(expected.end(), conditionerDrops, "drop");
        expected.insert(expected.end(), {"voice_", "dryer", "done_", "comb", "done_"});
        return expected;
    }

    std::array<std::optional<double>, kWashStepCount> at{};
    float dryingAtFinish = 0;
    // Refs: the drops go with the washing group.
    engine::Ref<engine::GameObject> washing, hairWet, foam, dirt, styling, tray;
    std::vector<engine::Ref<engine::GameObject>> drops;
    size_t conditionerDrops = 0;
    engine::Ref<CleanDauxa> conditioner;
    engine::Ref<Maysaytoc> dryer;
};

}  // namespace salon::testing::e2e
