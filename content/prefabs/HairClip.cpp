#include "content/prefabs/HairClip.hpp"

#include "game/tools/BoxHelper.hpp"
#include "game/tools/DrapToShowAction.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

// Head space: above the right ear, over the side lock, where the worn picture sits.
constexpr engine::Vector3 kClipSpot{0.98f, 0.66f, 0};
constexpr engine::Vector2 kClipArea{1.0f, 1.0f};
// Behind the hair, so presses on the hair still reach the hair.
constexpr float kBehindHair = 1;

}  // namespace

HairClip MakeHairClip(SceneBuilder& b, const HairClipConfig& config) {
    HairClip clip;
    if (!config.head) engine::Log::Warning("hair clip: no head to clip it to; it is placed at the world origin");

    clip.tool = MakeSalonTool(b, {
        .name = "Kep",
        .parent = config.parent,
        .rest = config.rest,
        .sprite = "items/hairclip",
        .area = {1.4f, 1.1f},
        .layer = config.layer,
        .order = config.order,
        // The scissors icon already has the child's eye; a second tapping hand would compete with it.
        .hint = false,
    });

    clip.worn = b.Object("KepWorn", config.head);
    b.Picture(clip.worn, "items/hairclip_worn", config.layer, config.wornOrder);
    clip.worn->SetActive(false);

    clip.target = b.Object("KepTarget", config.head, {kClipSpot.x, kClipSpot.y, kBehindHair});
    auto* area = clip.target->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    area->size = kClipArea;
    // Off while the prop is away, so the scissors never meet a stray box over the hair.
    clip.target->SetActive(false);
    clip.tool.object->AddComponent<BoxHelper>()->box = clip.target;

    clip.show = clip.tool.object->AddComponent<DrapToShowAction>();
    clip.show->Target = area;
    clip.show->MyAction = clip.worn;
    return clip;
}

}  // namespace salon::content
