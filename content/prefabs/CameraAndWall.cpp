/*
 * Makes a camera object tagged "MainCamera" at depth -10 and a backdrop picture at depth 0 on the
 * background layer, both without a parent; only the camera is returned, for the caller to adjust.
 */
#include "content/prefabs/CameraAndWall.hpp"

#include <string>

#include "content/art/HairLayout.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/render/Camera.hpp"

namespace salon::content {

engine::GameObject* MakeCameraAndWall(SceneBuilder& b) {
    engine::GameObject* camera = b.Object("Main Camera", nullptr, {0, 0, -10});
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    b.Picture(b.Object("Backdrop", nullptr, {art::kBackdropCentre.x, art::kBackdropCentre.y, 0}),
              std::string(sprites::kBackdrop), kLayerBackground, 0);
    return camera;
}

}  // namespace salon::content
