/*
 * On waking, the component logs a warning if its object lacks a UIRect, and changes nothing else.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UIRect.hpp"

namespace engine {

void Graphic::Awake() {
    if (!gameObject()->GetComponent<UIRect>())
        Log::Warning("Graphic on '" + gameObject()->name + "' has no UIRect; the pointer cannot hit it");
}

}  // namespace engine
