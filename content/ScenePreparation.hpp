#pragma once
#include "platform/core/SceneManager.hpp"

namespace salon::content {

// A scene's preparation: its builder is first run into a world that is thrown away, with the
// resources only noting what it asks for that is not in memory; then the noted files start
// decoding on worker threads and each is taken as a step of its own (a big picture decoded there
// and then, without threads, in a frame of its own), and last come the scene's own
// steps (`more`). The real build then finds everything in memory.
engine::ScenePreparer PrepareByListing(engine::SceneBuilder build, engine::ScenePreparer more = {});

}  // namespace salon::content
