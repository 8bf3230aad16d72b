#include "content/prefabs/HairPiece.hpp"

#include "game/hair/GetSpriteFromResource.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/physics/PolygonCollider2D.hpp"

namespace salon::content {

using engine::GameObject;

std::vector<engine::Vector2> RectOutline(float cx, float cy, float w, float h) {
    const float l = cx - w / 2, r = cx + w / 2, bottom = cy - h / 2, top = cy + h / 2;
    return {{l, bottom}, {r, bottom}, {r, top}, {l, top}};
}

HairComponent* MakeHairPiece(SceneBuilder& b, const HairPieceSpec& spec) {
    GameObject* go = b.Object(spec.name, spec.parent, spec.at);
    b.Picture(go, {}, spec.layer, spec.order);
    auto* piece = go->AddComponent<HairComponent>();
    go->AddComponent<GetSpriteFromResource>();

    GameObject* boxes = b.Object("Boxes", go->transform());
    for (size_t i = 0; i < kBoxNames.size(); ++i) {
        GameObject* box = b.Object(std::string(kBoxNames[i]), boxes->transform());
        box->tag = spec.tag;
        // Child 0 is the longest; a length with no area (hidden behind other pieces) gets no collider.
        const auto& outline = spec.areas[kBoxNames.size() - 1 - i];
        if (outline.size() >= 3) {
            auto* area = box->AddComponent<engine::PolygonCollider2D>();
            area->isTrigger = true;
            area->points = outline;
        }
        box->SetActive(false);  // the piece switches on the box of its length
    }

    piece->Color = spec.colours;
    piece->ColorSelect = spec.highlights;
    piece->DefaultType = spec.style;
    piece->DefaultSize = spec.length;
    piece->DefaultPosition = spec.slot;
    piece->ColorValue = spec.colour;
    piece->IsCreatCutEff = spec.makesFallingHair;
    piece->IsRightHair = spec.rightHand;
    piece->KeoCutEffControl = spec.cutEffect;
    go->GetComponent<engine::SpriteRenderer>()->color = piece->NormalTint();
    return piece;
}

GameObject* AddBackHair(SceneBuilder& b, HairComponent* piece, engine::Transform* parent, const std::string& sprite,
                        const char* layer, int order) {
    GameObject* back = b.Object("BackHair_" + piece->gameObject()->name, parent);
    b.Picture(back, sprite, layer, order)->color = piece->NormalTint();
    piece->BackHair = back;
    return back;
}

}  // namespace salon::content
