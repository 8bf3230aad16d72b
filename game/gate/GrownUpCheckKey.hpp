#pragma once
#include "game/gate/GrownUpCheck.hpp"
#include "game/ui/HeldSquash.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace salon {

// One key of the grown-up check: a digit (slot 0 to 9), the take-back key (GrownUpCheck::kClear)
// or the close button (GrownUpCheck::kClose).
// A tap (press, then release over it) reports its slot; a finger that slides off reports nothing.
// Squashes while held without any tween, so it answers also while the game is paused.
class GrownUpCheckKey final : public engine::Cloneable<GrownUpCheckKey> {
public:
    static constexpr float kHeldScale = 0.9f;

    engine::Ref<GrownUpCheck> check;
    int slot = GrownUpCheck::kClose;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;

private:
    HeldSquash squash_;
};

}  // namespace salon
