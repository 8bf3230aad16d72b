#pragma once
#include <vector>

#include "platform/core/World.hpp"
#include "platform/input/PointerBlocker.hpp"
#include "platform/ui/PointerEventData.hpp"
#include "platform/ui/ScrollMasks.hpp"

namespace engine {

// Turns the primary pointer into UI events. The PointerPicker decides who owns each press and hands
// the UI its presses (Install puts one in the world); the UI sends them to its objects.
//
// The pointer exists while it is pressed, as a finger does: it enters what it touches at the press
// and leaves everything at the release, whoever owns the press. Down, up, click and drags come only
// with a press the UI owns. Each event bubbles from the object under the pointer up its parents to
// the first object that handles that kind. While a modal is open only its own objects are hit. The
// events run under the world's lock; a handler added meanwhile hears the events after the one under
// way.
class EventSystem final : public WorldSystem, public PointerBlocker {
public:
    explicit EventSystem(World& world) : world_(&world) {}
    // Creates the system, provides it as a service and registers it; a second call returns the first.
    static EventSystem& Install(World& world);

    void OnPhase(Phase phase, World& world) override;

    // Off: nothing on the UI is hit, so no press reaches it (a gesture under way keeps its targets).
    bool raycasterEnabled = true;
    // Screen pixels the pointer must travel from the press before a drag begins.
    float dragThreshold = 10;

    // The topmost active raycast target containing a world point, or nullptr; inside `within`'s
    // tree when that is set. What a scroll view holds counts only inside its viewport, where it can
    // be seen.
    GameObject* Raycast(Vector2 worldPoint, const GameObject* within = nullptr) const;
    // Whether a raycast target lies under the pointer's current position.
    bool IsPointerOverUI() const;
    // A press on the UI is the UI's: the colliders under it do not get it.
    bool BlocksPress(Vector2 worldPoint) const override { return Raycast(worldPoint) != nullptr; }
    GameObject* PressTarget(Vector2 worldPoint, const GameObject* within) const override {
        return Raycast(worldPoint, within);
    }
    void PressBegan(Vector2 screen, bool owned, const GameObject* within) override;
    void PressMoved(Vector2 screen) override;
    void PressEnded(Vector2 screen) override;
    void PressLost() override;
    bool pressing() const { return pressing_; }
    const PointerEventData& pointer() const { return data_; }

private:
    Vector2 ToWorld(Vector2 screen) const;
    void Locate(Vector2 screen);
    void Press(Vector2 screen, bool owned);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    void SetHovered(GameObject* hit);

    World* world_;
    PointerEventData data_;
    bool pressing_ = false;
    // The modal the press began under: nothing outside it is hit meanwhile.
    Ref<GameObject> scope_;
    // Where the pointer was in the previous frame, for the next delta.
    Vector2 lastPosition_;
    Ref<GameObject> upTarget_;
    Ref<GameObject> clickTarget_;
    // The hovered object, then its parents, as they were when it was entered.
    std::vector<Ref<GameObject>> hoverChain_;
    // Applied at the start of the render phase, so it must be installed before the render system.
    ScrollMasks masks_;
};

}  // namespace engine
