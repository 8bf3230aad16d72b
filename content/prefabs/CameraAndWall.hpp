#pragma once
#include "content/scenes/SceneBuilder.hpp"

namespace salon::content {

// Every screen's "Main Camera" and the salon wall behind everything; returns the camera.
engine::GameObject* MakeCameraAndWall(SceneBuilder& b);

}  // namespace salon::content
