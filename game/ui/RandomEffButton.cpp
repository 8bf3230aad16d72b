/*
 * Runs an endless loop of random idle effects on a button. A random wait leads to RandomEffect,
 * which picks one of three chains; each chain links its tweens through Step_, and its last step
 * goes back to RandomTimeEffectNext. Whatever runs now, wait or tween, is held in step_, so
 * killing that one handle stops the loop. A new step must therefore be started through Step_, or
 * OnDisable could not cancel it.
 */
#include "game/ui/RandomEffButton.hpp"

#include "game/sound/SoundGate.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

namespace {
constexpr engine::Vector3 kRest{1, 1, 1};
constexpr engine::Vector3 kSwell{1.3f, 1.3f, 1};
constexpr engine::Vector3 kSquash{1.2f, 0.85f, 1};
}  // namespace

const engine::MethodTable& RandomEffButton::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<RandomEffButton>({
        {"RandomTimeEffectNext", &RandomEffButton::RandomTimeEffectNext},
        {"RandomEffect", &RandomEffButton::RandomEffect},
        {"Effect1", &RandomEffButton::Effect1},
        {"RestoreEffect1", &RandomEffButton::RestoreEffect1},
        {"Effect2", &RandomEffButton::Effect2},
        {"RestoreEffect2", &RandomEffButton::RestoreEffect2},
        {"RestoreEffect2_2", &RandomEffButton::RestoreEffect2_2},
        {"RestoreEffect2_3", &RandomEffButton::RestoreEffect2_3},
        {"Effect3", &RandomEffButton::Effect3},
        {"RestoreEffect3_1", &RandomEffButton::RestoreEffect3_1},
        {"RestoreEffect3_2", &RandomEffButton::RestoreEffect3_2},
        {"RestoreEffect3_3", &RandomEffButton::RestoreEffect3_3},
        {"PlayAudio", &RandomEffButton::PlayAudio},
    });
    return table;
}

// PosDefault is taken before the first wait starts, because every hop and the reset in OnDisable
// are measured from it.
void RandomEffButton::Start() {
    PosDefault = transform()->position();
    started_ = true;
    RandomTimeEffectNext();
}

void RandomEffButton::OnEnable() {
    // Start begins the first wait; after a pause in the dark the loop picks up again.
    if (started_) RandomTimeEffectNext();
}

void RandomEffButton::OnDisable() {
    // A chain cut short must not leave the button hopped up or squashed.
    step_.Kill();
    // Before Start has run, PosDefault does not hold the button's place yet, and the reset would
    // move the button away.
    if (!started_) return;
    transform()->SetLocalScale(kRest);
    transform()->SetPosition(PosDefault);
}

void RandomEffButton::RandomTimeEffectNext() {
    step_.Kill();  // one wait or one chain at a time
    // The wait is a tween of nothing, so the one handle holds whatever runs, and it goes with the button.
    Step_(engine::Tween::Value(this, 0.0f, 1.0f, world().RandomRange(0.0f, kLongestPause), [](float) {}),
          &RandomEffButton::RandomEffect);
}

void RandomEffButton::RandomEffect() {
    // Draws other than 0 and 1 fall to the default, so a draw always starts a chain and the loop
    // cannot stall here.
    switch (world().RandomRange(0, 3)) {
        case 0: Effect1(); break;
        case 1: Effect2(); break;
        default: Effect3(); break;
    }
}

// The completion callback holds a Ref, not `this`, and does nothing when the Ref no longer yields
// the button.
void RandomEffButton::Step_(engine::TweenHandle tween, void (RandomEffButton::*next)()) {
    engine::Ref<RandomEffButton> self(this);
    step_ = tween.OnComplete([self, next] {
        if (auto* button = self.Get()) (button->*next)();
    });
}

void RandomEffButton::Effect1() {
    Step_(engine::Tween::Scale(transform(), kSwell, 0.5f), &RandomEffButton::RestoreEffect1);
}

void RandomEffButton::RestoreEffect1() {
    Step_(engine::Tween::Scale(transform(), kRest, 0.5f), &RandomEffButton::RandomTimeEffectNext);
}

void RandomEffButton::Effect2() {
    PlayAudio();
    // The target is built from PosDefault, not from the present position, so hops cannot add up: a
    // rest height of 1 gives 1.3 every time.
    Step_(engine::Tween::Move(transform(), PosDefault + engine::Vector3{0, kHopHeight, 0}, 0.6f),
          &RandomEffButton::RestoreEffect2);
}

void RandomEffButton::RestoreEffect2() {
    Step_(engine::Tween::Move(transform(), PosDefault, 0.5f), &RandomEffButton::RestoreEffect2_2);
}

void RandomEffButton::RestoreEffect2_2() {
    Step_(engine::Tween::Scale(transform(), kSquash, 0.4f), &RandomEffButton::RestoreEffect2_3);
}

void RandomEffButton::RestoreEffect2_3() {
    Step_(engine::Tween::Scale(transform(), kRest, 0.4f), &RandomEffButton::RandomTimeEffectNext);
}

// Same chain as Effect2 but with a slower rise, 0.7 s against 0.6 s, so it lasts 2.0 s in all
// instead of 1.9 s.
void RandomEffButton::Effect3() {
    PlayAudio();
    Step_(engine::Tween::Move(transform(), PosDefault + engine::Vector3{0, kHopHeight, 0}, 0.7f),
          &RandomEffButton::RestoreEffect3_1);
}

void RandomEffButton::RestoreEffect3_1() {
    Step_(engine::Tween::Move(transform(), PosDefault, 0.5f), &RandomEffButton::RestoreEffect3_2);
}

void RandomEffButton::RestoreEffect3_2() {
    Step_(engine::Tween::Scale(transform(), kSquash, 0.4f), &RandomEffButton::RestoreEffect3_3);
}

void RandomEffButton::RestoreEffect3_3() {
    Step_(engine::Tween::Scale(transform(), kRest, 0.4f), &RandomEffButton::RandomTimeEffectNext);
}

void RandomEffButton::PlayAudio() {
    SoundGate::Play(gameObject()->GetComponent<engine::AudioSource>(), audioJump, 1, false);
}

}  // namespace salon
