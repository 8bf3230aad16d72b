#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

// The light round a lit hair piece: a bright rim on the edge of its picture and a soft halo
// outside it, drawn over the piece in its own colours, so that it reads on every hair colour.
// It sits on a child of the piece and follows the piece's picture and draw order.
class HairGlow final : public engine::Cloneable<HairGlow> {
public:
    void Awake() override;

    // Lights the glow round `piece`'s current picture, or puts it out.
    void Show(const engine::SpriteRenderer& piece, bool lit);
    bool lit() const { return lit_; }

    // The glow picture of a hair picture: its outline grown by kReach pixels, pivot kept in place.
    static std::shared_ptr<const engine::Sprite> MakeGlow(const engine::Sprite& hair);
    static constexpr int kReach = 16;

private:
    engine::Ref<engine::SpriteRenderer> render_;
    std::shared_ptr<const engine::Sprite> source_;  // the picture the glow was made for
    bool lit_ = false;
};

}  // namespace salon
