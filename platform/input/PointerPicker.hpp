#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"

namespace engine {

class Collider2D;
class PointerBlocker;

// Marks a behaviour whose release is play, not tidying up (a tool that acts or goes home when let
// go): a release that comes during the pause reaches it when the game goes on. Every other
// behaviour hears the release when it comes.
class ReleaseAfterPause {
public:
    virtual ~ReleaseAfterPause() = default;
};

// The one place that decides who owns a press, in Phase::PointerEvents, from the primary pointer of
// world.Get<Input>() mapped by world.Get<ScreenToWorld>(). At the press: an open Modal first (only
// its own objects answer; a press beside them goes to the modal itself), then an object that
// captured the pointer (a tool in the hand), then the world's PointerBlocker (the UI, its topmost
// target), then the topmost collider (smallest world z, ties to the one enabled last). The owner
// keeps the press to its end: a collider's object gets OnMouseDown, OnMouseDrag each later frame the
// pointer stays down, and OnMouseUp wherever the pointer is, if the object is still active; a press
// the UI owns goes to the UI's own events.
//
// Delivered whatever the time scale (the behaviours decide what a pause means), but a release that
// comes while the game is paused, of a press that began while it ran, is held for the owner's
// ReleaseAfterPause behaviours and delivered to them when time goes on: a tool held when the pause
// came then acts or goes home. Only behaviours whose class overrides the callback are called. Calls
// run under the world's lock.
class PointerPicker final : public WorldSystem {
public:
    explicit PointerPicker(World& world) : world_(&world) {}

    // Creates the world's picker, provides it as a service and registers it as a system; returns the
    // existing one when there is one. Install it right after the physics, before the UI.
    static PointerPicker& Install(World& world);

    void OnPhase(Phase phase, World& world) override;

    // The object that will get OnMouseUp for the press under way; nullptr when none.
    GameObject* pressedObject() const { return pressed_.Get(); }
    // Whoever owns the press under way, the UI's target included; nullptr when none.
    GameObject* pressOwner() const;
    bool pressing() const { return pressing_; }
    // The release of `object`'s press came during the pause and waits for time to go on.
    bool HoldsReleaseOf(const GameObject& object) const;
    // Who a press at this world point would go to now, by the same rules, without pressing.
    GameObject* OwnerAt(Vector2 worldPoint) const;
    // The pointer on the world plane.
    Vector2 pointerWorld() const;

    // `object` takes the press under way, if any, and every later press that no modal takes, until
    // it lets go. The UI that owned the press hears that it lost it.
    void Capture(GameObject& object);
    void Uncapture(const GameObject& object);

    // Called by Modal as its object opens and closes.
    void OpenModal(GameObject& root);
    void CloseModal(const GameObject& root);
    // The modal on top, nullptr when none is open.
    GameObject* topModal() const;

private:
    void Begin_(Vector2 screen);
    void Move_(Vector2 screen, bool held);
    void End_(Vector2 screen);
    void DeliverHeld_();
    void TakePress_(GameObject& object);
    Collider2D* TopCollider_(Vector2 at, const GameObject* within) const;
    Vector2 ToWorld_(Vector2 screen) const;
    enum class Who { All, NotWaiting, Waiting };
    void Send(const Ref<GameObject>& target, Callback which, Who who = Who::All);
    // Calls into the UI, which may hand the press on meanwhile; the loss is told after the call.
    template <class Call>
    void ToUi_(Call call);

    struct OpenModal_ {
        Ref<GameObject> root;
        std::uint64_t serial;
    };

    World* world_;
    bool pressing_ = false;
    bool beganPaused_ = false;
    Ref<GameObject> pressed_;   // the world-side owner of the press under way
    Ref<GameObject> uiTarget_;  // the UI's target when the UI owns it
    bool uiOwns_ = false;
    Ref<GameObject> capture_;
    std::vector<Ref<GameObject>> held_;  // owners whose release waits for the pause to end
    std::vector<OpenModal_> modals_;
    std::uint64_t modalSerial_ = 0;
    bool inUi_ = false;
    bool uiLost_ = false;
    bool warnedNoInput_ = false;
    bool warnedNoPhysics_ = false;
};

}  // namespace engine
