#pragma once
#include <memory>

#include "platform/core/Component.hpp"

namespace engine {
struct Sprite;
class SpriteRenderer;
}  // namespace engine

namespace salon {

// The sound switch: mutes or unmutes the whole game, stores the choice in "IsSound" and shows
// it on the button.
class SoundSetting final : public engine::Cloneable<SoundSetting> {
public:
    std::shared_ptr<const engine::Sprite> sprite_music;
    std::shared_ptr<const engine::Sprite> sprite_nomusic;

    // The button's press.
    void Setting();

    void Start() override;

    const engine::MethodTable& Methods() const override;

private:
    void Show_(const std::shared_ptr<const engine::Sprite>& sprite);

    engine::Ref<engine::SpriteRenderer> render;
};

}  // namespace salon
