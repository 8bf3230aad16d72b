#include "content/prefabs/GrownUpCheck.hpp"

#include <string>

#include "game/gate/GrownUpCheck.hpp"
#include "game/gate/GrownUpCheckKey.hpp"
#include "platform/input/Modal.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

// Layers of the panel, back to front.
enum Order { kDim, kCard, kTile, kMark };
// Keys lie in front of the panel's own press-taker.
constexpr float kInFront = -0.1f;

// Two digit places on `holder`, drawn at `scale`; the check puts the digits in them.
GrownUpCheck::NumberView Number(SceneBuilder& b, engine::GameObject* holder, const GrownUpCheckConfig& c, float scale) {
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
    b.Picture(key, picture, c.layer, c.order + kTile);
    auto* area = key->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    area->size = size;
    auto* k = key->AddComponent<GrownUpCheckKey>();
    k->check = check;
    k->slot = slot;
    return key;
}

}  // namespace

GrownUpCheck* MakeGrownUpCheck(SceneBuilder& b, const GrownUpCheckConfig& c) {
    engine::GameObject* root = b.Object("GrownUpCheck", nullptr, c.at);
    auto* check = root->AddComponent<GrownUpCheck>();
    check->seed = c.seed;
    check->digitGap = kGateDigitGap;
    for (int d = 0; d < 10; ++d) check->digits[static_cast<size_t>(d)] = b.Load("ui/digit_" + std::to_string(d));

    engine::GameObject* panel = b.Object("GrownUpPanel", root->transform());
    check->panel = panel;
    panel->AddComponent<engine::Modal>();  // only its keys answer while it asks
    engine::Transform* p = panel->transform();

    // Everything behind the panel is out of reach while it asks.
    engine::GameObject* dim = b.Object("GrownUpDim", p, {0, -c.at.y, 0});
    b.Picture(dim, "ui/gate_dim", c.layer, c.order + kDim);
    dim->transform()->SetLocalScale({art::kScreenWidth * 100 / 8 + 2, art::kScreenHeight * 100 / 8 + 2, 1});
    engine::GameObject* shield = b.Object("GrownUpShield", p, {0, -c.at.y, 0});
    auto* wall = shield->AddComponent<engine::BoxCollider2D>();
    wall->isTrigger = true;
    wall->size = {art::kScreenWidth * 2, art::kScreenHeight * 2};

    b.Picture(b.Object("GrownUpCard", p), "ui/gate_panel", c.layer, c.order + kCard);

    // "a x b = [ ]"
    engine::GameObject* left = b.Object("Left", p, {-2.05f, kGateQuestionY, 0});
    check->left = Number(b, left, c, 1);
    b.Picture(b.Object("Times", p, {-1.15f, kGateQuestionY, 0}), "ui/gate_times", c.layer, c.order + kMark);
    engine::GameObject* right = b.Object("Right", p, {-0.25f, kGateQuestionY, 0});
    check->right = Number(b, right, c, 1);
    b.Picture(b.Object("Equals", p, {0.65f, kGateQuestionY, 0}), "ui/gate_equals", c.layer, c.order + kMark);
    b.Picture(b.Object("Blank", p, {1.85f, kGateQuestionY, 0}), "ui/gate_blank", c.layer, c.order + kTile);

    for (int slot = 0; slot < GrownUpCheck::kAnswers; ++slot) {
        const engine::Vector3 at{(slot - 1) * kGateAnswerSpacing, kGateAnswerY, kInFront};
        engine::GameObject* key = Key(b, "Answer" + std::to_string(slot), p, at, "ui/gate_answer", {1.8f, 1.5f}, c,
                                      check, slot);
        check->answers[static_cast<size_t>(slot)] = Number(b, key, c, kGateAnswerDigitScale);
    }
    Key(b, "GrownUpClose", p, {2.75f, 2.95f, kInFront}, "ui/button_close", {1.24f, 1.24f}, c, check,
        GrownUpCheck::kClose);

    panel->SetActive(false);
    return check;
}

}  // namespace salon::content
