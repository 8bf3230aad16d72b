#include <benchmark/benchmark.h>

#include "platform/anim/Animator.hpp"
#include "platform/anim/SkeletonAnimation.hpp"
#include "platform/core/World.hpp"

// Counts heap allocations so the steady-state frame can be shown to make none.
#include "tests/support/AllocationCounter.hpp"

namespace {
using namespace engine;

// One frame of the world with `n` faces, each an animator looping a blink that moves two children
// and fires one event per lap that nobody answers (looking its name up is the one allocation).
void BM_AnimatorFrame(benchmark::State& state) {
    World world;
    auto blink = AnimationClip::Builder("blink")
                     .Loop()
                     .Scale("EyeL", {{0, {1, 1, 1}}, {0.1f, {1, 0.1f, 1}}, {0.2f, {1, 1, 1}}})
                     .Scale("EyeR", {{0, {1, 1, 1}}, {0.1f, {1, 0.1f, 1}}, {0.2f, {1, 1, 1}}})
                     .Rotation("", {{0, 0}, {1, 3}, {2, 0}})
                     .Event(1.5f, "PlayAudioWaiting")
                     .Build();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* face = world.CreateGameObject("Face");
        world.CreateGameObject("EyeL", face->transform());
        world.CreateGameObject("EyeR", face->transform());
        face->AddComponent<Animator>()->AddState(0, blink);
    }
    world.Step(1.0 / 60);
    long long before = salon::testing::Allocations();
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(salon::testing::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AnimatorFrame)->Arg(8)->Arg(64)->Arg(512);

// One frame with `n` figures of six bones looping a two-second animation.
void BM_SkeletonFrame(benchmark::State& state) {
    World world;
    auto sway = AnimationClip::Builder("1")
                    .Loop()
                    .Rotation("arm", {{0, 0}, {1, 30}, {2, 0}})
                    .Rotation("hand", {{0, 0}, {0.5f, 20}, {2, 0}})
                    .Rotation("head", {{0, 0}, {1, -10}, {2, 0}})
                    .Position("body", {{0, {}}, {1, {0, 0.1f, 0}}, {2, {}}})
                    .Build();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* figure = world.CreateGameObject("Figure")->AddComponent<SkeletonAnimation>();
        figure->AddBone("body");
        figure->AddBone("head", "body");
        figure->AddBone("arm", "body");
        figure->AddBone("hand", "arm");
        figure->AddBone("legL", "body");
        figure->AddBone("legR", "body");
        figure->AddAnimation(sway);
        figure->SetAnimation("1", true);
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_SkeletonFrame)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
