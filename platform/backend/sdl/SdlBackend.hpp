#pragma once
#include <cstdint>
#include <memory>

#include "platform/backend/Backend.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/backend/sdl/ViewFit.hpp"
#include "platform/render/SoftwareRenderer.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderer;

// A real window: portrait, fitted to the display and resizable; the game's screen stays whole in
// it, as large as fits, with bars on the sides left over. Mouse and the first finger drive the
// pointer through the same fit: a press on a bar is no press, and a drag that runs onto a bar
// stays at the screen's edge. The mouse events SDL makes from a touch are dropped, so one touch
// is one press. Escape and Android's back key are "back"; F11 asks for fullscreen or a window.
// The mouse pointer hides while a finger is used on a touch screen and comes back when the
// mouse moves.
// SDL_VIDEODRIVER=dummy gives a hidden window with SDL's software renderer (tests, CI).
class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Open(const BackendOptions& options) override;
    void PollEvents(BackendEvents& out) override;
    IRenderer& Renderer() override;
    void Present() override;
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    IAudioOutput* Audio() override { return audio_.IsOpen() ? &audio_ : nullptr; }
    bool SetFullscreen(bool on) override;
    bool Fullscreen() const override;
    // Whether SDL shows the mouse pointer, for tests of the touch hiding.
    static bool CursorShown();

    bool IsOpen() const { return renderer_ != nullptr; }
    // The window's size in screen coordinates, for tests of the letterbox.
    void WindowSize(int& width, int& height) const;
    void SetWindowSize(int width, int height);
    // What the window shows, in its output pixels: the screen in its fit with the bars around it.
    bool ReadWindow(Texture2D& out);

private:
    void Close();
    // Draws the last screen picture into the window's fit, over black bars.
    void Compose_();
    void Handle(const SDL_Event& event, BackendEvents& out);
    void SetIcon_(const Texture2D& icon);
    // Where the screen sits in the window, in the window's screen coordinates (as pointers are).
    ViewFit PointerFit() const;
    // A pointer at a window point; false, and nothing sent, when a press starts on a bar.
    bool Pointer(float windowX, float windowY, bool down, bool starts, BackendEvents& out);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SoftwareRenderer unopened_;  // so Renderer() is always usable
    bool videoStarted_ = false;
    int width_ = kLogicalScreenWidth;
    int height_ = kLogicalScreenHeight;
    bool mouseDown_ = false;
    bool fingerActive_ = false;
    int64_t finger_ = 0;
    PointerSample last_;
    SdlAudio audio_;
};

}  // namespace engine
