#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"

namespace salon {

// One level button. The scene builds it in its closed look (tinted, padlocked, its collider off);
// when the level is open this puts on the open look and lets it be pressed, and the first time an
// open button appears it brings out its hint. Open or not, the first child shows the stars.
class CheckActive final : public engine::Cloneable<CheckActive> {
public:
    std::string level;
    bool IsActiveEffJump = false;
    bool IsActiveAnimator = false;
    bool IsShowHelpFirst = false;
    engine::Ref<engine::GameObject> Help;
    std::shared_ptr<const engine::Sprite> imgActive;
    std::array<std::shared_ptr<const engine::Sprite>, 4> imgStars;

    void Awake() override;

    bool open_() const { return open; }

private:
    void ShowHelpOnce_();
    void ShowStars_();

    bool open = false;
};

}  // namespace salon
