#pragma once

namespace engine {
class World;
}

namespace salon::content {

// "SelectLevel": the choice of story or free play, and the story's eighteen doors on three pages
// (levels 1-2, 3-4, 5-6), one row per skin tone. From the title a short wordless welcome plays
// first; back from a level's result the doors open at once, on that level's page.
void BuildLevelSelectScene(engine::World& world);

}  // namespace salon::content
