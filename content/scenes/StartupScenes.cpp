#include "content/scenes/StartupScenes.hpp"

#include "content/prefabs/MusicObject.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/shell/SceneRelay.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"

namespace salon::content {
namespace {

void MakeCameraAndWall(SceneBuilder& b) {
    engine::GameObject* camera = b.Object("Main Camera", nullptr, {0, 0, -10});
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    b.Picture(b.Object("Backdrop", nullptr, {art::kBackdropCentre.x, art::kBackdropCentre.y, 0}),
              std::string(sprites::kBackdrop), kLayerBackground, 0);
}

}  // namespace

void BuildHomeLoadingScene(engine::World& world) {
    SceneBuilder b(world);
    MakeCameraAndWall(b);
    MakeMusicObject(b);
}

void BuildHomeScene(engine::World& world, const std::string& firstLevel) {
    SceneBuilder b(world);
    MakeCameraAndWall(b);
    b.Object("Home")->AddComponent<SceneRelay>()->next = firstLevel;
}

void BuildSelectLevelScene(engine::World& world, const std::string& firstLevel) {
    SceneBuilder b(world);
    MakeCameraAndWall(b);
    b.Object("SelectLevel")->AddComponent<SceneRelay>()->next = firstLevel;
}

}  // namespace salon::content
