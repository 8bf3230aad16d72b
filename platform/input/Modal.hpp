#pragma once
#include "platform/core/Component.hpp"

namespace engine {

// Marks its object as modal while it is active: the pause dialog, the grown-up check, a panel that
// dims the screen. While one is open it takes every press on the screen and only its own objects
// answer; the one opened last is on top.
class Modal final : public Cloneable<Modal> {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
