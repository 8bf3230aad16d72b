#pragma once
#include <vector>

#include "game/level/TargetLook.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace engine {
class Collider2D;
}

namespace salon {

// The card in a corner showing the look the level asks for. A press zooms it up to the middle of
// the screen (tray hidden, items untouchable); the next press sends it back. Its static flag tells
// the rest of the game the target look is open; the tray's icons refuse to bring out tools
// meanwhile. The flag lives for the whole process.
class Target final : public engine::Cloneable<Target> {
public:
    static inline bool IsShow = false;

    static constexpr const char* kItemTag = "Item";
    static constexpr float kTurnSeconds = 1.0f;
    static inline const engine::Vector3 kShownAt{0, -0.24f, 0};
    static inline const engine::Vector3 kShownScale{0.7f, 0.7f, 1};
    static inline const engine::Vector3 kCornerAt{-1.7f, -1.81f, 0};
    static inline const engine::Vector3 kCornerScale{0.25f, 0.25f, 1};

    // The tool tray; optional.
    engine::Ref<engine::GameObject> Canvas;
    // What the card shows, from the level's file.
    TargetLook Look;

    void OnMouseDown() override;

private:
    void ZoomOut_();
    void ZoomIn_();
    void SetItemsTouchable_(bool on);
    void Turn_(engine::Vector3 at, engine::Vector3 scale);
    void SetOwnCollider_(bool on);

    // Whether the tray was out when the card zoomed up: it comes back only then, so a card opened
    // before the tray's turn (during the washing) does not bring it out early.
    bool trayWasShown_ = false;
    // The items' colliders the zoom switched off, to switch on again on the way back.
    std::vector<engine::Ref<engine::Collider2D>> switchedOff_;
};

}  // namespace salon
