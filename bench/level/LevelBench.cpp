// One frame of the first level while the child lathers the shampoo, headless, without drawing:
// the washing step with the most pictures fading and the most trigger areas live (foam, dirt,
// hair boxes, the tools' areas). Its median is the figure to watch (aim: under 40 us).
// Also: building the first level's scene, and the longest rendered frame of the whole three-star
// play from the first shower to the saved photo.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameRuntime.hpp"
#include "app/InputScript.hpp"
#include "game/washing/ShowBubble.hpp"
#include "platform/core/Log.hpp"
#include "platform/backend/Backend.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

// Plays the committed washing script up to the moment the finger starts rubbing the shampoo in.
std::unique_ptr<salon::GameRuntime> GameAtTheLather() {
    salon::RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    auto game = std::make_unique<salon::GameRuntime>(o);
    if (!game->LoadScene("NV_Datrang1")) return nullptr;
    auto script = salon::InputScript::Load(SALON_SOURCE_DIR "/tests/e2e/washing.input", engine::kLogicalScreenHeight);
    if (!script) return nullptr;
    engine::World& w = game->world();
    std::vector<engine::PointerSample> samples;
    std::vector<std::string> shots;
    auto rubbing = [&] {
        for (auto* lather : w.FindObjectsOfType<salon::ShowBubble>())
            if (const auto* input = w.Get<engine::Input>(); lather->enabled() && input && input->GetMouseButton(0))
                return true;
        return false;
    };
    while (!rubbing() && w.time().time < 30) {
        samples.clear();
        script->Advance(w.time().unscaledTime + kFrame, samples, shots);
        game->Frame(samples, false, kFrame);
    }
    return rubbing() ? std::move(game) : nullptr;
}

void BM_FrameWhileLathering(benchmark::State& state) {
    engine::LogCapture quiet;
    auto game = GameAtTheLather();
    if (!game) {
        state.SkipWithError("the washing script never reached the lather");
        return;
    }
    engine::World& w = game->world();
    engine::GameObject* foam = w.Find("Foam");
    // A stroke across the hair and back, a pixel step a frame as a quick finger makes it.
    constexpr int kStroke = 110;
    engine::SpriteRenderer* bubble = foam && foam->transform()->childCount() > 0
                                         ? foam->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()
                                         : nullptr;
    if (!bubble) {
        state.SkipWithError("no foam to lather");
        return;
    }
    int frame = 0, lathered = 0;
    for (auto _ : state) {
        const float before = bubble->color.a;
        const int phase = frame % (2 * kStroke);
        const float x = 250.0f + 2.0f * static_cast<float>(phase < kStroke ? phase : 2 * kStroke - phase);
        engine::PointerSample s{true, {x, 1200.0f - 450.0f}};
        game->Frame({&s, 1}, false, kFrame);
        if (bubble->color.a > before) ++lathered;
        // The foam never fills, so every frame measured is a lathering one.
        if (++frame % 100 == 0 && foam) {
            state.PauseTiming();
            for (engine::Transform* child : foam->transform()->children())
                if (auto* r = child->gameObject()->GetComponent<engine::SpriteRenderer>()) r->color.a = 0.2f;
            state.ResumeTiming();
        }
    }
    // A benchmark of frames that did not lather would measure the wrong thing.
    if (lathered < frame) state.SkipWithError("some measured frames did not lather the foam");
    state.counters["objects"] = static_cast<double>(w.objects().size());
}
BENCHMARK(BM_FrameWhileLathering)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The level's scene built and its art loaded (the art cache warm after the first load, as when a
// child plays a level again).
void BM_SceneLoadFirstLevel(benchmark::State& state) {
    engine::LogCapture quiet;
    salon::RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    salon::GameRuntime game(o);
    for (auto _ : state)
        if (!game.LoadScene("NV_Datrang1")) state.SkipWithError("the level did not load");
    state.counters["objects"] = static_cast<double>(game.world().objects().size());
}
BENCHMARK(BM_SceneLoadFirstLevel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The three-star play, rendered 720x1200 on the CPU, photo kept: the wall time of its longest
// frame (the photo's frame among them) and of its frames on average.
void BM_ThreeStarPlayLongestFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    const auto pictures = std::filesystem::temp_directory_path() / "salon-bench-photos";
    for (auto _ : state) {
        std::filesystem::remove_all(pictures);
        engine::SoftwareRenderer renderer;
        salon::RuntimeOptions o;
        o.assetRoot = SALON_ASSET_DIR;
        o.renderer = &renderer;
        o.picturesDir = pictures;
        salon::GameRuntime game(o);
        auto script = salon::InputScript::Load(SALON_SOURCE_DIR "/tests/e2e/story3.input", engine::kLogicalScreenHeight);
        if (!game.LoadScene("NV_Datrang1") || !script) {
            state.SkipWithError("no level or no script");
            return;
        }
        engine::World& w = game.world();
        std::vector<engine::PointerSample> samples;
        std::vector<std::string> shots;
        double longest = 0, total = 0;
        int frames = 0;
        // Up to the first result's saved photo: the replay after it is another play.
        while (w.time().unscaledTime < 90.5) {
            samples.clear();
            shots.clear();
            script->Advance(w.time().unscaledTime + kFrame, samples, shots);
            const auto start = std::chrono::steady_clock::now();
            game.Frame(samples, false, kFrame);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        }
        state.counters["longest_ms"] = longest;
        state.counters["mean_ms"] = total / frames;
        state.counters["frames"] = frames;
    }
    std::filesystem::remove_all(pictures);
}
BENCHMARK(BM_ThreeStarPlayLongestFrame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
