#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"

namespace salon {

// Moves its object to configured places and tells OJReceive when it gets there. On the level
// list it also brings back the page of the level the child just left.
class TweenCustom final : public engine::Cloneable<TweenCustom> {
public:
    engine::Ease easeMove = engine::Ease::OutQuad;
    engine::Ref<engine::GameObject> OJReceive;
    std::string Message;
    engine::Vector3 moveTo;
    engine::Vector3 beginTo;
    engine::Vector3 midTo;
    engine::Vector3 endTo;
    float time = 1.0f;
    float delay = 0.0f;
    bool activeStart = false;
    bool autoDestroy = false;

    void MoveTo();
    void MoveTo(engine::Vector3 position);

    // The page a level name belongs on: its number 1-2 first, 3-4 middle, 5-6 last.
    engine::Vector3 PageOf_(const std::string& sceneName) const;

    void Start() override;
    const engine::MethodTable& Methods() const override;

private:
    void Arrived_();
};

}  // namespace salon
