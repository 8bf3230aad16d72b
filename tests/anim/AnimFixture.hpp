#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::anim {

// Answers the calls a pouring bottle's clip makes, and notes them in order in its own recorder, so
// that each copy of a figure is heard apart.
class Receiver : public engine::Cloneable<Receiver> {
public:
    Recorder rec;
    std::function<void(const std::string&)> then;  // reacts to a call, after noting it

    Receiver() = default;
    // A copy has heard what its original had, as a copied field would.
    Receiver(const Receiver& other) : engine::Cloneable<Receiver>(other), then(other.then) {
        for (const std::string& call : other.calls()) rec.Call(call);
    }
    Receiver& operator=(const Receiver&) = delete;

    void ShowBotdaugoi() { Record("ShowBotdaugoi"); }
    void Done() { Record("Done"); }
    void Drop(int index) { Record("Drop" + std::to_string(index)); }

    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table = [] {
            engine::MethodTable t;
            t.Add<Receiver>("ShowBotdaugoi", &Receiver::ShowBotdaugoi);
            t.Add<Receiver>("Done", &Receiver::Done);
            t.Add<Receiver>("Drop", &Receiver::Drop);
            return t;
        }();
        return table;
    }
    const std::vector<std::string>& calls() const { return rec.Of(Recorder::Kind::Call); }
    int Count(const std::string& call) const { return rec.Count(Recorder::Kind::Call, call); }

private:
    void Record(const std::string& call) {
        rec.Call(call);
        if (then) then(call);
    }
};

// A world stepped in even frames, and a bottle: an object with an animator, a receiver and a child
// "Bottle" the clips move.
class AnimTest : public ::testing::Test {
protected:
    engine::World world;
    Recorder log{Recorder::CapturingLog{}};

    struct Figure {
        engine::GameObject* object;
        engine::Animator* animator;
        Receiver* receiver;
        engine::Transform* bottle;
    };

    Figure MakeFigure(const std::string& name = "Daugoi") {
        engine::GameObject* go = world.CreateGameObject(name);
        engine::Transform* bottle = world.CreateGameObject("Bottle", go->transform())->transform();
        return {go, go->AddComponent<engine::Animator>(), go->AddComponent<Receiver>(), bottle};
    }
    static Figure Parts(engine::GameObject* go) {
        return {go, go->GetComponent<engine::Animator>(), go->GetComponent<Receiver>(),
                go->transform()->Find("Bottle")};
    }
    // Binary-exact frames keep clip times exact.
    void Frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace salon::testing::anim
