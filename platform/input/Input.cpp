#include "platform/input/Input.hpp"

namespace engine {

void Input::BeginFrame(const PointerSample& sample, bool backPressed) {
    BeginFrame(std::span<const PointerSample>(&sample, 1), backPressed);
}

void Input::BeginFrame(std::span<const PointerSample> samples, bool backPressed) {
    pending_.insert(pending_.end(), samples.begin(), samples.end());
    const Vector2 previous = position_;
    pressed_ = released_ = false;
    back_ = backPressed;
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

void Input::Reset() { *this = Input(); }

}  // namespace engine
