/*
 * Each call to Apply walks the content of every working scroll view, sets the clip on its
 * renderers and lists the objects visited. Comparing that list with the one from the previous call
 * shows which objects have left, and their clips are removed. It must run again whenever views or
 * objects move, since the bounds are stored as plain values.
 */
#include "platform/ui/ScrollMasks.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace engine {
namespace {

void SetClip(GameObject& go, std::optional<Vector2> min, std::optional<Vector2> max) {
    for (auto& c : go.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get())) {
            r->clipMin = min;
            r->clipMax = max;
        }
}

void ClipTree(GameObject& go, Vector2 min, Vector2 max, std::vector<Ref<GameObject>>& out) {
    SetClip(go, min, max);
    out.emplace_back(&go);
    for (Transform* child : go.transform()->children()) ClipTree(*child->gameObject(), min, max, out);
}

}  // namespace

void ScrollMasks::Apply(World& world) {
    std::vector<Ref<GameObject>> now;
    for (ScrollRect* scroll : world.FindObjectsOfType<ScrollRect>()) {
        Vector2 min, max;
        Transform* content = scroll->content.Get();
        if (!scroll->isActiveAndEnabled() || !content || !scroll->ViewportBounds(min, max)) continue;
        ClipTree(*content->gameObject(), min, max, now);
    }
    for (Ref<GameObject>& was : clipped_) {
        GameObject* go = was.Get();
        // Objects whose view was disabled or lost its content are missing from the new list too,
        // so they are unclipped as well.
        if (go && std::find(now.begin(), now.end(), go) == now.end()) SetClip(*go, std::nullopt, std::nullopt);
    }
    clipped_ = std::move(now);
}

}  // namespace engine
