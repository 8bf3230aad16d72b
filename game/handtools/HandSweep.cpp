#include "game/handtools/HandSweep.hpp"

#include <utility>

#include "game/hair/HairComponent.hpp"
#include "game/sound/SoundGate.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/input/PointerPicker.hpp"

namespace salon {

void HandSweep::OnEnable() {
    if (auto* picker = world().Get<engine::PointerPicker>()) picker->Capture(*gameObject());
}

void HandSweep::OnDisable() {
    if (auto* picker = world().Get<engine::PointerPicker>()) picker->Uncapture(*gameObject());
    lifted_ = false;
    TakenAway_();
}

void HandSweep::Update() {
    engine::World& w = world();
    if (w.time().paused()) return;
    const auto* picker = w.Get<engine::PointerPicker>();
    if (!picker) return;
    // Under the finger, unless the finger is on a modal's key or its lift is still to be delivered;
    // a lift is acted on where the tool is, which is what its probe has highlighted.
    const engine::GameObject* owner = picker->pressOwner();
    if (EnableMove && !lifted_ && (!owner || owner == gameObject()) && !picker->HoldsReleaseOf(*gameObject())) {
        const engine::Vector2 p = picker->pointerWorld();
        transform()->SetPosition({p.x, p.y, transform()->position().z});
    }
    // Acted on here, with the rest of the frame's work of the tool.
    if (!std::exchange(lifted_, false) || isShow) return;
    ++releases_;
    Release();
}

void HandSweep::OnMouseUp() {
    if (!world().time().paused()) lifted_ = true;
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
