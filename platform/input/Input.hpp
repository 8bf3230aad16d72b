#pragma once
#include <deque>
#include <span>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/input/PointerSample.hpp"

namespace engine {

// The pointer and back key as the game reads them during one frame.
// Only button 0 (the primary pointer: mouse or first finger) exists.
//
// Samples arrive in order. A frame reports at most one press and one release, and a press
// before a release: a tap that starts and ends between two frames shows as down and up in the
// same frame. Any further change waits, in order, for the next frame, so none is lost.
class Input {
public:
    void BeginFrame(const PointerSample& sample, bool backPressed);
    void BeginFrame(std::span<const PointerSample> samples, bool backPressed);

    bool GetMouseButtonDown(int button) const { return button == 0 && pressed_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && released_; }
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    Vector2 mousePosition() const { return position_; }
    // Movement since the previous frame, in screen pixels.
    Vector2 mouseDelta() const { return delta_; }
    bool GetKeyDownBack() const { return back_; }
    // Letter and digit keys of a keyboard, for development shortcuts (a phone has none). A key
    // pressed between frames reads down, once, in the next frame; letters ignore case.
    void PressKey(char key);
    bool GetKeyDown(char key) const;

    // Samples waiting for a later frame.
    size_t PendingCount() const { return pending_.size(); }
    // Forgets everything: pointer up at the origin, nothing pending.
    void Reset();

private:
    std::deque<PointerSample> pending_;
    Vector2 position_;
    Vector2 delta_;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool back_ = false;
    std::string keysWaiting_;
    std::string keysDown_;
};

}  // namespace engine
