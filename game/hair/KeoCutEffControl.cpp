/*
 * Plays a cut as a timed effect: a side and a length pick a lock template, and a copy of it is
 * placed, coloured, given hair bits and slid left while the sound loops. The end of the slide does
 * the cleaning up and shows the icon and canvas again, so a false result, which means no slide
 * began, leaves that to the caller. A cut point has to be given before the effect starts and
 * serves one lock only.
 */
#include "game/hair/KeoCutEffControl.hpp"

#include <cmath>

#include "game/hair/FallingLock.hpp"
#include "game/sound/SoundGate.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {
namespace {
// The lock picture may sit anywhere inside the template. A template without a FallingLock is
// all hair: every picture takes the colour.
void TintTree(engine::Transform* t, engine::Color c, bool hairOnly) {
    // An object that fails this test is only left uncoloured; the walk still goes on into its
    // children, so a lock deeper in the template is found.
    if (!hairOnly || t->gameObject()->GetComponent<FallingLock>())
        if (auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>()) r->color = c;
    for (int i = 0; i < t->childCount(); ++i) TintTree(t->GetChild(i), c, hairOnly);
}

// Half the height of the lock's own picture, in world units.
float HalfLockHeight(engine::GameObject& copy) {
    auto* fall = copy.GetComponentInChildren<FallingLock>(true);
    auto* r = fall ? fall->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r || !r->sprite) return 0;
    // The scale's sign is dropped so that a flipped lock still gives a positive height: a picture
    // 2 units tall at scale -0.5 gives 0.5.
    return r->sprite->size().y * std::abs(fall->transform()->lossyScale().y) * 0.5f;
}
}  // namespace

// The templates are passed longest first, while the sizes count up from the shortest, so both
// callers must keep this order: size 3 takes the second one, V.
void KeoCutEffControl::Choose(int size, engine::Ref<engine::GameObject>& D, engine::Ref<engine::GameObject>& V,
                              engine::Ref<engine::GameObject>& N, engine::Ref<engine::GameObject>& SN) {
    switch (size) {
        case 1: geff = SN; break;
        case 2: geff = N; break;
        case 3: geff = V; break;
        case 4: geff = D; break;
        default: break;  // keeps the template chosen last
    }
}

bool KeoCutEffControl::CreatEff_R(int size, engine::Color c) {
    ctmp = c;
    Choose(size, R_Eff_D, R_Eff_V, R_Eff_N, R_Eff_SN);
    return StartEffect();
}

bool KeoCutEffControl::CreatEff_L(int size, engine::Color c) {
    ctmp = c;
    Choose(size, L_Eff_D, L_Eff_V, L_Eff_N, L_Eff_SN);
    return StartEffect();
}

bool KeoCutEffControl::StartEffect() {
    engine::GameObject* lockTemplate = geff.Get();
    if (!lockTemplate) {
        engine::Log::Warning("cut effect on '" + gameObject()->name + "' has no falling-lock template for this cut");
        return false;
    }
    engine::World& w = world();
    engine::Transform* at = lockTemplate->transform();
    engine::GameObject* lock = w.Instantiate(*lockTemplate, at->position(), at->eulerZ());
    // Its top just under the blades, where the child cut.
    if (cutAt_) {
        const float half = HalfLockHeight(*lock);
        // Lowering the copy by half its height puts its top at the cut if the picture is centred
        // on the copy's origin. The depth stays the template's, whatever z the blades had.
        lock->transform()->SetPosition({cutAt_->x, cutAt_->y - half, at->position().z});
        cutAt_.reset();
    }
    lock->SetActive(true);
    // The lock is drawn on a neutral base: it takes the cut piece's colour.
    TintTree(lock->transform(), ctmp, lock->GetComponentInChildren<FallingLock>(true) != nullptr);
    g = lock;

    engine::GameObject* bits = nullptr;
    if (engine::GameObject* particles = ParticleEffHair.Get()) {
        bits = w.Instantiate(*particles, at->position(), at->eulerZ());
        // The bits join the lock after TintTree has run, so their colour comes through startColor
        // instead. As children they are carried along by the slide, and the local position
        // replaces the place they were created at.
        bits->transform()->SetParent(lock->transform(), false);
        bits->transform()->SetLocalPosition({-0.5f, 0, 0});
        if (auto* ps = bits->GetComponentInChildren<engine::ParticleSystem>(true)) ps->startColor = ctmp;
        bits->SetActive(true);
    }
    geffcut = bits;
    ++effectsStarted_;

    SoundGate::Play(gameObject()->GetComponent<engine::AudioSource>(), audioCut, 1.0f, true);

    // Each effect cleans up its own copies, even if another one started meanwhile.
    engine::Ref<engine::GameObject> lockRef(lock), bitsRef(bits);
    engine::Ref<KeoCutEffControl> self(this);
    // Measured from where the lock hangs now, so this must follow the placing above: a lock at x 2
    // ends at 0.7.
    engine::Vector3 end = lock->transform()->position() - engine::Vector3{kSlideDistance, 0, 0};
    engine::Tween::Move(lock->transform(), end, kSlideSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([lockRef, bitsRef, self]() {
            KeoCutEffControl* control = self.Get();
            if (!control) return;
            engine::World& world = control->world();
            if (auto* b = bitsRef.Get()) world.Destroy(b);
            // The sound was started as a loop, so it has to be stopped here.
            if (auto* s = control->gameObject()->GetComponent<engine::AudioSource>()) s->Stop();
            if (auto* icon = control->Icon.Get()) icon->SetActive(true);
            if (auto* canvas = control->Canvas.Get()) canvas->SetActive(true);
            if (auto* l = lockRef.Get()) world.Destroy(l);
        });
    return true;
}

}  // namespace salon
