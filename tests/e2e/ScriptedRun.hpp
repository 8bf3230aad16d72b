#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRuntime.hpp"
#include "app/InputScript.hpp"
#include "platform/backend/Backend.hpp"
#include "platform/render/ScreenGate.hpp"
#include "platform/render/SoftwareRenderer.hpp"

namespace salon::testing::e2e {

// The real game, headless on the software renderer, played frame by frame from a committed input
// script; the screenshots the script asks for are kept by name.
class ScriptedRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // The length of every frame played.
    double frameSeconds = kFrame;

    // Where saved photos go; empty keeps none. Set before Start.
    std::filesystem::path picturesDir;
    // Where the preferences are kept; empty keeps them in memory only. Set before Start.
    std::filesystem::path dataDir;
    // False: the screen is drawn only on the frames a screenshot is due (photos are always taken),
    // so a long run under the sanitizers spends its time on the game, not on pixels. The checks
    // read nothing but the screenshots, so no run needs the other frames.
    bool drawEveryFrame = false;

    // The scene loaded and the script (a file under tests/e2e) read; false when either fails.
    bool Start(const std::string& scene, const std::string& scriptName) {
        RuntimeOptions options;
        options.assetRoot = SALON_ASSET_DIR;
        options.picturesDir = picturesDir;
        options.dataDir = dataDir;
        options.renderer = &gate_;
        gate_.drawScreen = [this] { return drawEveryFrame || !due_.empty(); };
        game_ = std::make_unique<GameRuntime>(options);
        if (!game_->LoadScene(scene)) return false;
        script_ = InputScript::Load(std::string(SALON_SOURCE_DIR "/tests/e2e/") + scriptName, engine::kLogicalScreenHeight);
        return script_.has_value();
    }

    engine::World& world() { return game_->world(); }
    double EndTime() const { return script_->EndTime(); }

    // Plays one frame; the names of the screenshots taken at its end, each now in `shots`.
    const std::vector<std::string>& Frame() {
        samples_.clear();
        due_.clear();
        script_->Advance(world().time().unscaledTime + frameSeconds, samples_, due_);
        game_->Frame(samples_, script_->TakeBack(), frameSeconds);
        for (const std::string& name : due_) EXPECT_TRUE(renderer_.ReadScreen(shots[name])) << name;
        return due_;
    }

    std::map<std::string, engine::Texture2D> shots;

private:
    engine::SoftwareRenderer renderer_;
    engine::ScreenGate gate_{renderer_};
    std::unique_ptr<GameRuntime> game_;
    std::optional<InputScript> script_;
    std::vector<engine::PointerSample> samples_;
    std::vector<std::string> due_;
};

}  // namespace salon::testing::e2e
