#include "content/prefabs/TargetCard.hpp"

#include <array>

#include "content/levels/LevelFile.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/level/Target.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

// ui/target_card is 890 x 1132 px around its centre; the window that ui/target_frame leaves open
// is 720 x 880 px, its centre 20 px above the card's.
constexpr engine::Vector2 kCardArtSize{8.9f, 11.32f};
// Head space, with a crown and the longest locks, spans about x -2.1..2.1 and y -3.7..2.4: at
// this scale and place all of it stays inside the window, and the shoulders' cut edge (y -4.05)
// falls under the frame's bottom edge.
constexpr float kPortraitScale = 1.35f;
constexpr engine::Vector3 kPortraitAt{0, 1.06f, 0};

// On screen: the card's centre and width in its corner (right of the hair and the bird on the
// mirror, under the top edge), and its centre's x when zoomed up.
constexpr engine::Vector2 kCornerCentre{2.8f, 4.94f};
constexpr float kCornerWidth = 1.54f;
constexpr float kShownCentreX = 0.0f;
constexpr float kNearerZ = -1.0f;

// Back to front on the card's layer.
enum Order { kCard, kBackHair, kBust, kHead, kFace, kOuter, kSide, kTop, kCrown, kFrame };
constexpr std::array<int, 6> kPieceOrder = {kTop, kSide, kOuter, kTop, kSide, kOuter};

bool KnownTone(const std::string& tone) { return tone == "light" || tone == "golden" || tone == "deep"; }

// The portrait's pictures, in head space like the customer's own layers.
void MakePortrait(SceneBuilder& b, engine::Transform* art, const TargetCardConfig& config, const std::string& tone) {
    const int o = config.orderBase;
    engine::GameObject* portrait = b.Object("Portrait", art, kPortraitAt);
    engine::Transform* p = portrait->transform();
    p->SetLocalScale({kPortraitScale, kPortraitScale, 1});
    // Neck and shoulders cover the back hair below the chin, as her body does in the chair.
    b.Picture(b.Object("Bust", p), "ui/target_bust_" + tone, config.layer, o + kBust);
    b.Picture(b.Object("Head", p), sprites::Head(tone), config.layer, o + kHead);
    b.Picture(b.Object("Face", p), std::string(sprites::kFace), config.layer, o + kFace);

    const TargetLook& look = config.look;
    for (size_t i = 0; i < kPieceNames.size(); ++i) {
        const std::string name(kPieceNames[i]);
        const int slot = static_cast<int>(i) + 1, length = look.length[i], colour = look.colour[i];
        const std::string path = HairPiecePath(look.style[i], slot, length);
        if (path.empty())
            engine::Log::Warning("target card: piece " + name + " has length " + std::to_string(length) +
                                 ", not 1 to 4; it is left out of the portrait");
        engine::Color tint = engine::Color::White();
        if (colour >= 0 && static_cast<size_t>(colour) < config.colours.size())
            tint = config.colours[static_cast<size_t>(colour)];
        else
            engine::Log::Warning("target card: piece " + name + " has colour " + std::to_string(colour) + " of " +
                                 std::to_string(config.colours.size()) + " hair colours; it is drawn untinted");
        b.Picture(b.Object(name, p), path, config.layer, o + kPieceOrder[i])->color = tint;
        // As on the customer: the long outer locks also hang behind the head, once they reach the shoulders.
        if ((name == "L3" || name == "R3") && length >= 3)
            b.Picture(b.Object("BackHair_" + name, p), sprites::BackHair(name), config.layer, o + kBackHair)->color = tint;
    }
    if (const std::string crown = CrownPath(look.crown); !crown.empty())
        b.Picture(b.Object("Crown", p), crown, config.layer, o + kCrown);
}

std::string ToneOf(const TargetCardConfig& config) {
    if (KnownTone(config.tone)) return config.tone;
    engine::Log::Warning("target card: skin tone '" + config.tone + "' is not light, golden or deep; drawn light");
    return "light";
}

}  // namespace

engine::GameObject* MakeTargetPicture(SceneBuilder& b, const TargetCardConfig& config, engine::Transform* parent) {
    engine::GameObject* art = b.Object("CardArt", parent);
    b.Picture(art, "ui/target_card", config.layer, config.orderBase + kCard);
    MakePortrait(b, art->transform(), config, ToneOf(config));
    b.Picture(b.Object("Frame", art->transform()), "ui/target_frame", config.layer, config.orderBase + kFrame);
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
