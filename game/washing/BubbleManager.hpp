#pragma once
#include "platform/core/Component.hpp"

namespace salon {

// A group of fading pictures (foam, dirt, conditioner): its direct children, one sprite each.
// Each call is one fixed step per rub, not scaled by time, so rubbing faster lathers faster.
class BubbleManager final : public engine::Cloneable<BubbleManager> {
public:
    static constexpr float kShowStep = 0.007f;
    static constexpr float kCleanStep = 0.006f;
    // At or below this a picture counts as gone and snaps to transparent black.
    static constexpr float kGoneAlpha = 0.3f;

    // One step in; true when every child is fully opaque (also with no children).
    bool Show();
    // One step out; true when every child is gone (also with no children).
    bool Clean();

private:
    void WarnNoSprite_();

    bool warnedNoSprite_ = false;
};

}  // namespace salon
