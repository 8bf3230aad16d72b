#pragma once
#include <vector>

#include "platform/core/Object.hpp"

namespace engine {

class World;
class GameObject;

// Keeps what lies in a scroll view's content from being drawn outside its viewport: every renderer
// under the content gets the viewport's bounds as its clip. A renderer that has left the content
// (a tool taken off the tray) gets its clip back off, so it does not vanish where it lands.
class ScrollMasks {
public:
    void Apply(World& world);

private:
    std::vector<Ref<GameObject>> clipped_;
};

}  // namespace engine
