#include "game/flow/Loading.hpp"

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
