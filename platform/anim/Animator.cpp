/*
 * Chooses a clip by the value of an integer parameter and plays it through a ClipPlayer.
 * SetInteger, AddState and Restart all start clips through Play; Update then moves the player on,
 * sends the events it passes as messages and writes the pose. The constructor adds the kState
 * parameter and nothing removes it, so Find(kState) is dereferenced without a check.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace engine {

Animator::Animator() { parameters_.emplace_back(kState, 0); }

int* Animator::Find(std::string_view name) {
    for (auto& [n, v] : parameters_)
        if (n == name) return &v;
    return nullptr;
}

const int* Animator::Find(std::string_view name) const { return const_cast<Animator*>(this)->Find(name); }

void Animator::AddInteger(std::string name, int value) {
    // Overwriting an existing parameter starts no clip, even for kState; SetInteger does that.
    if (int* existing = Find(name)) *existing = value;
    else parameters_.emplace_back(std::move(name), value);
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

void Animator::ReportUnknown(std::string_view name) const {
    // Remembering the names keeps a lookup repeated every frame from flooding the log.
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.emplace_back(name);
    const std::string owner = gameObject() ? gameObject()->name : std::string("(no object)");
    Log::Warning("Animator on '" + owner + "' has no parameter '" + std::string(name) + "'");
}

void Animator::SetInteger(std::string_view name, int value) {
    int* slot = Find(name);
    if (!slot) {
        ReportUnknown(name);
        return;
    }
    const bool changed = *slot != value;
    *slot = value;
    // Setting the same value again does not replay its clip; Restart does. A value without a clip
    // is still stored, so AddState can start its clip later.
    if (changed && name == kState && ClipFor(value)) Play(value);
}

int Animator::GetInteger(std::string_view name) const {
    if (const int* slot = Find(name)) return *slot;
    ReportUnknown(name);
    return 0;
}

const std::shared_ptr<const AnimationClip>* Animator::ClipFor(int value) const {
    for (auto& [v, clip] : states_)
        if (v == value) return &clip;
    return nullptr;
}

bool Animator::HasState(int value) const { return ClipFor(value) != nullptr; }

void Animator::AddState(int value, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->name : std::string("(no object)")) +
                     "': state " + std::to_string(value) + " was given no clip");
        return;
    }
    auto it = std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s.first == value; });
    if (it != states_.end()) it->second = std::move(clip);
    else states_.emplace_back(value, std::move(clip));
    // Replacing the clip of the current value also starts the new one from its beginning.
    if (value == *Find(kState)) Play(value);
}

void Animator::Restart() {
    const int value = *Find(kState);
    if (ClipFor(value)) Play(value);
}

void Animator::Play(int value) {
    // Callers must have made sure that this value has a clip.
    const auto& clip = *ClipFor(value);
    playingState_ = value;
    player_.Start(clip, clip->loop);
}

void Animator::Update() {
    GameObject* self = gameObject();
    auto fire = [this, self](const AnimationEvent& e) {
        self->SendMessage(e.method, e.arg);
        // Checked after the message, because the called method may itself switch this animator off
        // or destroy its object.
        return isActiveAndEnabled() && !self->destroying();
    };
    if (!player_.Advance(world().time().deltaTime(), fire)) return;
    Transform* root = transform();
    player_.Apply([root](const std::string& target) { return root->Find(target); }, *self, "Animator");
}

}  // namespace engine
