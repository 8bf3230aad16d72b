#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace salon {

// A level button's press: opens the scene `NameLevel`. The loading relay is not in the game
// yet, so the level opens directly; a scene that is not registered is reported and nothing loads.
class LoadPlayScreen final : public engine::Cloneable<LoadPlayScreen> {
public:
    std::string NameLevel;

    void Load();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
