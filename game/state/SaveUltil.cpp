/*
 * Gives the process-wide return state its starting values: first level selected, both flags down.
 */
#include "game/state/SaveUltil.hpp"

#include "game/state/PrefKeys.hpp"

namespace salon {

std::string SaveUltil::LastSelectedScene{kFirstLevel};
bool SaveUltil::ShowWhenBackMenusValue = false;
bool SaveUltil::ShowWhenBackMenusValue_MoveTo = false;

}  // namespace salon
