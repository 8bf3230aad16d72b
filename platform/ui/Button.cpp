#include "platform/ui/Button.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::Awake() {
    if (!gameObject()->GetComponent<Graphic>())
        Log::Warning("Button on '" + gameObject()->name + "' has no Graphic; the pointer cannot press it");
}

bool Button::Accepts_() const { return interactable && !world().time().paused(); }

void Button::Squash_() {
    if (squashed_) return;
    squashed_ = true;
    scale_ = transform()->localScale();
    transform()->SetLocalScale({scale_.x * kHeldScale, scale_.y * kHeldScale, scale_.z});
    // The rectangle grows as the picture shrinks, so a finger near the edge stays on the button.
    if (auto* rect = gameObject()->GetComponent<UIRect>()) {
        rectSize_ = rect->size;
        rect->size = {rectSize_.x / kHeldScale, rectSize_.y / kHeldScale};
    }
}

void Button::Unsquash_() {
    if (!squashed_) return;
    squashed_ = false;
    transform()->SetLocalScale(scale_);
    if (auto* rect = gameObject()->GetComponent<UIRect>()) rect->size = rectSize_;
}

void Button::OnDisable() {
    held_ = armed_ = false;
    Unsquash_();
}

void Button::OnPointerDown(PointerEventData&) {
    held_ = armed_ = Accepts_();
    if (held_) Squash_();
}

void Button::OnPointerUp(PointerEventData&) {
    held_ = false;
    Unsquash_();
}

void Button::OnPointerEnter(PointerEventData&) {
    // Back over the button with the finger still down: it is held again.
    if (held_ && Accepts_()) Squash_();
}

void Button::OnPointerExit(PointerEventData&) { Unsquash_(); }

void Button::OnPointerClick(PointerEventData&) {
    // A press made while paused or switched off does not click when let go later.
    const bool armed = armed_;
    armed_ = false;
    if (!armed || !Accepts_()) return;
    // Copies: a listener may add listeners, or switch the button off, while they run.
    const std::function<void()> first = onClick;
    const std::vector<std::function<void()>> rest = listeners_;
    if (first) first();
    for (const auto& listener : rest) listener();
}

}  // namespace engine
