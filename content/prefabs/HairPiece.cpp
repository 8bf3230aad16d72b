/*
 * Builds a piece of hair with a selection box for each length, and the part of it that hangs
 * behind the head. The boxes come from the config's outlines; then the palettes, style, length and
 * colour are copied into the HairComponent. The tint is asked of the component only after that, so
 * the renderer starts in the piece's own colour. The back hair is made from a finished piece,
 * because it takes its name and tint from it.
 */
#include "content/prefabs/HairPiece.hpp"

#include "game/hair/GetSpriteFromResource.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/physics/PolygonCollider2D.hpp"

namespace salon::content {

using engine::GameObject;

// Corners run counter-clockwise from the bottom left: (0, 0, 2, 1) gives (-1, -0.5), (1, -0.5),
// (1, 0.5), (-1, 0.5).
std::vector<engine::Vector2> RectOutline(float cx, float cy, float w, float h) {
    const float l = cx - w / 2, r = cx + w / 2, bottom = cy - h / 2, top = cy + h / 2;
    return {{l, bottom}, {r, bottom}, {r, top}, {l, top}};
}

HairComponent* MakeHairPiece(SceneBuilder& b, const HairPieceConfig& config) {
    GameObject* go = b.Object(config.name, config.parent, config.at);
    b.Picture(go, {}, config.layer, config.order);
    auto* piece = go->AddComponent<HairComponent>();
    go->AddComponent<GetSpriteFromResource>();

    GameObject* boxes = b.Object("Boxes", go->transform());
    // With four names, box 0 takes areas[3], the outline of length 4, and box 3 takes areas[0],
    // that of length 1.
    for (size_t i = 0; i < kBoxNames.size(); ++i) {
        GameObject* box = b.Object(std::string(kBoxNames[i]), boxes->transform());
        box->tag = config.tag;
        // Child 0 is the longest; a length with no area (hidden behind other pieces) gets no collider.
        const auto& outline = config.areas[kBoxNames.size() - 1 - i];
        if (outline.size() >= 3) {
            auto* area = box->AddComponent<engine::PolygonCollider2D>();
            area->isTrigger = true;
            area->points = outline;
            area->pieceCount();  // split into convex pieces now, while the scene is built, not in its first step
        }
        box->SetActive(false);  // the piece switches on the box of its length
    }

    piece->Color = config.colours;
    piece->ColorSelect = config.highlights;
    piece->DefaultType = config.style;
    piece->DefaultSize = config.length;
    piece->DefaultPosition = config.slot;
    piece->ColorValue = config.colour;
    piece->IsCreatCutEff = config.makesFallingHair;
    piece->IsRightHair = config.rightHand;
    piece->KeoCutEffControl = config.cutEffect;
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
