// A salon-sized engine load, headless, 3000 frames of 1/60 s: 300 still trigger areas that a
// moving probe rubs (each shrinks while rubbed, like hair being cut), 100 objects on repeating
// tweens and 100 turned by their own Update. Prints the median time of one frame and how many
// (area, physics step) overlaps there were, which must not change with the engine's internals.
//
// Run twice: as in the salon, where the tool listens and cuts what it rubs while the hair pieces
// (which overlap one another) listen to nothing; and with every area listening for itself, so
// that each of the areas' own overlaps is heard every step.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;
constexpr int kFrames = 3000;

long long g_step = 0;      // physics steps so far
long long g_overlaps = 0;  // (area, step) pairs

// Counts the fixed steps; FixedUpdate runs before the step's trigger callbacks.
class StepClock final : public Cloneable<StepClock> {
public:
    void FixedUpdate() override { ++g_step; }
};

// Shrinks once per step while anything overlaps it; enter and stay both count so that the figure
// is the same whether or not the first step of an overlap also brings a stay.
class Area final : public Cloneable<Area> {
public:
    void OnTriggerEnter2D(Collider2D& other) override { Rubbed(other); }
    void OnTriggerStay2D(Collider2D& other) override { Rubbed(other); }

private:
    // Neighbouring areas touch each other too; only the probe counts.
    void Rubbed(Collider2D& other) {
        if (!other.gameObject()->CompareTag("Probe") || counted_ == g_step) return;
        counted_ = g_step;
        ++g_overlaps;
        float s = transform()->localScale().x - 0.05f;
        if (s < 0.3f) s = 1;
        transform()->SetLocalScale({s, s, 1});
    }
    long long counted_ = -1;
};

// The tool's side: hears every area it rubs and cuts it, once a step.
class Cutter final : public Cloneable<Cutter> {
public:
    void OnTriggerEnter2D(Collider2D& other) override { Rubbed(other); }
    void OnTriggerStay2D(Collider2D& other) override { Rubbed(other); }

private:
    void Rubbed(Collider2D& other) {
        if (step_ != g_step) {
            step_ = g_step;
            cut_.clear();
        }
        Transform* t = other.transform();
        if (std::find(cut_.begin(), cut_.end(), t) != cut_.end()) return;
        cut_.push_back(t);
        ++g_overlaps;
        float s = t->localScale().x - 0.05f;
        if (s < 0.3f) s = 1;
        t->SetLocalScale({s, s, 1});
    }
    long long step_ = -1;
    std::vector<Transform*> cut_;
};

class Probe final : public Cloneable<Probe> {
public:
    void Update() override {
        // The time the frame started at.
        const double t = world().time().time - world().time().frameDeltaTime;
        transform()->SetLocalPosition(
            {static_cast<float>(2 + 1.8 * std::sin(1.3 * t)), static_cast<float>(2 + 1.8 * std::sin(1.7 * t)), 0});
    }
};

class Spinner final : public Cloneable<Spinner> {
public:
    void Update() override {
        const float degreesPerSecond = 0.6f * 180.0f / 3.14159265f;
        transform()->SetLocalEulerZ(transform()->localEulerZ() + degreesPerSecond * world().time().deltaTime());
    }
};

// Times the physics steps of each frame, to tell the physics' share from the rest of the frame.
class TimedPhysics final : public WorldSystem {
public:
    explicit TimedPhysics(Physics2D& physics) : physics_(physics) {}
    void OnPhase(Phase phase, World& world) override {
        if (phase != Phase::FixedStep) return;
        const auto start = std::chrono::steady_clock::now();
        physics_.OnPhase(phase, world);
        frame += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    double frame = 0;

private:
    Physics2D& physics_;
};

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Tweens have no repeat of their own: the slide starts again from its completion callback.
void Slide(Transform* t, Vector3 from) {
    t->SetLocalPosition(from);
    Tween::Move(t, {from.x + 4, from.y, from.z}, 1.0f).SetEase(Ease::OutQuad).OnComplete([t, from] { Slide(t, from); });
}

struct Result {
    double frame, physics;
    long long overlaps, steps;
};

Result Run(bool areasListen) {
    g_step = 0;
    g_overlaps = 0;
    World world;
    world.Provide(std::make_shared<Input>());
    Physics2D& physics = Physics2D::Install(world);
    PointerPicker::Install(world);
    TimedPhysics timed(physics);
    world.RemoveSystem(&physics);
    world.AddSystem(&timed);
    TweenSystem::Install(world);
    world.scenes().Build([areasListen](World& w) {
        w.CreateGameObject("clock")->AddComponent<StepClock>();
        for (int i = 0; i < 300; ++i) {
            GameObject* go = w.CreateGameObject("area");
            go->transform()->SetLocalPosition({0.2f * static_cast<float>(i % 20), 0.27f * static_cast<float>(i / 20), 0});
            go->AddComponent<CircleCollider2D>()->radius = 0.2f;
            if (areasListen) go->AddComponent<Area>();
        }
        GameObject* probe = w.CreateGameObject("probe");
        probe->tag = "Probe";
        probe->transform()->SetLocalPosition({2, 2, 0});
        probe->AddComponent<CircleCollider2D>()->radius = 0.5f;
        probe->AddComponent<Probe>();
        if (!areasListen) probe->AddComponent<Cutter>();
        for (int i = 0; i < 100; ++i) {
            GameObject* go = w.CreateGameObject("spinner");
            go->transform()->SetLocalPosition({-10, static_cast<float>(i) * 0.1f, 0});
            go->AddComponent<Spinner>();
        }
    });
    for (int i = 0; i < 100; ++i) {
        GameObject* go = world.CreateGameObject("slider");
        Slide(go->transform(), {-20, static_cast<float>(i) * 0.1f, 0});
    }

    std::vector<double> micros, physicsMicros;
    micros.reserve(kFrames);
    physicsMicros.reserve(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        timed.frame = 0;
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        physicsMicros.push_back(timed.frame);
    }
    return {Median(micros), Median(physicsMicros), g_overlaps, g_step};
}

}  // namespace

// With "salon" or "listening", runs only that one (for a profiler).
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    for (bool areasListen : {false, true}) {
        if (!only.empty() && only != (areasListen ? "listening" : "salon")) continue;
        const Result r = Run(areasListen);
        std::printf("%s\n", areasListen ? "every area listening:" : "the tool listening (as in the salon):");
        std::printf("  median frame: %.1f us (physics steps: %.1f us)\n", r.frame, r.physics);
        std::printf("  overlaps (area, step): %lld over %lld steps\n", r.overlaps, r.steps);
    }
    return 0;
}
