#pragma once
#include <string>

#include "game/hair/GetSpriteFromResource.hpp"
#include "game/hair/HairComponent.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon::testing {

// Colour i has red = i / 100, its highlight green = i / 100: a tint tells which list and index it came from.
inline std::vector<engine::Color> Palette(bool highlight) {
    std::vector<engine::Color> p;
    for (int i = 0; i < 15; ++i)
        p.push_back(highlight ? engine::Color{0, i / 100.0f, 0, 1} : engine::Color{i / 100.0f, 0, 0, 1});
    return p;
}

// A hair piece as the scenes build it: renderer, piece, loader, four length boxes under child 0.
inline HairComponent* MakePiece(engine::World& w, const std::string& name, int slot, const std::string& tag,
                                engine::Vector2 at = {0, 0}, bool withBackHair = false) {
    engine::GameObject* go = w.CreateGameObject(name);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    go->AddComponent<engine::SpriteRenderer>();
    auto* piece = go->AddComponent<HairComponent>();
    go->AddComponent<GetSpriteFromResource>();
    engine::GameObject* boxes = w.CreateGameObject("Boxes", go->transform());
    for (const char* boxName : {"Box_D", "Box_V", "Box_N", "Box_SN"}) {
        engine::GameObject* box = w.CreateGameObject(boxName, boxes->transform());
        box->tag = tag;
        box->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    }
    piece->Color = Palette(false);
    piece->ColorSelect = Palette(true);
    piece->DefaultPosition = slot;
    piece->DefaultType = 3;
    piece->DefaultSize = 4;
    piece->ColorValue = 2;
    if (withBackHair) {
        engine::GameObject* back = w.CreateGameObject(name + "Back");
        back->AddComponent<engine::SpriteRenderer>();
        piece->BackHair = back;
    }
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

}  // namespace salon::testing
