#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventHandlers.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::ui {

// Notes "<object>.<Event>" for every pointer event it handles in the test's recorder.
class Probe : public engine::Cloneable<Probe>,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
public:
    Recorder* rec = nullptr;
    // Runs after each event is recorded, with the event's name ("Down", "Drag"...).
    std::function<void(Probe&, std::string_view, engine::PointerEventData&)> on;
    std::vector<engine::Vector2> dragDeltas;
    std::vector<bool> dragFlags;  // data.dragging as each Drag saw it

    void OnPointerDown(engine::PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Note("Click", d); }
    void OnPointerEnter(engine::PointerEventData& d) override { Note("Enter", d); }
    void OnPointerExit(engine::PointerEventData& d) override { Note("Exit", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(engine::PointerEventData& d) override {
        dragDeltas.push_back(d.delta);
        dragFlags.push_back(d.dragging);
        Note("Drag", d);
    }
    void OnEndDrag(engine::PointerEventData& d) override { Note("EndDrag", d); }

private:
    void Note(std::string_view event, engine::PointerEventData& d) {
        if (rec) rec->Call(gameObject()->name + "." + std::string(event));
        if (on) on(*this, event, d);
    }
};

// Handles clicks only, so everything else bubbles past it.
class ClickOnly : public engine::Cloneable<ClickOnly>, public engine::IPointerClickHandler {
public:
    Recorder* rec = nullptr;
    void OnPointerClick(engine::PointerEventData&) override {
        if (rec) rec->Call(gameObject()->name + ".Click");
    }
};

// A world with real Input and an installed event system. Without a ScreenToWorld service,
// screen pixels and world units coincide, which keeps the geometry of most tests readable.
class UiTest : public ::testing::Test {
protected:
    engine::World world;
    Recorder rec;
    // The pointer events in the order the probes saw them.
    const std::vector<std::string>& log = rec.Of(Recorder::Kind::Call);
    std::shared_ptr<engine::Input> input = std::make_shared<engine::Input>();
    engine::EventSystem* events = nullptr;

    UiTest() {
        world.Provide<engine::Input>(input);
        events = &engine::EventSystem::Install(world);
    }

    engine::GameObject* MakeCanvas(const std::string& name, int order = 0, engine::Transform* parent = nullptr) {
        engine::GameObject* go = world.CreateGameObject(name, parent);
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        return go;
    }
    // A raycast target `size` wide, centred on `center` in its parent's space.
    engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                                engine::Vector2 size) {
        engine::GameObject* go = world.CreateGameObject(name, parent->transform());
        go->transform()->SetLocalPosition({center.x, center.y, 0});
        go->AddComponent<engine::UIRect>()->size = size;
        go->AddComponent<engine::Graphic>();
        return go;
    }
    Probe* Listen(engine::GameObject* go) {
        auto* p = go->AddComponent<Probe>();
        p->rec = &rec;
        return p;
    }
    void Frame(bool down, engine::Vector2 position) {
        input->BeginFrame(engine::PointerSample{down, position}, false);
        world.Step(1.0 / 60);
    }
    // One frame of pointer samples, as the backend would hand them over.
    void Frame(std::vector<engine::PointerSample> samples) {
        input->BeginFrame(samples, false);
        world.Step(1.0 / 60);
    }
    void Tap(engine::Vector2 position) {
        Frame(true, position);
        Frame(false, position);
    }
    std::string HitName(engine::Vector2 worldPoint) const {
        engine::GameObject* go = events->Raycast(worldPoint);
        return go ? go->name : "-";
    }
};

}  // namespace salon::testing::ui
