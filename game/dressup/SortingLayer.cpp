/*
 * Does its work once, in Awake: it sets the renderer's order and layer if asked, then may schedule
 * the object's removal after `timeLife`. Messages can also start that countdown later or remove
 * the object at once.
 */
#include "game/dressup/SortingLayer.hpp"

#include "platform/core/World.hpp"
#include "platform/render/Renderer.hpp"

namespace salon {

const engine::MethodTable& SortingLayer::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<SortingLayer>({
        {"Kill", &SortingLayer::Kill},
        {"CallDestroy", &SortingLayer::CallDestroy},
    });
    return table;
}

void SortingLayer::Awake() {
    // An object without a renderer is left as it is and can still get a lifetime.
    if (IsSortLayer)
        if (auto* r = gameObject()->GetComponent<engine::Renderer>()) {
            r->sortingOrder = layer;
            r->sortingLayerName = layerName.empty() ? "Particle" : layerName;
        }
    if (IsDestroy) CallDestroy();
}

void SortingLayer::CallDestroy() { Invoke(&SortingLayer::Kill, timeLife); }

void SortingLayer::Kill() { world().Destroy(gameObject()); }

}  // namespace salon
