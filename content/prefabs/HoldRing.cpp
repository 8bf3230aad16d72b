/*
 * Adds a hold gesture to an existing button: a scaled ring child with a faint track and a circle
 * of pieces, all starting invisible, and a HoldPress on the button that keeps references to them
 * and knows whom to message.
 */
#include "content/prefabs/HoldRing.hpp"

#include "game/ui/HoldPress.hpp"

namespace salon::content {

HoldPress* MakeHoldRing(SceneBuilder& b, engine::GameObject* button, const HoldRingConfig& config) {
    engine::GameObject* ring = b.Object("HoldRing", button->transform());
    ring->transform()->SetLocalScale({config.scale, config.scale, 1});
    auto* hold = button->AddComponent<HoldPress>();
    hold->receiver = config.receiver ? config.receiver : button;
    hold->message = config.message;
    hold->track = b.Picture(b.Object("Track", ring->transform()), "ui/hold_track", config.layer, config.order + 1);
    hold->track->SetEnabled(false);
    // Clockwise from the top, like a clock's hand.
    for (int i = 0; i < kHoldRingPieces; ++i) {
        engine::GameObject* piece = b.Object("Piece" + std::to_string(i), ring->transform());
        // Pieces are 30 degrees apart: piece 3 is turned by -90. They are stored in this same
        // clockwise order.
        piece->transform()->SetLocalEulerZ(-360.0f * static_cast<float>(i) / kHoldRingPieces);
        engine::SpriteRenderer* picture = b.Picture(piece, "ui/hold_ring", config.layer, config.order + 2);
        picture->SetEnabled(false);
        hold->ring.emplace_back(picture);
    }
    return hold;
}

}  // namespace salon::content
