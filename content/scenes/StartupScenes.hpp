#pragma once
#include <string>

namespace engine {
class World;
}

namespace salon::content {

// The terms screen: a sheet standing for the terms, a link to them for grown-ups (behind the
// grown-up check) and the big tick that goes on to start-up.
void BuildTermsScene(engine::World& world);

// The start-up scene: the salon wall while the music object plays its jingle, then the title.
void BuildHomeLoadingScene(engine::World& world);

// The title: the salon's sign, the big play button on to the level list, more games for
// grown-ups, and the pause dialog on the back key.
void BuildHomeScene(engine::World& world);

// The loading screen between a button and the scene it asked for: a turning ring, then on.
void BuildLoadingScene(engine::World& world);


}  // namespace salon::content
