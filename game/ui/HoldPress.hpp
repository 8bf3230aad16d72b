#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

// A button that answers only a deliberate hold, for a way out that a chance tap must not take: the
// finger stays on it for `seconds` while the ring around it fills, piece by piece, and then
// `message` goes to `receiver`, once per press. Lifted early or slid off, nothing is sent and the
// ring drains. Ignored while the game is paused.
class HoldPress final : public engine::Cloneable<HoldPress> {
public:
    static constexpr float kSeconds = 1.0f;
    // A let-go ring empties faster than it fills.
    static constexpr float kDrainSeconds = 0.25f;

    engine::Ref<engine::GameObject> receiver;
    std::string message;
    float seconds = kSeconds;
    // The ring's pieces in filling order, and the faint track they fill (shown while filling).
    std::vector<engine::Ref<engine::SpriteRenderer>> ring;
    engine::Ref<engine::SpriteRenderer> track;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void Update() override;
    void OnDisable() override;

    // 0 at rest, 1 when the hold is complete.
    float filled() const { return filled_; }

private:
    void Draw_();

    bool held_ = false;
    bool sent_ = false;
    float filled_ = 0;
};

}  // namespace salon
