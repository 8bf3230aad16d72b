#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace animtest {

// Answers the calls a pouring bottle's clip makes, and records them in order.
class Receiver : public engine::Cloneable<Receiver> {
public:
    std::vector<std::string> calls;
    std::function<void(const std::string&)> then;  // reacts to a call, after recording it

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
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

private:
    void Record(const std::string& call) {
        calls.push_back(call);
        if (then) then(call);
    }
};

// A world stepped in even frames, and a bottle: an object with an animator, a receiver and a child
// "Bottle" the clips move.
class AnimTest : public ::testing::Test {
protected:
    engine::World world;
    engine::LogCapture log;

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

}  // namespace animtest
