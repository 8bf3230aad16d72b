#include "game/character/RandomeSpineAnim.hpp"

#include <string>

#include "platform/anim/SkeletonAnimation.hpp"
#include "platform/core/World.hpp"

namespace salon {

void RandomeSpineAnim::Start() { StartCoroutine(Change_()); }

engine::Coroutine RandomeSpineAnim::Change_() {
    while (isLoopRandome) {
        co_await engine::WaitForSeconds(kChangeSeconds);
        const std::string name = std::to_string(world().RandomRange(1, 4));
        // A figure that was never started stays still: nothing says how it should loop.
        if (auto* figure = animation.Get(); figure && !figure->AnimationName().empty())
            figure->SetAnimation(name, figure->loop());
    }
}

}  // namespace salon
