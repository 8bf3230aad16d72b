/*
 * Puts the process-wide fields back by plain assignment, and the sorting layers from a copy of
 * their names held in a function-local static. The first StartLayers call takes that copy, so a
 * StaticsReset has to be built before a test defines other layers.
 */
#include "tests/support/GameStatics.hpp"

#include "game/level/Target.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/SaveUltil.hpp"
#include "game/select/SelectControl.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/render/SortingLayers.hpp"

namespace salon::testing {
namespace {
bool g_installed = false;

// The engine's own list as the program starts, taken before any test can define another.
const std::vector<std::string>& StartLayers() {
    static const std::vector<std::string> layers = engine::SortingLayers::Names();
    return layers;
}
}  // namespace

void ResetGameStatics() {
    Target::IsShow = false;
    DrapItem::IsEnableDrag = true;
    SaveUltil::LastSelectedScene = kFirstLevel;
    SaveUltil::ShowWhenBackMenusValue = false;
    SaveUltil::ShowWhenBackMenusValue_MoveTo = false;
    SelectControl::IntroPlayed_ = false;
    engine::SortingLayers::Define(StartLayers());
}

StaticsReset::StaticsReset() {
    // Called only to take the copy now.
    StartLayers();
    g_installed = true;
}

bool StaticsReset::installed() { return g_installed; }

}  // namespace salon::testing
