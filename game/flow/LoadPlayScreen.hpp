#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace salon {

// A level button: opens `NameLevel` behind the loading screen at once.
class LoadPlayScreen final : public engine::Cloneable<LoadPlayScreen> {
public:
    std::string NameLevel;

    void Load();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
