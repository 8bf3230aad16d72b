#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace engine {
class Button;
}

namespace salon::content {

struct FinishButtonConfig {
    // The tray's canvas: the button comes with the tray after the combing and goes with it when
    // the look is done. Without a parent it is a canvas of its own.
    engine::Transform* parent = nullptr;
    // World place: the right-hand wall between the lower shelf and the panels that rise above the
    // tray, right of every piece at every length and style (the outer lock ends near x = 2.05),
    // clear of the target card and the settings.
    engine::Vector3 at{2.88f, -1.35f, 0};
    float size = 1.3f;  // the touch target, bigger than a tray icon
    const char* layer = kLayerUI;
    int order = 20;
};

struct FinishButton {
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;  // the scene points it at ControlLamtoc::DoneLamtoc
};

// The big round "done" button that ends the styling. It breathes gently so that it reads as
// something to press.
FinishButton MakeFinishButton(SceneBuilder& b, const FinishButtonConfig& config);

}  // namespace salon::content
