#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace salon {

// A button of the pause dialog: it answers a press while the game is paused, which the other
// buttons do not. A press reaches it through the UI, or through its collider when the UI's
// hit-testing is off; the UI takes a press first, so one press never sends twice.
class PressButtonInDialogQuit final : public engine::Cloneable<PressButtonInDialogQuit>,
                                      public engine::IPointerDownHandler {
public:
    std::string mess;
    engine::Ref<engine::GameObject> OJReceive;

    void OnMouseDown() override;
    void OnPointerDown(engine::PointerEventData& data) override;

private:
    void Send_();
};

}  // namespace salon
