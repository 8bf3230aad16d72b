#pragma once
#include <string>

#include "content/prefabs/HairPiece.hpp"
#include "game/hair/GetSpriteFromResource.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon::testing::game {

// Colour i has red = i / 100, its highlight green = i / 100: a tint tells which list and index it came from.
inline std::vector<engine::Color> Palette(bool highlight) {
    std::vector<engine::Color> p;
    for (int i = 0; i < 15; ++i)
        p.push_back(highlight ? engine::Color{0, i / 100.0f, 0, 1} : engine::Color{i / 100.0f, 0, 0, 1});
    return p;
}

// A straight piece of length 4 and colour 2 from the scenes' own prefab, with a half-unit
// square as the box of every length.
inline HairComponent* MakePiece(engine::World& w, const std::string& name, int slot, const std::string& tag,
                                engine::Vector2 at = {0, 0}, bool withBackHair = false) {
    salon::content::SceneBuilder b(w);
    salon::content::HairPieceConfig config;
    config.name = name;
    config.slot = slot;
    config.tag = tag;
    config.at = {at.x, at.y, 0};
    config.colours = Palette(false);
    config.highlights = Palette(true);
    config.colour = 2;
    for (auto& area : config.areas) area = salon::content::RectOutline(0, 0, 0.5f, 0.5f);
    HairComponent* piece = salon::content::MakeHairPiece(b, config);
    if (withBackHair) salon::content::AddBackHair(b, piece, nullptr, {}, "Default", 0);
    return piece;
}

inline engine::GameObject* ActiveBox(HairComponent* piece) {
    engine::Transform* boxes = piece->transform()->GetChild(0);
    engine::GameObject* active = nullptr;
    for (int i = 0; i < 4; ++i)
        if (boxes->GetChild(i)->gameObject()->activeSelf()) {
            if (active) return nullptr;  // more than one is a fault too
            active = boxes->GetChild(i)->gameObject();
        }
    return active;
}

inline std::string SpriteName(HairComponent* piece) {
    auto* r = piece->gameObject()->GetComponent<engine::SpriteRenderer>();
    return r->sprite ? r->sprite->name : std::string();
}

// The picture path of a straight piece: the scheme the art and the game share.
inline std::string Straight(int slot, int length) { return HairSpritePath(3, slot, length); }

}  // namespace salon::testing::game
