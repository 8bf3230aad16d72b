#include "content/prefabs/FinishButton.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {

FinishButton MakeFinishButton(SceneBuilder& b, const FinishButtonConfig& config) {
    FinishButton f;
    f.object = b.Object("BtDone", config.parent);
    f.object->transform()->SetPosition(config.at);
    if (!config.parent) f.object->AddComponent<engine::Canvas>();
    f.object->AddComponent<engine::UIRect>()->size = {config.size, config.size};
    f.object->AddComponent<engine::Graphic>();
    f.button = f.object->AddComponent<engine::Button>();

    // The picture breathes on a child, so the button's own squash on a press stays its own.
    engine::GameObject* art = b.Object("Art", f.object->transform());
    // The picture is drawn for a button this big; it keeps to the rect of any other size.
    constexpr float kDrawnFor = 1.5f;
    engine::GameObject* face = b.Object("Face", art->transform());
    face->transform()->SetLocalScale({config.size / kDrawnFor, config.size / kDrawnFor, 1});
    b.Picture(face, "ui/button_done", config.layer, config.order);
    const engine::Vector3 rest{1, 1, 1}, big{1.07f, 1.07f, 1};
    f.object->AddComponent<engine::Animator>()->AddState(
        0, engine::AnimationClip::Builder("done_breathe")
               .Scale("Art", {{0, rest}, {0.6f, big}, {1.2f, rest}, {2.0f, rest}})
               .Loop()
               .Build());
    return f;
}

}  // namespace salon::content
