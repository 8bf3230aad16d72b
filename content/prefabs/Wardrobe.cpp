#include "content/prefabs/Wardrobe.hpp"

#include "content/levels/LevelFile.hpp"
#include "game/character/CharControl.hpp"
#include "game/dressup/HeadHelper.hpp"
#include "game/dressup/ItemManager.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/level/EffDoneAction.hpp"
#include "game/sound/SoundEffect.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {
namespace {

constexpr const char* kTones[] = {"light", "golden", "deep"};
// Drawn just in front of the body on the same order, whatever the creation order.
constexpr float kDressNearer = -0.001f;

void Celebrate(ItemManager& slot, const WardrobeConfig& config) {
    slot.SoundEff = config.sounds;
    slot.EffManager = config.effects;
    slot.charcontrol = config.mood;
}

// One of the customer's own pictures, or null with a line saying so.
engine::GameObject* PictureOf(engine::GameObject* customer, const char* child) {
    engine::Transform* t = customer->transform()->Find(child);
    if (!t || !t->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        engine::Log::Warning("wardrobe: the customer has no '" + std::string(child) + "' picture; no skin slot");
        return nullptr;
    }
    return t->gameObject();
}

}  // namespace

std::array<std::string, 3> SkinChoices(const std::string& levelTone) {
    std::string first = kTones[0];
    for (const char* tone : kTones)
        if (levelTone == tone) first = tone;
    std::array<std::string, 3> out{first};
    size_t n = 1;
    for (const char* tone : kTones)
        if (first != tone) out[n++] = tone;
    return out;
}

// Where the crown's twinkle shines, head space: by the crown's right-hand point.
constexpr engine::Vector3 kTwinkleAt{0.75f, 1.95f, 0};

Wardrobe MakeWardrobe(SceneBuilder& b, const WardrobeConfig& config) {
    Wardrobe w;
    if (!config.customer) {
        engine::Log::Warning("wardrobe: no customer to dress; no slots made");
        return w;
    }
    engine::Transform* at = config.customer->transform();

    engine::GameObject* crown = b.Object(kCrownSlot, at);
    w.crownRenderer = b.Picture(crown, "", config.layer, config.crownOrder);
    w.crown = crown->AddComponent<ItemManager>();
    w.crown->imgs.push_back(nullptr);
    // The very sprites the target card and the result load by the same path.
    for (int n = 1; n <= kCrownCount; ++n) w.crown->imgs.push_back(b.Load(CrownPath(n)));
    w.crown->IndexDefault = 0;
    w.crown->CheckSpriteAwake = config.freeMode;
    Celebrate(*w.crown, config);
    // A twinkle on whichever crown she wears, none without one: the slot tells the variants.
    engine::GameObject* twinkles = b.Object("CrownTwinkle", at);
    auto* twinkle = twinkles->AddComponent<HeadHelper>();
    for (int n = 0; n <= kCrownCount; ++n) {
        engine::GameObject* variant = b.Object("Twinkle" + std::to_string(n), twinkles->transform(), kTwinkleAt);
        if (n > 0) b.Picture(variant, "fx/sparkle", config.layer, config.crownOrder + 1);
        variant->SetActive(n == 0);
        twinkle->faceList.emplace_back(variant);
    }
    w.crown->ChildObject = twinkles;
    w.crown->message = "ChangeItem";

    engine::GameObject* dress = b.Object(kDressSlot, at, {0, 0, kDressNearer});
    b.Picture(dress, "", config.layer, config.bodyOrder);
    w.dress = dress->AddComponent<ItemManager>();
    w.dress->imgs.push_back(nullptr);
    for (int n = 1; n <= kDressCount; ++n) w.dress->imgs.push_back(b.Load("items/dress_" + std::to_string(n)));
    w.dress->IndexDefault = 0;
    w.dress->CheckSpriteAwake = config.freeMode;
    Celebrate(*w.dress, config);

    if (config.freeMode) {
        w.skinTones = SkinChoices(config.tone);
        engine::GameObject* head = PictureOf(config.customer, "Head");
        engine::GameObject* body = PictureOf(config.customer, "Body");
        if (head && body) {
            w.skin = head->AddComponent<ItemManager>();
            w.skinBody = body->AddComponent<ItemManager>();
            for (const std::string& tone : w.skinTones) {
                w.skin->imgs.push_back(b.Load(sprites::Head(tone)));
                w.skinBody->imgs.push_back(b.Load(sprites::Body(tone)));
            }
            // The body follows the head; only the head celebrates, so a change cheers once.
            w.skin->ChildOJ = w.skinBody;
            w.skin->CheckSpriteAwake = true;
            Celebrate(*w.skin, config);
        }
    }
    return w;
}

}  // namespace salon::content
