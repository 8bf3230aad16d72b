// Frame cost of the scissors scene, headless: world only, and world plus a 720x1200 picture (what
// changed redrawn, or all of it).
// Start-up: runtime, scene and first rendered frame, in process. A bare world with many idle behaviours.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

#include "app/GameRuntime.hpp"
#include "content/scenes/SalonScene.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SoftwareRenderer.hpp"

namespace {

std::unique_ptr<salon::GameRuntime> MakeGame(engine::IRenderer* renderer) {
    salon::RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    o.renderer = renderer;
    auto game = std::make_unique<salon::GameRuntime>(o);
    game->LoadScene("NV_Datrang1");
    // The scissors' frames: the level as it is once washed, dried and combed.
    salon::content::SkipToTheTray(game->world());
    return game;
}

// A finger resting over the hair keeps the probe, physics and the scissors busy every frame.
void HoldScissorsOverHair(salon::GameRuntime& game) {
    engine::PointerSample s{true, {280, 1200 - 630}};
    for (auto& o : game.world().objects())
        if (o->name == "Keo") o->SetActive(true);
    game.Frame({&s, 1}, false, 1.0 / 60);
}

void BM_FrameWithoutRendering(benchmark::State& state) {
    engine::LogCapture quiet;
    auto game = MakeGame(nullptr);
    HoldScissorsOverHair(*game);
    engine::PointerSample s{true, {280, 1200 - 630}};
    for (auto _ : state) game->Frame({&s, 1}, false, 1.0 / 60);
    state.counters["objects"] = static_cast<double>(game->world().objects().size());
}
// Run with --benchmark_repetitions=9 for the median.
BENCHMARK(BM_FrameWithoutRendering)->Unit(benchmark::kMicrosecond);

// Argument 1: every frame drawn whole, as if each changed all of the screen.
void BM_FrameRendered720x1200(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::SoftwareRenderer renderer;
    renderer.SetPartialRedraw(state.range(0) == 0);
    auto game = MakeGame(&renderer);
    HoldScissorsOverHair(*game);
    engine::PointerSample s{true, {280, 1200 - 630}};
    for (auto _ : state) game->Frame({&s, 1}, false, 1.0 / 60);
}
BENCHMARK(BM_FrameRendered720x1200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The styling menu at its busiest: the colour panel open over the tray (its row slid by the hint)
// and the straightener held over a lock, probe and highlight working every frame.
void BM_StylingFrameColourPanelOpenToolHeld(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::SoftwareRenderer renderer;
    auto game = MakeGame(&renderer);
    engine::World& w = game->world();
    auto* colours = w.FindObjectOfType<salon::CreatColorClone>();
    if (!colours) {
        state.SkipWithError("no colour icon in the level");
        return;
    }
    colours->SetImageColor(3);
    colours->ShowGui();
    for (auto& o : w.objects())
        if (o->name == "Lamthangtoc") o->SetActive(true);
    engine::PointerSample s{true, {175, 1200 - 660}};
    for (int i = 0; i < 120; ++i) game->Frame({&s, 1}, false, 1.0 / 60);
    if (!colours->IsShow) state.SkipWithError("the colour panel did not stay open");
    for (auto _ : state) game->Frame({&s, 1}, false, 1.0 / 60);
}
BENCHMARK(BM_StylingFrameColourPanelOpenToolHeld)->Unit(benchmark::kMillisecond);

// Only found, never ticked: a collider's owner, a marker.
class Idle final : public engine::Cloneable<Idle> {};
class Ticking final : public engine::Cloneable<Ticking> {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// The world's own cost for a crowd of behaviours of which few tick: it should follow the ticking
// ones, not the crowd. Argument: idle behaviours; ten tick.
void BM_WorldStepIdleCrowd(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::World world;
    world.scenes().Build([&](engine::World& w) {
        for (int i = 0; i < state.range(0); ++i) w.CreateGameObject("idle")->AddComponent<Idle>();
        for (int i = 0; i < 10; ++i) w.CreateGameObject("ticking")->AddComponent<Ticking>();
    });
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_WorldStepIdleCrowd)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstRenderedFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        engine::SoftwareRenderer renderer;
        auto game = MakeGame(&renderer);
        engine::PointerSample s{false, {0, 0}};
        game->Frame({&s, 1}, false, 1.0 / 60);
        benchmark::DoNotOptimize(game.get());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToFirstRenderedFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
