/*
 * Passes `NameLevel` to Loading::GoThrough when "Load" is sent; the loading scene later moves on
 * to it.
 */
#include "game/flow/LoadPlayScreen.hpp"

#include "game/flow/Loading.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& LoadPlayScreen::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<LoadPlayScreen>({{"Load", &LoadPlayScreen::Load}});
    return table;
}

void LoadPlayScreen::Load() { Loading::GoThrough(world(), NameLevel); }

}  // namespace salon
