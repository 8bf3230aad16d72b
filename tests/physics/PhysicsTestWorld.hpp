#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::physics {

// Notes each trigger and pointer callback in the test's recorder as "<self> <event> [<other>]"; a
// call that reaches an inactive or dying object is noted with a "WRONG" prefix.
class Probe final : public engine::Cloneable<Probe> {
public:
    Recorder* rec = nullptr;
    // Run after the line is noted, to let a test act from inside a trigger callback.
    std::function<void(Probe&, engine::Collider2D& other, const std::string& event)> onTrigger;

    void OnTriggerEnter2D(engine::Collider2D& other) override { Trigger("enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Trigger("stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Trigger("exit", other); }
    void OnMouseDown() override { Write("down", nullptr); }
    void OnMouseDrag() override { Write("drag", nullptr); }
    void OnMouseUp() override { Write("up", nullptr); }

private:
    void Trigger(const std::string& event, engine::Collider2D& other) {
        Write(event.c_str(), &other);
        if (onTrigger) onTrigger(*this, other, event);
    }
    void Write(const char* what, engine::Collider2D* other) {
        if (!rec) return;
        std::string line = gameObject()->name + " " + what;
        if (!gameObject()->activeInHierarchy() || gameObject()->destroying() || !enabled()) line = "WRONG " + line;
        if (other) line += " " + other->gameObject()->name;
        rec->Call(std::move(line));
    }
};

using Lines = std::vector<std::string>;

class PhysicsWorld : public ::testing::Test {
protected:
    Recorder rec;  // before the world, which must not outlive it
    engine::World world;
    engine::Physics2D& physics = engine::Physics2D::Install(world);

    // An object at `position` with a collider of type C and a probe; call inside world.Build.
    template <class C>
    C* Make(const std::string& name, engine::Vector3 position, engine::Transform* parent = nullptr) {
        engine::GameObject* go = world.CreateGameObject(name, parent);
        go->transform()->SetLocalPosition(position);
        C* collider = go->AddComponent<C>();
        go->AddComponent<Probe>()->rec = &rec;
        return collider;
    }
    // What the probes noted since the last call.
    Lines Take() {
        Lines out = rec.Of(Recorder::Kind::Call);
        rec.Clear();
        return out;
    }
    static Probe* ProbeOf(engine::Component* c) { return c->gameObject()->GetComponent<Probe>(); }
};

}  // namespace salon::testing::physics
