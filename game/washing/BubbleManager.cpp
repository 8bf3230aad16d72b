/*
 * Fades the sprites of an object's direct children in or out by one fixed alpha step per call.
 * Show and Clean each make two passes, one to step the sprites and one to test whether all have
 * arrived. A child without a sprite renderer is skipped and does not hold up the result.
 */
#include "game/washing/BubbleManager.hpp"

#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {
namespace {
template <class F>
void ForEachSprite(engine::Transform* parent, bool& missing, F&& fn) {
    for (engine::Transform* child : parent->children()) {
        if (auto* r = child->gameObject()->GetComponent<engine::SpriteRenderer>()) fn(*r);
        else missing = true;
    }
}
}  // namespace

void BubbleManager::WarnNoSprite_() {
    // exchange sets the flag and returns its old value, so only the first call logs.
    if (std::exchange(warnedNoSprite_, true)) return;
    engine::Log::Warning("bubble group '" + gameObject()->name + "': a child has no sprite renderer; it is left out");
}

bool BubbleManager::Show() {
    bool missing = false;
    // Not clamped: alpha may pass 1, and the test below is for at least 1.
    ForEachSprite(transform(), missing, [](engine::SpriteRenderer& r) { r.color.a += kShowStep; });
    bool all = true;
    ForEachSprite(transform(), missing, [&](engine::SpriteRenderer& r) { all = all && r.color.a >= 1.0f; });
    if (missing) WarnNoSprite_();
    return all;
}

bool BubbleManager::Clean() {
    bool missing = false;
    ForEachSprite(transform(), missing, [](engine::SpriteRenderer& r) {
        r.color.a -= kCleanStep;
        // From alpha 1 this is reached after about 117 calls, as 0.7 / 0.006 is 116.7.
        if (r.color.a <= kGoneAlpha) r.color = engine::Color::Clear();
    });
    bool all = true;
    ForEachSprite(transform(), missing, [&](engine::SpriteRenderer& r) { all = all && r.color.a <= kGoneAlpha; });
    if (missing) WarnNoSprite_();
    return all;
}

}  // namespace salon
