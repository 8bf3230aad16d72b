#include "content/prefabs/TargetCard.hpp"

#include "content/prefabs/Portrait.hpp"
#include "game/level/Target.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

// ui/target_card is 890 x 1132 px around its centre; the window that ui/target_frame leaves open
// is 720 x 880 px, its centre 20 px above the card's.
constexpr engine::Vector2 kCardArtSize{8.9f, 11.32f};
// Head space, with a crown and the longest locks, spans about x -2.1..2.1 and y -3.7..2.4: at
// this scale and place all of it stays inside the window, and the shoulders' cut edge (y -4.05)
// falls under the frame's bottom edge.
constexpr float kCardPortraitScale = 1.35f;
constexpr engine::Vector3 kPortraitAt{0, 1.06f, 0};

// On screen: the card's centre and width in its corner (right of the hair and the bird on the
// mirror, under the top edge), and its centre's x when zoomed up.
constexpr engine::Vector2 kCornerCentre{2.8f, 4.94f};
constexpr float kCornerWidth = 1.54f;
constexpr float kShownCentreX = 0.0f;
constexpr float kNearerZ = -1.0f;

// Back to front on the card's layer: the card, the portrait, the frame.
constexpr int kCardBack = 0, kCardPortrait = 1, kCardFrame = kCardPortrait + kPortraitOrders;

}  // namespace

engine::GameObject* MakeTargetPicture(SceneBuilder& b, const TargetCardConfig& config, engine::Transform* parent) {
    engine::GameObject* art = b.Object("CardArt", parent);
    b.Picture(art, "ui/target_card", config.layer, config.orderBase + kCardBack);
    engine::GameObject* portrait = MakePortrait(b, art->transform(), {
        .hair = config.look,
        .tone = config.tone,
        .face = config.face,
        .colours = config.colours,
        .layer = config.layer,
        .orderBase = config.orderBase + kCardPortrait,
        .owner = "target card",
    });
    portrait->transform()->SetLocalPosition(kPortraitAt);
    portrait->transform()->SetLocalScale({kCardPortraitScale, kCardPortraitScale, 1});
    b.Picture(b.Object("Frame", art->transform()), "ui/target_frame", config.layer, config.orderBase + kCardFrame);
    return art;
}

engine::Vector2 TargetPictureSize() { return kCardArtSize; }

TargetCard MakeTargetCard(SceneBuilder& b, const TargetCardConfig& config) {

    // The card's fixed local places point down-left of its parent. Turned half round, the holder
    // sends the corner place up-right, to the top-right corner, and zooming moves the card from
    // there down-left over the customer. The card's own half turn undoes the holder's, so it reads
    // upright; each zoom adds a whole turn, so it is upright again at both ends.
    // The holder's scale and place follow from where the card should sit in the corner and zoomed.
    const float scale = (kCornerCentre.x - kShownCentreX) / (Target::kShownAt.x - Target::kCornerAt.x);
    // Nearer the camera than the scene: zoomed over the customer, the card takes the press, not
    // the hair under it.
    const engine::Vector3 holderAt{kCornerCentre.x + scale * Target::kCornerAt.x,
                                   kCornerCentre.y + scale * Target::kCornerAt.y, kNearerZ};
    // The card's pictures are scaled inside it, so that in the corner it is as wide as asked.
    const float artScale = kCornerWidth / (scale * Target::kCornerScale.x * kCardArtSize.x);

    TargetCard out;
    out.holder = b.Object("TargetHolder", nullptr, holderAt);
    out.holder->transform()->SetLocalScale({scale, scale, 1});
    out.holder->transform()->SetLocalEulerZ(180);

    out.card = b.Object("Target", out.holder->transform(), Target::kCornerAt);
    engine::Transform* card = out.card->transform();
    card->SetLocalScale(Target::kCornerScale);
    card->SetLocalEulerZ(180);
    out.card->AddComponent<engine::BoxCollider2D>()->size = {kCardArtSize.x * artScale, kCardArtSize.y * artScale};
    out.target = out.card->AddComponent<Target>();
    out.target->Look = config.look;
    out.target->Canvas = config.canvas;

    MakeTargetPicture(b, config, card)->transform()->SetLocalScale({artScale, artScale, 1});
    return out;
}

}  // namespace salon::content
