#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Sprite.hpp"

namespace salon::content {

// One copy of a neutral grey picture per colour, each multiplied by its colour, for behaviours that
// show a colour by swapping sprites (the dye bottle's window, the colour icon). Made at load time
// from one drawn picture, so fifteen colours cost no asset space. A missing picture gives no copies.
std::vector<std::shared_ptr<const engine::Sprite>> TintedCopies(const std::shared_ptr<const engine::Sprite>& grey,
                                                                std::span<const engine::Color> colours);

}  // namespace salon::content
