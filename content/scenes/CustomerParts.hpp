#pragma once
#include <array>

#include "content/scenes/SalonScene.hpp"
#include "content/scenes/SceneBuilder.hpp"

namespace salon {
class HairComponent;
class KeoCutEffControl;
}  // namespace salon

namespace salon::content {

// The customer in her chair; every layer shares the head centre as its pivot.
engine::GameObject* BuildCustomer(SceneBuilder& b, const CustomerLook& look);

// The six hair pieces L1, L2, L3, R1, R2, R3 on the head, with their length boxes and the back hair
// of the long outer locks (hung on the customer, behind the head).
std::array<HairComponent*, 6> BuildHair(SceneBuilder& b, const CustomerLook& look, engine::GameObject* customer,
                                        KeoCutEffControl* cutEffect);

}  // namespace salon::content
