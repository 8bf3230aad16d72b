#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing {

// A behaviour that notes its lifecycle callbacks in a recorder as "label.Awake", "label.Start"...,
// for tests about the order things happen in. Update is noted only when asked: it comes every frame.
class CallbackProbe : public engine::Cloneable<CallbackProbe> {
public:
    std::string label;
    Recorder* rec = nullptr;
    bool noteUpdate = false;
    // Runs after each callback is noted, with its name, so a test can act from inside one.
    std::function<void(CallbackProbe&, std::string_view)> on;

    void Awake() override { Event("Awake"); }
    void OnEnable() override { Event("OnEnable"); }
    void Start() override { Event("Start"); }
    void Update() override { Event("Update", noteUpdate); }
    void OnDisable() override { Event("OnDisable"); }
    void OnDestroy() override { Event("OnDestroy"); }

    // Adds a probe to `object`, labelled with the object's name unless told otherwise.
    static CallbackProbe* On(engine::GameObject* object, Recorder& rec, std::string label = {}) {
        auto* p = object->AddComponent<CallbackProbe>();
        p->label = label.empty() ? object->name : std::move(label);
        p->rec = &rec;
        return p;
    }

private:
    void Event(std::string_view event, bool note = true) {
        if (note && rec) rec->Call(label + "." + std::string(event));
        if (on) on(*this, event);
    }
};

}  // namespace salon::testing
