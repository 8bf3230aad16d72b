#pragma once
#include "content/prefabs/SalonTool.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class DrapToShowAction;
}

namespace salon::content {

struct HairClipConfig {
    engine::Transform* parent = nullptr;  // the prop waits here, shown and hidden with it
    engine::Vector3 rest{};               // local to `parent`
    engine::Transform* head = nullptr;    // head space: the worn clip and where it is clipped on
    const char* layer = kLayerItem;
    int order = 10;
    int wornOrder = 4;
};

struct HairClip {
    SalonTool tool{};
    engine::GameObject* worn = nullptr;    // hidden until the clip reaches the hair
    engine::GameObject* target = nullptr;  // the side of the head, live only while the prop is
    DrapToShowAction* show = nullptr;
};

// A hair clip the child drags from its rest onto the side of the head, where it stays.
HairClip MakeHairClip(SceneBuilder& b, const HairClipConfig& config);

}  // namespace salon::content
