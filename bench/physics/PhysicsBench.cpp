// Cost of the trigger step and of point picking for a scene the size of a salon level (~40 colliders).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"

namespace {

using namespace engine;

// Times the trigger step alone, whole frames with a held pointer, and single point queries, each
// on a world built once before its timing loop. A Listener beside every benchmarked collider gives
// the trigger callbacks a receiver. Three of the four benchmarks shift transforms before each
// step, so the physics meets new positions every time; the point query runs on a scene that never
// moves.
class Listener final : public Cloneable<Listener> {
public:
    int heard = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++heard; }
    void OnTriggerStay2D(Collider2D&) override { ++heard; }
    void OnTriggerExit2D(Collider2D&) override { ++heard; }
};

// 40 colliders: boxes, circles and polygons, a third under moving parents; a dozen of them drift
// back and forth through the others so pairs begin and end all the time.
struct Scene {
    World world;
    // Initialised from world, so it must stay declared after it.
    Physics2D& physics = Physics2D::Install(world);
    std::vector<Transform*> movers;
    double t = 0;

    explicit Scene(int count = 40) {
        world.scenes().Build([&](World& w) {
            std::vector<Transform*> holders;
            for (int i = 0; i < 4; ++i) {
                GameObject* h = w.CreateGameObject("holder");
                h->transform()->SetLocalPosition({static_cast<float>(i) * 3 - 4.5f, 0, 0});
                h->transform()->SetLocalEulerZ(static_cast<float>(i) * 20);
                holders.push_back(h->transform());
            }
            for (int i = 0; i < count; ++i) {
                // The parented colliders are exactly the boxes, as both tests use i % 3 == 0. For
                // them the grid position below is local to a shifted holder, turned by 0 to 60
                // degrees.
                Transform* parent = i % 3 == 0 ? holders[static_cast<size_t>(i) % holders.size()] : nullptr;
                GameObject* go = w.CreateGameObject("c", parent);
                // Eight to a row, 1.3 apart: i = 10 is column 2, row 1, at (-2.4, -1.7).
                go->transform()->SetLocalPosition({static_cast<float>(i % 8) * 1.3f - 5, static_cast<float>(i / 8) * 1.3f - 3, 0});
                switch (i % 3) {
                    case 0: go->AddComponent<BoxCollider2D>()->size = {1, 0.6f}; break;
                    case 1: go->AddComponent<CircleCollider2D>()->radius = 0.5f; break;
                    default:
                        // The fourth point dips below the top edge, which makes the outline
                        // concave.
                        go->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.4f}, {0, 1}};
                        break;
                }
                go->AddComponent<Listener>();
                // Ten movers out of 40 colliders, forty out of 160.
                if (i % 4 == 0) movers.push_back(go->transform());
            }
        });
    }
    void Move() {
        t += 0.02;
        for (size_t i = 0; i < movers.size(); ++i) {
            Vector3 p = movers[i]->localPosition();
            // Each call adds a step, not an absolute position. The sine's angle grows by 0.06 a
            // call, so the steps cancel over about 105 calls and a mover sways across some 5 units
            // without drifting off; adding i keeps the movers out of phase.
            p.x += 0.15f * static_cast<float>(std::sin(t * 3 + static_cast<double>(i)));
            movers[i]->SetLocalPosition(p);
        }
    }
};

void BM_TriggerStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Move();
        // Calls the one phase directly, so the rest of a world step stays out of the figure; the
        // cost of Move is in it.
        scene.physics.OnPhase(Phase::FixedStep, scene.world);
    }
    state.counters["pairs"] = scene.physics.pairCount();
}
BENCHMARK(BM_TriggerStep)->Arg(40)->Arg(160);

// Closer to a salon scene: forty colliders mostly still (hair pieces, shelves, buttons), a tool
// dragged across them, and a few resting pairs.
void BM_TriggerStepMostlyStill(benchmark::State& state) {
    World world;
    Physics2D& physics = Physics2D::Install(world);
    Transform* tool = nullptr;
    world.scenes().Build([&](World& w) {
        for (int i = 0; i < 39; ++i) {
            GameObject* go = w.CreateGameObject("still");
            go->transform()->SetLocalPosition({static_cast<float>(i % 8) * 1.5f, static_cast<float>(i / 8) * 1.5f, 0});
            // Radius 1 goes to i = 5, 15, 25 and 35 only, as i is odd here.
            if (i % 2) go->AddComponent<CircleCollider2D>()->radius = i % 5 == 0 ? 1.0f : 0.5f;
            else go->AddComponent<BoxCollider2D>()->size = {1, 1};
            go->AddComponent<Listener>();
        }
        GameObject* t = w.CreateGameObject("tool");
        t->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        t->AddComponent<Listener>();
        tool = t->transform();
    });
    double time = 0;
    for (auto _ : state) {
        time += 0.02;
        // Sweeps x over 0 to 10 and y over 0 to 6, about the extent of the grid. The differing
        // rates make the path cross different colliders on successive passes.
        tool->SetLocalPosition({static_cast<float>(5 + 5 * std::sin(time)), static_cast<float>(3 + 3 * std::cos(time * 0.7)), 0});
        physics.OnPhase(Phase::FixedStep, world);
    }
    state.counters["pairs"] = physics.pairCount();
}
BENCHMARK(BM_TriggerStepMostlyStill);

void BM_FrameWithPointerHeld(benchmark::State& state) {
    Scene scene;
    auto input = std::make_shared<Input>();
    scene.world.Provide(input);
    PointerPicker::Install(scene.world);
    // Puts the pointer down before timing, so the loop measures a pointer already held.
    input->BeginFrame(PointerSample{true, {0, 0}}, false);
    for (auto _ : state) {
        scene.Move();
        input->BeginFrame(PointerSample{true, {0, 0}}, false);
        scene.world.Step(0.02);
    }
}
BENCHMARK(BM_FrameWithPointerHeld);

void BM_OverlapPoint(benchmark::State& state) {
    Scene scene;
    float x = -5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.physics.OverlapPoint({x, 0.2f}));
        // Walks 29 points from -5 to about 5.36, then starts again, so the queries do not all ask
        // about one spot.
        x = x > 5 ? -5 : x + 0.37f;
    }
}
BENCHMARK(BM_OverlapPoint);

}  // namespace

BENCHMARK_MAIN();
