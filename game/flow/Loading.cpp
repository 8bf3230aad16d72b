/*
 * Carries the player through the loading scene to a target kept in a static, so the name outlives
 * the scene change. GoThrough stores the target before loading this scene, Start hands it to a
 * PrepareScene on the same object, and PrepareNext schedules Next, which loads it.
 */
#include "game/flow/Loading.hpp"

#include "game/flow/PrepareScene.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& Loading::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Loading>({
        {"PrepareNext", &Loading::PrepareNext},
        {"Next", &Loading::Next},
    });
    return table;
}

std::string Loading::Target() const { return LevelLoad ? *LevelLoad : std::string(kFallbackScene); }

void Loading::Start() {
    if (auto* prepare = gameObject()->GetComponent<PrepareScene>()) prepare->Begin(Target());
}

// With no PrepareScene on the object there is nothing to wait for, so the relay counts as ready at
// once.
bool Loading::ready() const {
    const auto* prepare = gameObject()->GetComponent<PrepareScene>();
    return !prepare || prepare->ready();
}

void Loading::PrepareNext() { Invoke(&Loading::Next, kNextDelay); }

void Loading::Next() {
    engine::World& w = world();
    if (!LevelLoad) {
        engine::Log::Warning(std::string("loading: no scene was named to go on to; going to '") + kFallbackScene + "'");
        w.scenes().Load(kFallbackScene);
        return;
    }
    w.scenes().Load(*LevelLoad);
}

void Loading::GoThrough(engine::World& world, const std::string& target) {
    LevelLoad = target;
    world.scenes().Load(kSceneName);
}

}  // namespace salon
