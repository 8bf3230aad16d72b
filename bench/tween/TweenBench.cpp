#include <benchmark/benchmark.h>

#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"

// Counts heap allocations so the steady-state frame can be shown to make none.
#include "tests/support/AllocationCounter.hpp"

namespace {
using namespace engine;

// One frame of the tween system with `n` transform and value tweens running (long enough never to end).
void BM_TweenFrame(benchmark::State& state) {
    World world;
    TweenSystem& tweens = TweenSystem::Install(world);
    const int n = static_cast<int>(state.range(0));
    float sink = 0;
    for (int i = 0; i < n; ++i) {
        Transform* t = world.CreateGameObject("box")->transform();
        switch (i % 4) {
            case 0: Tween::Move(t, {10, 5, 0}, 1e9f).SetEase(Ease::OutBack); break;
            case 1: Tween::RotateBy(t, 360, 1e9f).SetEase(Ease::Linear); break;
            case 2: Tween::Scale(t, {2, 2, 1}, 1e9f).SetEase(Ease::OutBounce); break;
            default: Tween::Value(t, 0.0f, 1.0f, 1e9f, [&sink](float v) { sink += v; }); break;
        }
    }
    world.Step(1.0 / 60);  // sets the frame time the system reads
    long long before = salon::testing::Allocations();
    for (auto _ : state) tweens.OnPhase(Phase::AfterUpdate, world);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(salon::testing::Allocations() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenFrame)->Arg(8)->Arg(64)->Arg(512);

}  // namespace

BENCHMARK_MAIN();
