/*
 * Makes one visible copy of a randomly chosen template at a given place. Each failed check logs a
 * warning and returns null, so callers must test the result.
 */
#include "game/level/EffDoneAction.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

engine::GameObject* EffDoneAction::CreatEff(engine::Transform* TransformEff) {
    const std::string who = "done effect '" + gameObject()->name + "'";
    if (!TransformEff) {
        engine::Log::Warning(who + ": no place given; no effect made");
        return nullptr;
    }
    if (effs.empty()) {
        engine::Log::Warning(who + ": no effect templates; no effect made");
        return nullptr;
    }
    engine::World& w = world();
    // The upper bound has to be exclusive: with three templates the pick must be 0, 1 or 2 to
    // index the list.
    const int pick = w.RandomRange(0, static_cast<int>(effs.size()));
    engine::GameObject* original = effs[static_cast<size_t>(pick)].Get();
    // An empty entry is not drawn again; this call makes nothing, even if other templates remain.
    if (!original) {
        engine::Log::Warning(who + ": effect template " + std::to_string(pick) + " is gone; no effect made");
        return nullptr;
    }
    engine::GameObject* copy = w.Instantiate(*original, TransformEff->position(), 0.0f);
    // Templates wait hidden in the scene; the copy is meant to be seen.
    copy->SetActive(true);
    return copy;
}

}  // namespace salon
