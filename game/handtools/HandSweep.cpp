/*
 * Turns pointer input into tool behaviour: Update moves the tool and passes an accepted lift to
 * the subclass's Release. The two flags steer it from outside: a subclass clears EnableMove to
 * hold the tool still and sets isShow to have lifts ignored while it works.
 */
#include "game/handtools/HandSweep.hpp"

#include "game/hair/HairComponent.hpp"
#include "game/shell/SoundGate.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScreenToWorld.hpp"

namespace salon {

void HandSweep::Update() {
    engine::World& w = world();
    if (w.time().paused()) return;
    const auto* input = w.Get<engine::Input>();
    if (!input) return;

    if (EnableMove) {
        engine::Vector2 p = input->mousePosition();
        if (const auto* toWorld = w.Get<engine::ScreenToWorld>()) p = toWorld->ToWorld(p);
        transform()->SetPosition({p.x, p.y, transform()->position().z});
    }
    // The move comes first, so Release finds the tool where the finger left it.
    if (!input->GetMouseButtonUp(0) || isShow) return;
    ++releases_;
    Release();
}

bool HandSweep::Check() const {
    for (const auto& ref : Pieces())
        if (const HairComponent* piece = ref.Get(); piece && piece->IsSelect) return true;
    return false;
}

// With five pieces and only entry 4 highlighted, Check is true but this gives -1, so SweepTool
// starts no work and the tool stays out. Writing i + 1 < size keeps an empty list from wrapping
// below zero.
int HandSweep::FirstSelected() const {
    const auto pieces = Pieces();
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        if (const HairComponent* piece = pieces[i].Get(); piece && piece->IsSelect) return static_cast<int>(i);
    return -1;
}

void HandSweep::PutAway(engine::GameObject* icon, engine::GameObject* canvas, engine::GameObject* probe) {
    if (probe) probe->SetActive(true);
    if (icon) icon->SetActive(true);
    if (canvas) canvas->SetActive(true);
    // Hidden last; SweepTool clears isShow beforehand, so its OnDisable does not take this for an
    // interrupted sweep.
    gameObject()->SetActive(false);
}

void HandSweep::PlayLoop(const std::shared_ptr<const engine::AudioClip>& clip) {
    // Asked before the source is looked up, so a muted tool does not gain one.
    if (!SoundGate::Allows(world(), clip.get())) return;
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    // A tool built without a source still makes its sound.
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    SoundGate::Play(source, clip, 1.0f, true);
}

void HandSweep::StopLoop() {
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->Stop();
}

}  // namespace salon
