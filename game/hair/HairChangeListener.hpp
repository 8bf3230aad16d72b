#pragma once
#include "platform/core/Component.hpp"

namespace salon {

class HairComponent;

// What a hair operation changed about a piece's look.
enum class HairChange { Cut, Grow, Style, Colour };

// Hears every change of a hair piece's look (cut, grow, restyle, dye). A scene has one, set on
// each of its pieces; an operation that leaves the look as it was tells nobody.
class HairChangeListener : public engine::Behaviour {
public:
    virtual void HairChanged(HairComponent& piece, HairChange change) = 0;
};

}  // namespace salon
