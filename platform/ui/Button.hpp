#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace engine {

// A UI button: a click on it (press and release over it, not a drag) calls `onClick`, then each
// added listener. It squashes a little while held, so a press answers at once. The pointer finds
// it through the Graphic (and UIRect) on its object. Presses are ignored while the game is paused.
class Button final : public Cloneable<Button>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
public:
    static constexpr float kHeldScale = 0.92f;

    std::function<void()> onClick;
    bool interactable = true;

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    bool held() const { return squashed_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

private:
    bool Accepts_() const;
    void Squash_();
    void Unsquash_();

    std::vector<std::function<void()>> listeners_;
    bool held_ = false;   // the finger is down on it
    bool armed_ = false;  // the press counted: its click may fire
    bool squashed_ = false;
    Vector3 scale_{1, 1, 1};
    Vector2 rectSize_{1, 1};
};

}  // namespace engine
