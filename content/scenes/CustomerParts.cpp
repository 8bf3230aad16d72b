#include "content/scenes/CustomerParts.hpp"

#include <algorithm>
#include <string>

#include "content/scenes/HairPalette.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/hair/GetSpriteFromResource.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

using engine::GameObject;

constexpr const char* kPieceNames[6] = {"L1", "L2", "L3", "R1", "R2", "R3"};
constexpr const char* kPieceTags[6] = {"BoxL1_R1", "BoxL2", "BoxL3", "BoxL1_R1", "BoxR2", "BoxR3"};
// Back to front within the customer's layer.
enum Order { kChair = 0, kBackHair = 1, kBody = 2, kHead = 3, kFace = 4, kOuter = 5, kSide = 6, kTop = 7 };
constexpr int kPieceOrder[6] = {kTop, kSide, kOuter, kTop, kSide, kOuter};

// The drawn hair of an outer lock covers most of the side lock in front of it; where two boxes
// overlap, the one switched on last wins. So the outer lock's box stops at the side lock's middle,
// and the side lock keeps a finger-wide strip of its own.
art::Box SelectionArea(int slot, int length) {
    art::Box area = art::kSelectBox[slot - 1][length - 1];
    if (slot == 3 || slot == 6) {
        const art::Box& side = art::kSelectBox[slot - 2][length - 1];
        float left = area.Left(), right = area.Right();
        if (slot == 3) right = std::min(right, side.cx);
        else left = std::max(left, side.cx);
        area.cx = (left + right) * 0.5f;
        area.w = right - left;
    }
    return area;
}

// The selection boxes of a piece: child 0 holds them for lengths 4, 3, 2, 1 in that order.
void AddLengthBoxes(SceneBuilder& b, GameObject* piece, int slot, const char* tag) {
    GameObject* boxes = b.Object("Boxes", piece->transform());
    static constexpr const char* kBoxNames[4] = {"Box_D", "Box_V", "Box_N", "Box_SN"};
    for (int i = 0; i < 4; ++i) {
        const art::Box area = SelectionArea(slot, 4 - i);
        GameObject* box = b.Object(kBoxNames[i], boxes->transform());
        box->tag = tag;
        auto* collider = box->AddComponent<engine::BoxCollider2D>();
        collider->isTrigger = true;
        collider->offset = {area.cx, area.cy};
        collider->size = {area.w, area.h};
        box->SetActive(false);  // the piece switches on the box of its length
    }
}

}  // namespace

GameObject* BuildCustomer(SceneBuilder& b, const CustomerLook& look) {
    const std::string tone = ToneName(look.skin);
    GameObject* customer = b.Object("Customer", nullptr, HeadCentre());
    b.Picture(b.Object("Chair", customer->transform()), "customer/chair", kLayerDefault, kChair);
    b.Picture(b.Object("Body", customer->transform()), "customer/body_" + tone, kLayerDefault, kBody);
    b.Picture(b.Object("Head", customer->transform()), "customer/head_" + tone, kLayerDefault, kHead);
    b.Picture(b.Object("Face", customer->transform()), "customer/face", kLayerDefault, kFace);
    return customer;
}

std::array<HairComponent*, 6> BuildHair(SceneBuilder& b, const CustomerLook& look, GameObject* customer,
                                        KeoCutEffControl* cutEffect) {
    GameObject* hair = b.Object("Hair", nullptr, HeadCentre());
    std::array<HairComponent*, 6> pieces{};
    for (int i = 0; i < 6; ++i) {
        int slot = i + 1;
        GameObject* go = b.Object(kPieceNames[i], hair->transform());
        b.Picture(go, {}, kLayerDefault, kPieceOrder[i]);
        auto* piece = go->AddComponent<HairComponent>();
        go->AddComponent<GetSpriteFromResource>();
        AddLengthBoxes(b, go, slot, kPieceTags[i]);
        piece->Color = HairColours();
        piece->ColorSelect = HairHighlights();
        piece->DefaultType = look.style[i];
        piece->DefaultSize = look.length[i];
        piece->DefaultPosition = slot;
        piece->ColorValue = look.colour[i];
        piece->KeoCutEffControl = cutEffect;
        // One piece per selection group makes falling hair; for the top pair, the left one.
        piece->IsCreatCutEff = i != 3;
        piece->IsRightHair = i >= 3;
        go->GetComponent<engine::SpriteRenderer>()->color = piece->NormalTint();
        pieces[static_cast<size_t>(i)] = piece;
    }
    for (size_t i : {size_t{2}, size_t{5}}) {
        std::string name = std::string("backhair_") + kPieceNames[i];
        GameObject* back = b.Object("BackHair_" + std::string(kPieceNames[i]), customer->transform());
        b.Picture(back, "customer/" + name, kLayerDefault, kBackHair)->color = pieces[i]->NormalTint();
        pieces[i]->BackHair = back;
    }
    return pieces;
}

}  // namespace salon::content
