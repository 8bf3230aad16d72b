#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.hpp"

namespace coretest {

using EventLog = std::vector<std::string>;

// Writes "label.Event" for every callback it sees into a log shared by the whole test.
class Recorder : public engine::Cloneable<Recorder> {
public:
    std::string label;
    EventLog* log = nullptr;
    bool recordUpdate = true;
    bool recordFixed = false;
    bool stampFrames = false;  // appends "@<frame>" so a test knows exactly when
    // Runs after each callback is recorded, with the callback's name ("Awake", "Update"...).
    std::function<void(Recorder&, std::string_view)> on;
    std::vector<float> updateDeltas;
    std::vector<float> fixedDeltas;

    void Note(std::string_view event) {
        if (!log) return;
        std::string line = label + "." + std::string(event);
        if (stampFrames && gameObject()) line += "@" + std::to_string(world().time().frameCount);
        log->push_back(std::move(line));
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
                                                     .Add<Recorder>("Ping", &Recorder::Ping)
                                                     .Add<Recorder>("Pong", &Recorder::Pong)
                                                     .Add<Recorder>("Score", &Recorder::Score);
        return table;
    }
};

// Records like a Recorder but lets nothing be called by name.
class Deaf : public engine::Cloneable<Deaf, Recorder> {
public:
    const engine::MethodTable& Methods() const override { return engine::MethodTable::Empty(); }
};

// Records the phases the world runs it in.
class PhaseRecorder : public engine::WorldSystem {
public:
    explicit PhaseRecorder(EventLog& log) : log_(log) {}
    void OnPhase(engine::Phase phase, engine::World&) override { log_.push_back(Name(phase)); }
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
    EventLog& log_;
};

inline int Count(const EventLog& log, std::string_view entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// The entries of the log that start with a prefix, in order.
inline EventLog Only(const EventLog& log, std::string_view prefix) {
    EventLog out;
    for (const auto& e : log)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

// A world and a shared log; objects carry one Recorder each unless a test adds more.
class CoreTest : public ::testing::Test {
protected:
    engine::World world;
    EventLog log;

    Recorder* Record(engine::GameObject* go, std::string label) {
        auto* r = go->AddComponent<Recorder>();
        r->label = std::move(label);
        r->log = &log;
        return r;
    }
    // An object named `name` whose recorder is labelled with the same name.
    Recorder* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return Record(world.CreateGameObject(name, parent), name);
    }
    void Steps(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
};

}  // namespace coretest
