/*
 * Builds the photo album screen as one tree of objects under a canvas that also carries the
 * PhotoAlbum component. The builder makes each part, then hands the album pointers to what it
 * drives: the photo picture, the empty sign, the browsing group, the arrows and the grown-up
 * check. Button presses run back into the album's own methods, so the album has to exist before
 * any button is wired to it.
 */
#include "content/scenes/AlbumScene.hpp"

#include <tuple>

#include "content/prefabs/ButtonCalls.hpp"
#include "content/prefabs/CameraAndWall.hpp"
#include "content/prefabs/GrownUpCheck.hpp"
#include "content/prefabs/PauseDialog.hpp"
#include "content/prefabs/PictureButton.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/album/PhotoAlbum.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kFrameAt{0, 0.6f, 0};
constexpr float kButton = 1.2f;

engine::Button* MakeButton(SceneBuilder& b, const char* name, engine::Transform* parent, Vector3 at, const char* sprite,
                           float eulerZ = 0) {
    engine::Button* button = MakePictureButton(b, name, parent, at, sprite, kButton, kLayerUI, 20);
    // Turns about z, counter-clockwise for positive angles: a picture pointing down points left at
    // -90 and right at 90.
    button->transform()->SetLocalEulerZ(eulerZ);
    return button;
}

}  // namespace

void BuildAlbumScene(engine::World& world, const std::filesystem::path& folder) {
    SceneBuilder b(world);
    GameObject* camera = MakeCameraAndWall(b);

    GameObject* canvas = b.Object("Album");
    canvas->AddComponent<engine::Canvas>();
    // The whole screen takes the swipe.
    canvas->AddComponent<engine::UIRect>()->size = {art::kScreenWidth, art::kScreenHeight};
    canvas->AddComponent<engine::Graphic>();
    auto* album = canvas->AddComponent<PhotoAlbum>();
    album->folder = folder;

    GameObject* frame = b.Object("Frame", canvas->transform(), kFrameAt);
    b.Picture(frame, "ui/photo_frame", kLayerUI, 2);
    // Order 3 puts the photo over the frame's 2; the empty sign at 4 lies over both, at the same
    // spot.
    album->photo = b.Picture(b.Object("Photo", frame->transform()), "", kLayerUI, 3);
    GameObject* empty = b.Object("Empty", canvas->transform(), kFrameAt);
    b.Picture(empty, "ui/album_empty", kLayerUI, 4);
    album->empty = empty;

    // Arrows and bin share this parent, so they can be hidden together; the home button hangs on
    // the canvas and stays.
    GameObject* browsing = b.Object("Browse", canvas->transform());
    album->browsing = browsing;
    // The arrows point the way the photos go: 0 points down. With one photo they lead nowhere and
    // the album hides them.
    for (const auto& [name, x, turn, method] :
         {std::tuple{"BtPrevious", -3.0f, -90.0f, &PhotoAlbum::Previous}, std::tuple{"BtNext", 3.0f, 90.0f, &PhotoAlbum::Next}}) {
        engine::Button* arrow = MakeButton(b, name, browsing->transform(), {x, kFrameAt.y, 0}, "ui/hint_arrow", turn);
        PressCalls(arrow, album, method);
        album->arrows.emplace_back(arrow->gameObject());
    }
    PressCalls(MakeButton(b, "BtDelete", browsing->transform(), {2.6f, -4.5f, 0}, "ui/button_trash"), album,
               &PhotoAlbum::AskDelete);

    // Captures the world, not the builder: the builder is a local gone by the time of a press,
    // while the world must outlive the button.
    MakeButton(b, "BtHome", canvas->transform(), {-2.6f, -4.5f, 0}, "ui/button_levels")->onClick = [&world] {
        world.scenes().Load(std::string(kHomeScene));
    };

    album->gate = MakeGrownUpCheck(b, GrownUpCheckConfig{});
    // The back key works here as everywhere else.
    MakePauseDialog(b, camera);
}

}  // namespace salon::content
