/*
 * Clears the shared Target::IsShow flag, then passes the level-list scene to Loading::GoThrough;
 * the method table lets BackToSelect be called by name.
 */
#include "game/flow/btback.hpp"

#include "game/flow/ButtonControl.hpp"
#include "game/flow/Loading.hpp"
#include "game/level/Target.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& btback::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<btback>({{"BackToSelect", &btback::BackToSelect}});
    return table;
}

void btback::BackToSelect() {
    Target::IsShow = false;
    Loading::GoThrough(world(), ButtonControl::kSelectLevelScene);
}

}  // namespace salon
