#pragma once
#include <string>
#include <vector>

#include "platform/input/PointerSample.hpp"
#include "platform/render/IRenderer.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {

class IAudioOutput;

// The game's screen in its own pixels, whatever the window or display.
inline constexpr int kLogicalScreenWidth = 720;
inline constexpr int kLogicalScreenHeight = 1200;

struct BackendOptions {
    std::string title = "Salon";
    int width = kLogicalScreenWidth;
    int height = kLogicalScreenHeight;
    bool hidden = false;  // a window nobody sees (automation)
    bool vsync = true;
    bool audio = true;  // false: no sound output at all
    bool fullscreen = false;  // the whole display, at its own resolution
    const Texture2D* icon = nullptr;  // the window's icon (RGBA); none when null or empty
};

// What happened since the last poll.
struct BackendEvents {
    std::vector<PointerSample> samples;  // in order, screen pixels, y up
    bool back = false;
    bool quit = false;
    std::string keys;  // letter and digit keys pressed, lower case (development shortcuts)
    bool toggleFullscreen = false;  // F11
    void Clear() {
        samples.clear();
        keys.clear();
        back = quit = toggleFullscreen = false;
    }
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Open(const BackendOptions& options) = 0;
    // Replaces `out` with the events since the previous call.
    virtual void PollEvents(BackendEvents& out) = 0;
    virtual IRenderer& Renderer() = 0;
    // Shows the last screen picture.
    virtual void Present() = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Where the game's sound goes; null when there is none (the game is then silent).
    virtual IAudioOutput* Audio() { return nullptr; }
    // Whole display or a window; false when there is no window to change.
    virtual bool SetFullscreen(bool /*on*/) { return false; }
    virtual bool Fullscreen() const { return false; }
};

}  // namespace engine
