/*
 * Turns queued pointer samples and typed keys into what the game reads during one frame:
 * BeginFrame swaps in the waiting keys, then takes samples from the front of the queue until one
 * has to wait.
 */
#include "platform/input/Input.hpp"

#include <cctype>

namespace engine {

void Input::BeginFrame(const PointerSample& sample, bool backPressed) {
    BeginFrame(std::span<const PointerSample>(&sample, 1), backPressed);
}

void Input::BeginFrame(std::span<const PointerSample> samples, bool backPressed) {
    pending_.insert(pending_.end(), samples.begin(), samples.end());
    const Vector2 previous = position_;
    pressed_ = released_ = false;
    back_ = backPressed;
    keysDown_ = std::move(keysWaiting_);
    // A moved-from string has unspecified contents, so it is emptied explicitly before new keys
    // arrive.
    keysWaiting_.clear();
    // From pointer up, with samples down, up, down: the first two set pressed_ and released_, the
    // third stays queued.
    while (!pending_.empty()) {
        const PointerSample& s = pending_.front();
        if (s.down && !held_) {
            // A second press, or a press after a release, belongs to the next frame.
            if (pressed_ || released_) break;
            pressed_ = true;
        } else if (!s.down && held_) {
            if (released_) break;
            released_ = true;
        }
        held_ = s.down;
        position_ = s.position;
        pending_.pop_front();
    }
    delta_ = position_ - previous;
}

void Input::PressKey(char key) {
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    if (keysWaiting_.find(k) == std::string::npos) keysWaiting_.push_back(k);
}

bool Input::GetKeyDown(char key) const {
    return keysDown_.find(static_cast<char>(std::tolower(static_cast<unsigned char>(key)))) != std::string::npos;
}

void Input::Reset() { *this = Input(); }

}  // namespace engine
