/*
 * Takes a level from washing to styling, then runs a timed finish that ends in the photo.
 * DoneLamtoc records what it hides and starts the Finish_ coroutine; Again_ stops that coroutine,
 * shows the recorded objects and puts the poses back. The finishing_ flag ties them together: it
 * stays set after the photo, so another finish can start only once Again_ has cleared it.
 */
#include "game/run/ControlLamtoc.hpp"

#include "game/photo/Capture.hpp"
#include "game/sound/SoundEffect.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& ControlLamtoc::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ControlLamtoc>(
        {{"DoneGrGoidau", &ControlLamtoc::DoneGrGoidau}, {"DoneLamtoc", &ControlLamtoc::DoneLamtoc}});
    return table;
}

void ControlLamtoc::DoneGrGoidau() {
    // A missing washing group only warns, because the styling group below can still be shown and
    // the level can go on.
    if (auto* washing = GrGoidau.Get()) world().Destroy(washing);
    else engine::Log::Warning("stage control '" + gameObject()->name + "': no washing group to remove");
    if (auto* styling = GrLamtoc.Get()) styling->SetActive(true);
    else engine::Log::Error("stage control '" + gameObject()->name + "': no styling group to show; the level cannot go on");
}

void ControlLamtoc::DoneLamtoc() {
    // One finish, one photo: a second press while it runs would score the level twice.
    if (finishing_) return;
    finishing_ = true;
    hidden_.clear();
    for (const char* name : {"Canvas", "Target"})
        if (engine::GameObject* o = world().Find(name)) {
            o->SetActive(false);
            hidden_.emplace_back(o);
        }
    StartCoroutine(Finish_());
}

void ControlLamtoc::Again_() {
    if (!finishing_) return;
    // Stopping comes first, so a finish still in one of its waits cannot change a pose or take the
    // photo after the reset.
    StopAllCoroutines();
    finishing_ = false;
    for (const auto& o : hidden_)
        if (engine::GameObject* g = o.Get()) g->SetActive(true);
    hidden_.clear();
    if (engine::GameObject* perfume = Nuochoa.Get()) perfume->SetActive(false);
    if (engine::GameObject* effect = EffDone.Get()) {
        effect->SetActive(false);
        // Its burst pops again next time, not just stands there.
        if (auto* animator = effect->GetComponent<engine::Animator>()) animator->Restart();
    }
    Pose_(kNormal);
}

void ControlLamtoc::Pose_(int state) {
    // Body and eyes get the same state number, and either may be absent without holding back the
    // other.
    if (engine::Animator* body = CharAni.Get()) body->SetInteger(engine::Animator::kState, state);
    if (engine::Animator* eyes = EyeAni.Get()) eyes->SetInteger(engine::Animator::kState, state);
}

engine::Coroutine ControlLamtoc::Finish_() {
    if (SoundEffect* sounds = SoundEffect::Find(world())) sounds->PlayAudioFinishScreen();
    if (engine::GameObject* perfume = Nuochoa.Get()) perfume->SetActive(true);
    // The waits add up: the reaction starts at 2 s, the effect at 4 s and the photo at 7 s.
    co_await engine::WaitForSeconds(kPerfumeSeconds);

    Pose_(kReacting);
    co_await engine::WaitForSeconds(kReactionSeconds);

    Pose_(kNormal);
    if (engine::GameObject* effect = EffDone.Get()) effect->SetActive(true);
    co_await engine::WaitForSeconds(kEffectSeconds);

    if (Capture* camera = cap.Get()) camera->CaptureScreen();
    else engine::Log::Error("stage control '" + gameObject()->name + "': no camera for the photo; the level ends without one");
}

}  // namespace salon
