#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/GameRuntime.hpp"
#include "app/InputScript.hpp"
#include "content/scenes/WashingStage.hpp"
#include "game/styling/Luoc.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/washing/BubbleManager.hpp"
#include "game/washing/CleanDauxa.hpp"
#include "game/washing/Voisen2.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/backend/Backend.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The steps of the stage, in the order a child meets them.
enum Step {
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
    kStepCount
};
constexpr const char* kStepNames[kStepCount] = {"wet",          "shampoo drops", "foam full",   "foam rinsed",
                                                "conditioner in", "conditioner off", "washing gone", "styling shown",
                                                "dried",        "tangles shown", "tangles gone", "combed"};

int ActiveNamed(engine::World& w, const char* name) {
    int n = 0;
    for (const auto& object : w.objects())
        if (object->name == name && object->activeInHierarchy() && !object->destroying()) ++n;
    return n;
}

bool AllOpaque(engine::GameObject* group) {
    if (!group) return false;
    for (engine::Transform* child : group->transform()->children())
        if (auto* r = child->gameObject()->GetComponent<engine::SpriteRenderer>(); !r || r->color.a < 1) return false;
    return group->transform()->childCount() > 0;
}

TEST(WashingEndToEnd, TheScriptWashesDriesAndCombsStepByStep) {
    engine::LogCapture log;
    engine::SoftwareRenderer renderer;
    RuntimeOptions options;
    options.assetRoot = SALON_ASSET_DIR;
    options.renderer = &renderer;
    GameRuntime game(options);
    ASSERT_TRUE(game.LoadScene("NV_Datrang1"));
    auto script = InputScript::Load(SALON_SOURCE_DIR "/tests/e2e/washing.input", engine::kLogicalScreenHeight);
    ASSERT_TRUE(script);

    engine::World& w = game.world();
    engine::Ref<engine::GameObject> washing = w.Find("GrGoidau"), styling;
    ASSERT_TRUE(washing);
    engine::Ref<engine::GameObject> hairWet = w.Find("HairWet"), foam = w.Find("Foam"), dirt = w.Find("Dirt");
    ASSERT_TRUE(hairWet && foam && dirt);
    // Refs: the drops go with the washing group.
    std::vector<engine::Ref<engine::GameObject>> drops;
    for (engine::Transform* d : w.Find("Giotdaugoi")->transform()->children()) drops.emplace_back(d->gameObject());
    ASSERT_FALSE(drops.empty());
    const auto conditionerDrops = w.Find("Giotdauxa")->transform()->children();
    ASSERT_GE(conditionerDrops.size(), 2u);
    engine::Ref<CleanDauxa> conditioner = conditionerDrops[1]->gameObject()->GetComponent<CleanDauxa>();
    ASSERT_TRUE(conditioner);
    for (const auto& object : w.objects())
        if (object->name == "GrLamtoc") styling = object.get();
    ASSERT_TRUE(styling && !styling->activeSelf()) << "the styling group waits hidden";
    engine::Ref<Maysaytoc> dryer = styling->GetComponentInChildren<Maysaytoc>(true);
    engine::Ref<engine::GameObject> tray = styling->transform()->Find("Canvas")->gameObject();
    ASSERT_TRUE(dryer && tray);
    const engine::Color wet = hairWet->GetComponent<engine::SpriteRenderer>()->color;
    EXPECT_TRUE(engine::Color::Same(wet, engine::Color::White())) << "dry hair before the shower";

    std::array<std::optional<double>, kStepCount> at{};
    std::map<std::string, engine::Texture2D> shots;
    std::vector<engine::PointerSample> samples;
    std::vector<std::string> due;
    float dryingAtFinish = 0;
    const double end = script->EndTime() + 0.5;
    for (int frame = 0; frame * kFrame < end; ++frame) {
        samples.clear();
        due.clear();
        script->Advance(w.time().unscaledTime + kFrame, samples, due);
        game.Frame(samples, false, kFrame);
        for (auto& name : due) ASSERT_TRUE(renderer.ReadScreen(shots[name]));

        const double now = w.time().time;
        auto mark = [&](Step s, bool reached) {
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

    for (int s = 0; s < kStepCount; ++s) {
        ASSERT_TRUE(at[static_cast<size_t>(s)]) << "never reached: " << kStepNames[s];
        if (s > 0) {
            EXPECT_LE(*at[static_cast<size_t>(s - 1)], *at[static_cast<size_t>(s)]) << kStepNames[s] << " came too early";
        }
    }
    EXPECT_GE(dryingAtFinish, 6.0f);
    EXPECT_LT(dryingAtFinish, 6.0f + 2 * 0.02f + 1e-4f) << "drying ends on the step that reaches 6 s";
    EXPECT_FALSE(styling->transform()->Find("GrDungcu")) << "the dryer and comb make way for the tray";

    // The sounds as they came: any of the customer's voices or of the done sounds will do, and
    // the comb sounds once per tangle or more.
    std::vector<std::string> heard;
    for (const std::string& clip : w.Get<engine::AudioSystem>()->played()) {
        std::string kind = clip.substr(clip.rfind('/') + 1);
        for (const char* family : {"voice_", "done_"})
            if (kind.rfind(family, 0) == 0) kind = family;
        if (kind == "comb" && !heard.empty() && heard.back() == "comb") continue;
        heard.push_back(kind);
    }
    std::vector<std::string> expected = {"level_start", "rinse", "shower", "pour"};
    expected.insert(expected.end(), drops.size(), "drop");
    expected.insert(expected.end(), {"rinse", "shower", "pour"});
    expected.insert(expected.end(), conditionerDrops.size(), "drop");
    expected.insert(expected.end(), {"voice_", "dryer", "done_", "comb", "done_"});
    EXPECT_EQ(heard, expected);

    for (const char* name : {"showering.png", "lather.png", "combed.png"}) {
        ASSERT_TRUE(shots.count(name)) << name;
        const std::string out = std::string(SALON_BINARY_DIR "/") + name;
        EXPECT_TRUE(engine::SavePngFile(shots[name], out)) << out;
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

}  // namespace
}  // namespace salon
