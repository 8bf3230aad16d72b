#pragma once

namespace engine {

// The logical screen the game draws to, in pixels (portrait, aspect 0.6).
struct Screen {
    int width = 720;
    int height = 1200;
};

}  // namespace engine
