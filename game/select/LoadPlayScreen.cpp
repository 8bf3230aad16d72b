/*
 * Opens the scene named by NameLevel when Load is called, after asking the world whether it has
 * that scene; an unknown name is logged and the current screen stays.
 */
#include "game/select/LoadPlayScreen.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& LoadPlayScreen::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<LoadPlayScreen>({{"Load", &LoadPlayScreen::Load}});
    return table;
}

void LoadPlayScreen::Load() {
    engine::World& w = world();
    if (w.HasScene(NameLevel)) w.LoadScene(NameLevel);
    else engine::Log::Error("LoadPlayScreen on '" + gameObject()->name + "': no scene '" + NameLevel + "' to open");
}

}  // namespace salon
