/*
 * Lays out the title screen's tappable pictures and wires each to whatever answers it. A tap
 * travels as a message name from the button to its receiver: the shared handler, the caller's
 * more-games object, or a scene door on an object of its own. The handler and the grown-ups' door
 * hold the same check, which therefore has to be made before that door is wired.
 */
#include "content/prefabs/TitleButtons.hpp"

#include <algorithm>

#include "content/prefabs/GrownUpCheck.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/flow/ButtonControl.hpp"
#include "game/flow/SceneDoor.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/sound/SoundNames.hpp"
#include "game/ui/RandomEffButton.hpp"
#include "game/ui/TapButton.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {

// The picture is scaled evenly until its longer side is `size`, which must be above zero because
// the press area divides by the scale. Art of 4 x 2 units at size 1.2 gets scale 0.3 and shows as
// 1.2 x 0.6.
engine::GameObject* MakeTapPicture(SceneBuilder& b, const std::string& name, engine::Vector3 at, const char* picture,
                                   float size, engine::GameObject* receiver, const char* message) {
    engine::GameObject* o = b.Object(name, nullptr, at);
    engine::SpriteRenderer* r = b.Picture(o, picture, kLayerUI, 10);
    // Without a sprite, or with one of no extent, the scale stays 1 and the press area still has
    // its full size.
    float scale = 1;
    if (r->sprite) {
        const engine::Vector2 drawn = r->sprite->size();
        if (const float side = std::max(drawn.x, drawn.y); side > 0) scale = size / side;
    }
    o->transform()->SetLocalScale({scale, scale, 1});
    auto* area = o->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    // The area is in local units, so dividing by the scale gives a square of `size` in the world,
    // even round a long, thin picture.
    area->size = {size / scale, size / scale};
    auto* tap = o->AddComponent<TapButton>();
    tap->receiver = receiver;
    tap->message = message;
    return o;
}

ButtonControl* MakeTitleButtons(SceneBuilder& b, engine::GameObject* moreGames) {
    engine::GameObject* handler = b.Object("ButtonControl");
    auto* control = handler->AddComponent<ButtonControl>();
    engine::GameObject* play = MakeTapPicture(b, "BtPlay", kTitlePlayAt, "ui/button_play_big", kTitlePlaySize, handler, "Play");
    // The one thing to press hops and swells now and then, so a child finds it without words.
    play->AddComponent<engine::AudioSource>();
    auto* lively = play->AddComponent<RandomEffButton>();
    if (b.resources) lively->audioJump = b.resources->Load<engine::AudioClip>(sounds::kDrop);
    MakeTapPicture(b, "BtMoreGame", kTitleMoreAt, "ui/button_more", kTitleMoreSize, moreGames ? moreGames : handler,
                   "MoreGame");
    // The photos she kept, in the opposite corner.
    engine::GameObject* album = b.Object("AlbumDoor");
    // No check is set on this door, unlike the grown-ups' one below.
    album->AddComponent<SceneDoor>()->next = std::string(kAlbumScene);
    MakeTapPicture(b, "BtAlbum", kTitleAlbumAt, "ui/button_album", kTitleMoreSize, album, "Open");
    control->gate_ = MakeGrownUpCheck(b);
    // The grown-ups' page: small, in a top corner, behind the same check.
    engine::GameObject* parents = b.Object("ParentsCornerDoor");
    auto* door = parents->AddComponent<SceneDoor>();
    door->next = std::string(kParentsCornerScene);
    door->gate_ = control->gate_;
    MakeTapPicture(b, "BtParents", kTitleParentsAt, "ui/button_parents", kTitleParentsSize, parents, "Open");
    return control;
}

}  // namespace salon::content
