/*
 * Stacks the layers of a still portrait under one parent object. MakePortrait settles the skin
 * tone first, since the bust and head pictures are chosen by it, then draws through a single
 * Painter, so one switch decides between full and half-size pictures. MakeFace adds the features,
 * and a loop over the hair pieces reads style, length and colour by one shared index. What covers
 * what is set by sorting order: orderBase plus a PortraitOrder value. HairOf supplies the hair
 * part from a customer's look.
 */
#include "content/prefabs/Portrait.hpp"

#include <algorithm>
#include <array>
#include <iterator>

#include "content/art/HairLayout.hpp"
#include "content/levels/LevelFile.hpp"
#include "content/prefabs/SmallPictures.hpp"
#include "content/scenes/SalonScene.hpp"
#include "game/hair/HairPaths.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {
namespace {

// Back to front, from the portrait's first order.
enum PortraitOrder { kPortraitBackHair, kBust, kPortraitHead, kFaceBase, kMarks, kEyes, kPupils, kPortraitOuter, kPortraitSide, kPortraitTop, kCrown };
// The header promises a fixed count of orders, so the two must change together: kCrown is 10, and
// 10 + 1 gives 11. A new layer needs kPortraitOrders raised too.
static_assert(kCrown + 1 == kPortraitOrders);
// Indexed like kPieceNames, so both must keep the same sequence. Pieces 0 and 3 lie on top, 1 and
// 4 beneath them, 2 and 5 lowest.
constexpr std::array<int, 6> kPortraitPieceOrder = {kPortraitTop, kPortraitSide, kPortraitOuter, kPortraitTop, kPortraitSide, kPortraitOuter};
// Where the pupils rest inside the whites, as on the customer looking straight ahead.
constexpr float kPupilY = -0.22f;

// The portrait's pictures: as drawn, or their kept half-size copies.
struct Painter {
    // References, so a Painter must not outlive the builder and config it was made from.
    SceneBuilder& b;
    const PortraitConfig& config;
    engine::SpriteRenderer* operator()(engine::GameObject* go, const std::string& path, int order) const {
        if (!config.halfSize) return b.Picture(go, path, config.layer, order);
        engine::SpriteRenderer* r = b.Picture(go, "", config.layer, order);
        // The copy halves its pixels per unit too, so the picture keeps its size in the scene.
        // During a listing the sprite may be null, and the renderer then stays empty.
        r->sprite = HalfSizePicture(b.resources, path);
        return r;
    }
};

bool KnownTone(const std::string& tone) { return tone == "light" || tone == "golden" || tone == "deep"; }

void MakeFace(SceneBuilder& b, const Painter& picture, engine::Transform* head, const CustomerVariant& v, int o) {
    engine::Transform* face = b.Object("Face", head)->transform();
    picture(b.Object("FaceBase", face), FaceBasePicture(v), o + kFaceBase);
    if (const std::string marks = MarksPicture(v); !marks.empty()) picture(b.Object("Marks", face), marks, o + kMarks);
    picture(b.Object("Whites", face), EyeWhitesPicture(v), o + kEyes);
    for (const auto& [name, x] : {std::pair{"PupilL", -art::kEyeCentreX}, std::pair{"PupilR", art::kEyeCentreX}})
        picture(b.Object(name, face, {x, kPupilY, 0}), PupilPicture(v), o + kPupils);
    picture(b.Object("Mouth", face), "customer/mouth_smile", o + kEyes);
}

}  // namespace

engine::GameObject* MakePortrait(SceneBuilder& b, engine::Transform* parent, const PortraitConfig& config) {
    // A copy, so the fallback to light reaches the bust, the head picture and the head tint alike.
    std::string tone = config.tone;
    if (!KnownTone(tone)) {
        engine::Log::Warning(config.owner + ": skin tone '" + tone + "' is not light, golden or deep; drawn light");
        tone = "light";
    }
    const int o = config.orderBase;
    const Painter picture{b, config};
    engine::GameObject* portrait = b.Object("Portrait", parent);
    engine::Transform* p = portrait->transform();
    // Neck and shoulders cover the back hair below the chin, as her body does in the chair.
    picture(b.Object("Bust", p), "ui/target_bust_" + tone, o + kBust);
    picture(b.Object("Head", p), HeadPicture(config.face, tone), o + kPortraitHead)->color = HeadTint(config.face, tone);
    MakeFace(b, picture, p, config.face, o);

    const TargetLook& look = config.hair;
    for (size_t i = 0; i < kPieceNames.size(); ++i) {
        const std::string name(kPieceNames[i]);
        const int slot = static_cast<int>(i) + 1, length = look.length[i], colour = look.colour[i];
        const std::string path = HairPiecePath(look.style[i], slot, length);
        if (path.empty())
            engine::Log::Warning(config.owner + ": piece " + name + " has length " + std::to_string(length) +
                                 ", not 1 to 4; it is left out of the portrait");
        engine::Color tint = engine::Color::White();
        // With 8 colours, indices 0 to 7 pick a tint, while -1 or 8 stays white. The default empty
        // list sends every piece to the warning.
        if (colour >= 0 && static_cast<size_t>(colour) < config.colours.size())
            tint = config.colours[static_cast<size_t>(colour)];
        else
            engine::Log::Warning(config.owner + ": piece " + name + " has colour " + std::to_string(colour) + " of " +
                                 std::to_string(config.colours.size()) + " hair colours; it is drawn untinted");
        picture(b.Object(name, p), path, o + kPortraitPieceOrder[i])->color = tint;
        // As on the customer: the long outer locks also hang behind the head, once they reach the shoulders.
        if ((name == "L3" || name == "R3") && length >= 3)
            picture(b.Object("BackHair_" + name, p), sprites::BackHair(name), o + kPortraitBackHair)->color = tint;
    }
    if (const std::string crown = CrownPath(look.crown); !crown.empty())
        picture(b.Object("Crown", p), crown, o + kCrown);
    return portrait;
}

// Just the start of each target array is passed, so TargetLook's arrays must be at least as long
// as the customer's.
TargetLook HairOf(const CustomerLook& look) {
    TargetLook hair;
    std::copy(std::begin(look.style), std::end(look.style), std::begin(hair.style));
    std::copy(std::begin(look.length), std::end(look.length), std::begin(hair.length));
    std::copy(std::begin(look.colour), std::end(look.colour), std::begin(hair.colour));
    hair.crown = TargetLook::kNoCrown;
    return hair;
}

}  // namespace salon::content
