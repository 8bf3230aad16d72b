#pragma once
#include "platform/core/Component.hpp"

namespace engine {
class SkeletonAnimation;
}

namespace salon {

// Keeps a jointed figure lively: every 2 s it switches to one of its animations "1", "2", "3"
// at random, as long as `isLoopRandome` holds.
class RandomeSpineAnim final : public engine::Cloneable<RandomeSpineAnim> {
public:
    static constexpr double kChangeSeconds = 2.0;

    engine::Ref<engine::SkeletonAnimation> animation;
    bool isLoopRandome = true;

    void Start() override;

private:
    engine::Coroutine Change_();
};

}  // namespace salon
