#pragma once
#include <memory>
#include <string>

#include "platform/render/Sprite.hpp"

namespace engine {
class Resources;
}

namespace salon::content {

// A picture at half its drawn size, for things shown much smaller than their art (the level
// doors' portraits). Made once a run from the asset tree and kept, so the list does not read every
// customer's full-size hair again each time it opens, and draws from small textures. Nothing for
// a missing picture or without an asset tree.
std::shared_ptr<const engine::Sprite> HalfSizePicture(engine::Resources* resources, const std::string& path);

// The copy itself, the same size in the world: each pixel the mean of the four it covers, weighted
// by their alpha so that edges keep their colour; the pivot stays on the same point.
std::shared_ptr<engine::Sprite> HalfSizeCopy(const engine::Sprite& sprite);

}  // namespace salon::content
