#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

// Loads a hair piece's picture by style, slot and length, and switches on the selection box of that length.
class GetSpriteFromResource final : public engine::Cloneable<GetSpriteFromResource> {
public:
    void Awake() override;
    void ChangeSprite(int Type, int Postion, int Size);

    // The folder and sprite name built last.
    const std::string& builtFolder() const { return rootDirectPath; }
    const std::string& builtName() const { return name; }

private:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::GameObject> gBox_D, gBox_V, gBox_N, gBox_SN;
    std::string rootDirectPath;
    std::string name;
};

}  // namespace salon
