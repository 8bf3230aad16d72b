/*
 * Starts a tool's delayed slide home as a coroutine on the caller, or logs a warning when nothing
 * can move the tool.
 */
#include "game/washing/ToolReturn.hpp"

#include "game/tween/TweenManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace salon {

bool SlideHomeLater(engine::Behaviour& caller, engine::GameObject* tool) {
    auto* mover = tool ? tool->GetComponent<TweenManager>() : nullptr;
    if (!mover) {
        // tool may be null here; the caller's object then gives the name.
        engine::Log::Warning("tool '" + (tool ? tool->name : caller.gameObject()->name) +
                             "': no TweenManager; it stays at rest instead of sliding away");
        return false;
    }
    caller.StartCoroutine(mover->MoveBackPositionDefault_Delay(false, 1.0f));
    return true;
}

}  // namespace salon
