/*
 * Slides an object between the local position recorded in Awake and the configured posNew, and can
 * destroy the object on arrival. Both directions share the one destroy flag, and the delayed
 * return is a coroutine that ends in the ordinary return move.
 */
#include "game/tween/TweenManager.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

namespace {
// Free, not a member: the routine runs on the caller's object and may outlive this component.
engine::Coroutine DelayedBack(engine::Ref<TweenManager> self, bool des, float timedelay) {
    co_await engine::WaitForSeconds(timedelay);
    // The request reaches the destroy flag only after the wait, so until then the previous one
    // still stands. The Ref is looked up again here because the component may be gone by now.
    if (auto* mover = self.Get()) mover->MoveBackPositionDefault(des);
}
}  // namespace

const engine::MethodTable& TweenManager::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<TweenManager>({{"SetPositionDefault", &TweenManager::SetPositionDefault}});
    return table;
}

void TweenManager::Awake() { posDf = transform()->localPosition(); }

void TweenManager::MoveToNewPosition(bool des) {
    // Replaces the choice of a move still under way: true here, then
    // MoveBackPositionDefault(false) before arrival, leaves the object alive whichever move
    // completes.
    destroy = des;
    engine::Ref<TweenManager> self(this);
    engine::Tween::MoveLocal(transform(), posNew, TimeMove).SetEase(easeType).OnComplete([self] {
        if (auto* mover = self.Get()) mover->RemoveIfAsked_();
    });
}

void TweenManager::MoveBackPositionDefault(bool des) {
    destroy = des;
    engine::Ref<TweenManager> self(this);
    // No ease is set, so easeType shapes the outward move alone.
    engine::Tween::MoveLocal(transform(), posDf, TimeMove).OnComplete([self] {
        if (auto* mover = self.Get()) mover->RemoveIfAsked_();
    });
}

engine::Coroutine TweenManager::MoveBackPositionDefault_Delay(bool des, float timedelay) {
    return DelayedBack(engine::Ref<TweenManager>(this), des, timedelay);
}

// Jumps there at once, without a tween and without touching the destroy flag.
void TweenManager::SetPositionDefault() { transform()->SetLocalPosition(posDf); }

void TweenManager::RemoveIfAsked_() {
    // Read now, not when the move began: the latest request decides.
    if (destroy) world().Destroy(gameObject());
}

}  // namespace salon
