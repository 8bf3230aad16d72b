#include "content/prefabs/GrownUpCheck.hpp"

#include <string>

#include "game/gate/GrownUpCheck.hpp"
#include "game/gate/GrownUpCheckKey.hpp"
#include "platform/input/Modal.hpp"
#include "game/sound/SoundNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

// Layers of the panel, back to front.
enum CheckOrder { kCheckDim, kCheckCard, kCheckTile, kMark };
// Keys lie in front of the panel's own press-taker.
constexpr float kInFront = -0.1f;
constexpr float kQuestionDigitGap = 0.64f;  // a two-digit number's digits, at the question's scale

// Two digit places on `holder`, drawn at `scale`; the check puts the digits in them.
GrownUpCheck::NumberView Number(SceneBuilder& b, engine::GameObject* holder, const GrownUpCheckConfig& c, float scale) {
    // The holder's name goes in front, so "Left" gets "LeftTens" and "LeftOnes". Both places start
    // at the holder's origin; the spacing is left to the check, which is given digitGap.
    GrownUpCheck::NumberView v;
    v.tens = b.Picture(b.Object(holder->name + "Tens", holder->transform()), "", c.layer, c.order + kMark);
    v.ones = b.Picture(b.Object(holder->name + "Ones", holder->transform()), "", c.layer, c.order + kMark);
    for (engine::SpriteRenderer* r : {v.tens.Get(), v.ones.Get()}) r->transform()->SetLocalScale({scale, scale, 1});
    return v;
}

engine::GameObject* Key(SceneBuilder& b, const std::string& name, engine::Transform* parent, engine::Vector3 at,
                        const char* picture, engine::Vector2 size, const GrownUpCheckConfig& c, GrownUpCheck* check,
                        int slot) {
    engine::GameObject* key = b.Object(name, parent, at);
    b.Picture(key, picture, c.layer, c.order + kCheckTile);
    auto* area = key->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    area->size = size;
    auto* k = key->AddComponent<GrownUpCheckKey>();
    k->check = check;
    k->slot = slot;
    return key;
}

void Mark(SceneBuilder& b, const char* name, engine::Transform* parent, engine::Vector3 at, const std::string& picture,
          float scale, const GrownUpCheckConfig& c) {
    engine::GameObject* mark = b.Object(name, parent, at);
    b.Picture(mark, picture, c.layer, c.order + kMark);
    mark->transform()->SetLocalScale({scale, scale, 1});
}

// Where the pad puts a digit key (0 under 8) or, at -1, the take-back key (beside 0).
engine::Vector3 KeyAt(int digit) {
    const int place = digit == 0 ? 10 : digit < 0 ? 11 : digit - 1;
    return {(place % 3 - 1) * kGateKeyColumns, kGateTopRowY - (place / 3) * kGateKeyRows, kInFront};
}

}  // namespace

GrownUpCheck* MakeGrownUpCheck(SceneBuilder& b, const GrownUpCheckConfig& c) {
    engine::GameObject* root = b.Object("GrownUpCheck", nullptr, c.at);
    auto* check = root->AddComponent<GrownUpCheck>();
    check->seed = c.seed;
    check->digitGap = kQuestionDigitGap;
    for (int d = 0; d < 10; ++d) check->digits[static_cast<size_t>(d)] = b.Load("ui/digit_" + std::to_string(d));
    auto* voice = root->AddComponent<engine::AudioSource>();
    check->audioSource = voice;
    check->audio_wrong = b.resources ? b.resources->Load<engine::AudioClip>(sounds::kGateWrong) : nullptr;

    engine::GameObject* panel = b.Object("GrownUpPanel", root->transform());
    check->panel = panel;
    panel->AddComponent<engine::Modal>();  // only its keys answer while it asks
    engine::Transform* p = panel->transform();

    // Everything behind the panel is out of reach while it asks.
    engine::GameObject* dim = b.Object("GrownUpDim", p, {0, -c.at.y, 0});
    b.Picture(dim, "ui/gate_dim", c.layer, c.order + kCheckDim);
    dim->transform()->SetLocalScale({art::kScreenWidth * 100 / 8 + 2, art::kScreenHeight * 100 / 8 + 2, 1});
    engine::GameObject* shield = b.Object("GrownUpShield", p, {0, -c.at.y, 0});
    auto* wall = shield->AddComponent<engine::BoxCollider2D>();
    wall->isTrigger = true;
    wall->size = {art::kScreenWidth * 2, art::kScreenHeight * 2};
    // A tap beside the keys takes the typed digits back: only taps in a row on the keys make an
    // answer, which a grown-up does without thinking and a child tapping about rarely does.
    auto* miss = shield->AddComponent<GrownUpCheckKey>();
    miss->check = check;
    miss->slot = GrownUpCheck::kClear;

    b.Picture(b.Object("GrownUpCard", p), "ui/gate_panel", c.layer, c.order + kCheckCard);

    // "a x b = [ ][ ]"
    const float s = kGateQuestionDigitScale;
    check->left = Number(b, b.Object("Left", p, {-2.45f, kGateQuestionY, 0}), c, s);
    Mark(b, "Times", p, {-1.6f, kGateQuestionY, 0}, "ui/gate_times", s, c);
    check->right = Number(b, b.Object("Right", p, {-0.75f, kGateQuestionY, 0}), c, s);
    Mark(b, "Equals", p, {0.1f, kGateQuestionY, 0}, "ui/gate_equals", s, c);
    engine::GameObject* answer = b.Object("GrownUpAnswer", p, {0.1f + 1.05f + kGateBoxSpacing / 2, kGateQuestionY, 0});
    check->answer = answer->transform();
    for (int i = 0; i < GrownUpCheck::kDigits; ++i) {
        const float x = (i - 0.5f) * kGateBoxSpacing;
        engine::GameObject* box = b.Object("Box" + std::to_string(i), answer->transform(), {x, 0, 0});
        check->boxes[static_cast<size_t>(i)] = b.Picture(box, "ui/gate_blank", c.layer, c.order + kCheckTile);
        engine::GameObject* digit = b.Object("Typed" + std::to_string(i), box->transform());
        check->typed[static_cast<size_t>(i)] = b.Picture(digit, "", c.layer, c.order + kMark);
        digit->transform()->SetLocalScale({s, s, 1});
    }

    for (int d = 0; d < 10; ++d) {
        engine::GameObject* key = Key(b, GrownUpKeyName(d), p, KeyAt(d), "ui/gate_key", kGateKeySize, c, check, d);
        Mark(b, "Digit", key->transform(), {0, 0, 0}, "ui/digit_" + std::to_string(d), kGateKeyDigitScale, c);
    }
    Key(b, "GrownUpClear", p, KeyAt(-1), "ui/gate_clear", kGateKeySize, c, check, GrownUpCheck::kClear);
    Key(b, "GrownUpClose", p, {2.95f, 4.15f, kInFront}, "ui/button_close", {1.24f, 1.24f}, c, check,
        GrownUpCheck::kClose);

    panel->SetActive(false);
    return check;
}

}  // namespace salon::content
