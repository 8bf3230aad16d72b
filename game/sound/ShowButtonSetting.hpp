#pragma once
#include "platform/core/Component.hpp"

namespace engine {
class Animator;
}

namespace salon {

// Opens and closes the settings buttons through the group's animator.
class ShowButtonSetting final : public engine::Cloneable<ShowButtonSetting> {
public:
    // The animator's "state".
    static constexpr int kRest = 0;
    static constexpr int kOpen = 1;
    static constexpr int kClose = 2;

    engine::Ref<engine::Animator> ani;

    // The settings button's press: opens a closed group, closes an open one.
    void Setting();
    void Show();
    void Disable();
    void Default();

    bool Shown() const { return IsShow; }

    const engine::MethodTable& Methods() const override;

private:
    void SetState_(int value);

    bool IsShow = false;
};

}  // namespace salon
