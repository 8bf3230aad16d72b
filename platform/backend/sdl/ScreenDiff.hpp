#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Texture2D.hpp"

namespace engine {

// The copy of the last picture sent to the window, and what a new one changes of it: the
// window path sends only that rectangle. It finds the change itself, by comparing rows, so it
// needs nothing from whoever drew the picture.
class ScreenDiff {
public:
    // The bounds of the pixels of `picture` (RGBA, rows from the top) that differ from the copy,
    // and the copy brought up to date; the whole picture when its size changed or after Forget.
    RectInt Take(const Texture2D& picture);
    // The next Take is the whole picture (the window's texture was lost).
    void Forget() { shown_.clear(); }

private:
    std::vector<uint32_t> shown_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
