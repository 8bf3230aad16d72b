#pragma once
#include <string>

#include "content/prefabs/CustomerVariant.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace engine {
class Animator;
}

namespace salon {
class CharControl;
class Mouth;
}  // namespace salon

namespace salon::content {

struct CustomerFaceConfig {
    std::string tone = "light";  // the half-closed lids and the chewing mouth come in skin tones
    const char* layer = kLayerDefault;
    int order = 4;               // brows and nose; eyes and mouth one above, pupils two, lids three
    float pupilReach = 0.03f;    // a pupil has about 0.04 of room inside its white
    bool withVoice = true;       // the customer's clips, loaded from the asset tree
    CustomerVariant variant{};   // her brows and nose, eye shape and colour, freckles or mark
};

struct CustomerFace {
    engine::GameObject* eye = nullptr;  // carries the eye animator ("state" 0 open, 1 shut)
    engine::Animator* eyeAnimator = nullptr;
    engine::Animator* characterAnimator = nullptr;  // on the customer ("state" 0 stand, 1 blink, 2 smile)
    CharControl* character = nullptr;
    Mouth* mouth = nullptr;
};

// The customer's face in layers over her head: brows, eyes that follow the finger and close, and a
// mouth whose expressions are clips of its own animator. The customer gets her moods and voice.
CustomerFace MakeCustomerFace(SceneBuilder& b, engine::GameObject* customer, const CustomerFaceConfig& config);

}  // namespace salon::content
