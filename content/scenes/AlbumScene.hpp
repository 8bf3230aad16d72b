#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace salon::content {

// The photo album: the photos the game kept, newest first, one at a time in a frame; swipe or the
// arrows to move on, the house to go back to the title, the bin (past the grown-up check) to delete.
// `folder` empty: the world's photo store's folder.
void BuildAlbumScene(engine::World& world, const std::filesystem::path& folder = {});

}  // namespace salon::content
