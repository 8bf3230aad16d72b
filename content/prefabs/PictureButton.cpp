/*
 * Puts a picture, a press rectangle and the button behaviour on one object, and returns the button
 * for the caller to wire.
 */
#include "content/prefabs/PictureButton.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {

engine::Button* MakePictureButton(SceneBuilder& b, const std::string& name, engine::Transform* parent, engine::Vector3 at,
                                  const std::string& sprite, float size, const char* layer, int order) {
    engine::GameObject* o = b.Object(name, parent, at);
    b.Picture(o, sprite, layer, order);
    // The press square is independent of the picture's shape, so a small icon can still fill a
    // finger.
    o->AddComponent<engine::UIRect>()->size = {size, size};
    o->AddComponent<engine::Graphic>();
    return o->AddComponent<engine::Button>();
}

}  // namespace salon::content
