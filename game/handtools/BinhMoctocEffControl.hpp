#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Drops the spray's mist at one of three places when its animation asks; the mist removes itself.
class BinhMoctocEffControl final : public engine::Cloneable<BinhMoctocEffControl> {
public:
    engine::Ref<engine::GameObject> Eff1, Eff2, Eff3;
    std::shared_ptr<const engine::AudioClip> audioeff;

    const engine::MethodTable& Methods() const override;

    void ShowEffR(int pos);
    void PlayAudioEff();

    engine::GameObject* lastEffect() const { return gclone.Get(); }

private:
    engine::Ref<engine::GameObject> gclone;
};

}  // namespace salon
