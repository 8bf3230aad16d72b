/*
 * Decides whether a touch counts as a tap, then plays the press in timed phases. OnMouseUp calls
 * Press once the pointer is found over a plain button, or after the start and slide checks in list
 * mode. Press sets IsPress and starts the first phase; its end calls SecondPhase_, which leads to
 * End_, where the message goes out and Unlock_ is scheduled. IsPress blocks further presses until
 * then. With the default timeEff of 0.1 s the message leaves about 0.2 s after the tap.
 */
#include "game/ui/TweenPress.hpp"

#include <cmath>

#include "game/sound/SoundGate.hpp"
#include "game/ui/PointerOnObject.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

namespace {
// Runs `then` after `seconds` of game time; a tween rather than a delayed call, so it goes with
// the button like the scale tweens do.
void After(engine::Component* owner, float seconds, std::function<void()> then) {
    engine::Tween::Value(owner, 0.0f, 1.0f, seconds, [](float) {}).OnComplete(std::move(then));
}
}  // namespace

const engine::MethodTable& TweenPress::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<TweenPress>({
        {"Press", &TweenPress::Press},
        {"PlayAudio", &TweenPress::PlayAudio},
    });
    return table;
}

void TweenPress::OnMouseDown() {
    if (world().time().paused()) return;
    if (DisableAnimator) {
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
        transform()->SetEulerZ(0);
    }
    // Only list mode needs the starting point; both the limit check and the slide check in
    // OnMouseUp measure from it.
    if (PressInUI) {
        const engine::Vector2 p = PointerWorldPosition(world());
        BeginTouch = {p.x, p.y, 0};
    }
}

bool TweenPress::TapStartedOutsideList_() const {
    auto x = [](const engine::Ref<engine::GameObject>& place) { return place->transform()->position().x; };
    auto y = [](const engine::Ref<engine::GameObject>& place) { return place->transform()->position().y; };
    // A limit that is not set does not limit.
    if (CheckTouchByX && ((Min_x && BeginTouch.x < x(Min_x)) || (Max_x && BeginTouch.x > x(Max_x)))) return true;
    if (CheckTouchByY && ((Min_Y && BeginTouch.y < y(Min_Y)) || (Max_Y && BeginTouch.y > y(Max_Y)))) return true;
    return false;
}

void TweenPress::OnMouseUp() {
    if (world().time().paused()) return;
    if (!PressInUI) {
        // A finger that slid off before lifting changed its mind.
        if (!PointerIsOver(*gameObject())) return;
        if (DisableAnimator)
            if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
        Press();
        return;
    }
    if (DisableAnimator && PointerIsOver(*gameObject()))
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (TapStartedOutsideList_()) return;
    const engine::Vector2 p = PointerWorldPosition(world());
    EndTouch = {p.x, p.y, 0};
    // Offsets of 0.3 on both axes make a slide of about 0.42, over the 0.4 limit, so no press.
    const float dx = EndTouch.x - BeginTouch.x, dy = EndTouch.y - BeginTouch.y;
    // A slide was a scroll of the list, not a tap.
    if (std::sqrt(dx * dx + dy * dy) <= kTapSlop) Press();
}

void TweenPress::Press() {
    // Covers calls that arrive by name through Methods too; those skip the pause and pointer
    // checks, which sit in OnMouseUp.
    if (IsPress) return;
    if (PlaySoundClick) PlayAudio();
    IsPress = true;
    if (auto* help = myHelp.Get()) help->SetActive(false);
    // Nothing in this class enables the collider again, so turning it back on is left to other
    // code.
    if (DisableCollider)
        if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    engine::Ref<TweenPress> self(this);
    auto next = [self] {
        if (auto* press = self.Get()) press->SecondPhase_();
    };
    switch (scaleType) {
        case ScaleType::ScaleIn_Out: engine::Tween::Scale(transform(), {0.8f, 0.8f, 1}, timeEff).OnComplete(next); break;
        case ScaleType::ScaleOut: engine::Tween::Scale(transform(), {1.1f, 1.1f, 1}, timeEff).OnComplete(next); break;
        // No scaling, but the same wait, so the message leaves at the same time for each
        // scaleType.
        case ScaleType::None: After(this, timeEff, next); break;
    }
}

void TweenPress::SecondPhase_() {
    engine::Ref<TweenPress> self(this);
    auto end = [self] {
        if (auto* press = self.Get()) press->End_();
    };
    if (scaleType == ScaleType::ScaleIn_Out) engine::Tween::Scale(transform(), {1, 1, 1}, timeEff).OnComplete(end);
    else After(this, timeEff, end);  // a swollen button stays swollen
}

void TweenPress::End_() {
    engine::Ref<TweenPress> self(this);
    // Scheduled before the early returns below, so the button unlocks even when it has no callback
    // or no receiver.
    After(this, TimeDelayEnablePress, [self] {
        if (auto* press = self.Get()) press->Unlock_();
    });
    if (!EnableCallback) return;
    engine::GameObject* receiver = OJCallback.Get();
    if (!receiver) {
        engine::Log::Warning("TweenPress on '" + gameObject()->name + "' has no receiver for '" + MessageCallback + "'");
        return;
    }
    receiver->SendMessage(MessageCallback);
}

void TweenPress::Unlock_() { IsPress = false; }

void TweenPress::PlayAudio() {
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) {
        // Silent when no clip is set either: then there is nothing to play.
        if (audioclick) engine::Log::Warning("TweenPress on '" + gameObject()->name + "' has no audio source for its click");
        return;
    }
    // A click still sounding is left to finish rather than restarted.
    if (source->isPlaying()) return;
    SoundGate::Play(source, audioclick, 1, false);
}

}  // namespace salon
