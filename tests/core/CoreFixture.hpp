#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::core {

inline void ExpectNear(engine::Vector3 got, engine::Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Notes "label.Event" in the test's recorder for every callback it sees.
class Probe : public engine::Cloneable<Probe> {
public:
    std::string label;
    Recorder* rec = nullptr;
    bool recordUpdate = true;
    bool recordFixed = false;
    bool stampFrames = false;  // appends "@<frame>" so a test knows exactly when
    // Runs after each callback is noted, with the callback's name ("Awake", "Update"...).
    std::function<void(Probe&, std::string_view)> on;
    std::vector<float> updateDeltas;
    std::vector<float> fixedDeltas;

    void Note(std::string_view event) {
        if (!rec) return;
        std::string line = label + "." + std::string(event);
        if (stampFrames && gameObject()) {
            line += '@';
            line += std::to_string(world().time().frameCount);
        }
        rec->Call(std::move(line));
    }

    void Awake() override { Event("Awake"); }
    void OnEnable() override { Event("OnEnable"); }
    void Start() override { Event("Start"); }
    void Update() override {
        updateDeltas.push_back(world().time().deltaTime());
        Event("Update", recordUpdate);
    }
    void FixedUpdate() override {
        fixedDeltas.push_back(world().time().deltaTime());
        Event("FixedUpdate", recordFixed);
    }
    void OnDisable() override { Event("OnDisable"); }
    void OnDestroy() override { Event("OnDestroy"); }

    void Event(std::string_view event, bool record = true) {
        if (record) Note(event);
        if (on) on(*this, event);
    }

    void Ping() { Event("Ping"); }
    void Pong() { Event("Pong"); }
    void Score(int n) { Event("Score=" + std::to_string(n)); }

    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table = engine::MethodTable()
                                                     .Add<Probe>("Ping", &Probe::Ping)
                                                     .Add<Probe>("Pong", &Probe::Pong)
                                                     .Add<Probe>("Score", &Probe::Score);
        return table;
    }
};

// Notes like a Probe but lets nothing be called by name.
class Deaf : public engine::Cloneable<Deaf, Probe> {
public:
    const engine::MethodTable& Methods() const override { return engine::MethodTable::Empty(); }
};

// Notes the phases the world runs it in, as "Sys.<Phase>".
class PhaseProbe : public engine::WorldSystem {
public:
    explicit PhaseProbe(Recorder& rec) : rec_(rec) {}
    void OnPhase(engine::Phase phase, engine::World&) override { rec_.Call(Name(phase)); }
    static std::string Name(engine::Phase phase) {
        switch (phase) {
            case engine::Phase::Input: return "Sys.Input";
            case engine::Phase::FixedStep: return "Sys.FixedStep";
            case engine::Phase::PointerEvents: return "Sys.PointerEvents";
            case engine::Phase::AfterUpdate: return "Sys.AfterUpdate";
            case engine::Phase::Render: return "Sys.Render";
            case engine::Phase::EndOfFrame: return "Sys.EndOfFrame";
        }
        return "Sys.?";
    }

private:
    Recorder& rec_;
};

// A world and a recorder; objects carry one Probe each unless a test adds more.
class CoreTest : public ::testing::Test {
protected:
    Recorder rec;  // before the world, which must not outlive it
    engine::World world;
    // The callbacks the probes noted, in order.
    const std::vector<std::string>& log = rec.Of(Recorder::Kind::Call);

    Probe* Record(engine::GameObject* go, std::string label) {
        auto* p = go->AddComponent<Probe>();
        p->label = std::move(label);
        p->rec = &rec;
        return p;
    }
    // An object named `name` whose probe is labelled with the same name.
    Probe* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return Record(world.CreateGameObject(name, parent), name);
    }
    void Steps(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    int Count(std::string_view entry) const { return rec.Count(Recorder::Kind::Call, entry); }
    std::vector<std::string> Only(std::string_view prefix) const { return rec.Only(Recorder::Kind::Call, prefix); }
};

}  // namespace salon::testing::core
