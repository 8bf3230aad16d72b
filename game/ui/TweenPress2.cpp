/*
 * Plays a two-stage scale tween on a press, down to 0.8 and back to 1, then messages a receiver. A
 * mouse release or a call by name enters Press, whose finished tween runs Grow_, whose finished
 * tween runs End_. IsPress stays set for the whole chain, so presses in between are dropped, not
 * queued.
 */
#include "game/ui/TweenPress2.hpp"

#include "game/ui/PointerOnObject.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

const engine::MethodTable& TweenPress2::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<TweenPress2>({{"Press", &TweenPress2::Press}});
    return table;
}

void TweenPress2::OnMouseUp() {
    // Only a release over the object it went down on is a tap.
    if (PointerIsOver(*gameObject())) Press();
}

void TweenPress2::Press() {
    if (IsPress) return;
    if (DisableAnimator) {
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
        // The animator may have left it mid-pose.
        transform()->SetLocalScale({1, 1, 1});
        transform()->SetLocalEulerZ(0);
    }
    IsPress = true;
    engine::Ref<TweenPress2> self(this);
    // The callback holds a Ref instead of a bare this, so if the component is gone by then, Get
    // gives null and the chain stops.
    engine::Tween::Scale(transform(), {0.8f, 0.8f, 1}, timeEff).OnComplete([self] {
        if (auto* press = self.Get()) press->Grow_();
    });
}

void TweenPress2::Grow_() {
    engine::Ref<TweenPress2> self(this);
    engine::Tween::Scale(transform(), {1, 1, 1}, timeEff).OnComplete([self] {
        if (auto* press = self.Get()) press->End_();
    });
}

void TweenPress2::End_() {
    // Cleared before the message goes out, so a receiver that calls Press from its handler starts
    // a new press.
    IsPress = false;
    if (!EnableCallback) return;
    engine::GameObject* receiver = OJCallback.Get();
    if (!receiver) {
        engine::Log::Warning("TweenPress2 on '" + gameObject()->name + "' has no receiver for '" + MessageCallback + "'");
        return;
    }
    receiver->SendMessage(MessageCallback);
}

}  // namespace salon
