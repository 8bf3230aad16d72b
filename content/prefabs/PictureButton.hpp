#pragma once
#include <string>

#include "content/scenes/SceneBuilder.hpp"

namespace engine {
class Button;
}

namespace salon::content {

// A UI button that is one picture: `size` square of press area around it, on `layer` at `order`.
engine::Button* MakePictureButton(SceneBuilder& b, const std::string& name, engine::Transform* parent, engine::Vector3 at,
                                  const std::string& sprite, float size, const char* layer, int order);

}  // namespace salon::content
