#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class Collider2D;
}

namespace salon {

class ActiveToPlay;
class HairComponent;
class SoundEffect;

// The hair dryer: 6 s over the hair in total dries it, shows the tangles and wakes the comb.
class Maysaytoc final : public engine::Cloneable<Maysaytoc> {
public:
    static constexpr float kDrySeconds = 6.0f;
    // A hair piece's boxes: the dryer works only over these.
    static constexpr std::array<std::string_view, 5> kHairBoxTags = {"BoxL1_R1", "BoxR3", "BoxR2", "BoxL2", "BoxL3"};

    std::vector<engine::Ref<HairComponent>> Hair;
    engine::Ref<ActiveToPlay> NextItem;
    std::vector<engine::Ref<engine::GameObject>> Tocroi;
    engine::Ref<SoundEffect> SoundPlay;

    float time_() const { return time; }
    bool done_() const { return finished_; }

    void SetColorNormal();
    // Each box under the dryer counts on its own: over two boxes the hair dries twice as fast.
    void OnTriggerStay2D(engine::Collider2D& other) override;

    const engine::MethodTable& Methods() const override;

private:
    void FinishDrying_();

    float time = 0;
    bool finished_ = false;
};

}  // namespace salon
