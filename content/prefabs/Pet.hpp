#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace engine {
class SkeletonAnimation;
}

namespace salon::content {

struct PetConfig {
    engine::Vector3 at{};  // where its feet rest
    const char* layer = kLayerBackground;
    int order = 5;
    bool facesLeft = false;
};

// The salon's little bird: body, head and wing bones, and three animations ("1" looks about,
// "2" flaps, "3" hops) that RandomeSpineAnim picks among.
engine::SkeletonAnimation* MakePet(SceneBuilder& b, const PetConfig& config);

}  // namespace salon::content
