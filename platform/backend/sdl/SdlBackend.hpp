#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Backend.hpp"
#include "platform/backend/sdl/ScreenDiff.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/backend/sdl/ViewFit.hpp"
#include "platform/render/SoftwareRenderer.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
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
//
// Where SDL's renderer has no graphics card behind it (SDL's software one, or OpenGL on llvmpipe)
// drawing every triangle through it costs ten times what the game's own software renderer does,
// so there the game draws into memory and the window gets one texture, of which each frame sends
// only the rectangle that changed.
class SdlBackend final : public Backend {
public:
    enum class RenderPath { Automatic, Gpu, Software };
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

    // Before Open. Automatic follows SALON_RENDER_PATH (gpu or software) if set, else the renderer.
    void ChooseRenderPath(RenderPath path) { wanted_ = path; }
    bool SoftwarePath() const { return software_; }
    // Pixels sent to the window's texture so far on the software path.
    uint64_t PresentedTexels() const { return presentedTexels_; }

    bool IsOpen() const { return sdl_ != nullptr; }
    // The window's size in screen coordinates, for tests of the letterbox.
    void WindowSize(int& width, int& height) const;
    void SetWindowSize(int width, int height);
    // What the window shows, in its output pixels: the screen in its fit with the bars around it.
    bool ReadWindow(Texture2D& out);

private:
    void Close();
    // Draws `screen` into the window's fit, over black bars.
    void Compose_(SDL_Texture* screen);
    // The texture showing the last screen picture; `changed` false when the window already has it.
    SDL_Texture* Screen_(bool& changed);
    // True when pictures would be drawn by the CPU anyway; `why` names what SDL reported.
    bool WithoutGpu_(std::string& why) const;
    // Sends what changed of the software renderer's screen to the window's texture.
    SDL_Texture* StreamScreen_(bool& changed);
    // On the software path, waits out the rest of the display's frame when vsync was asked for.
    void Pace_();
    // The browser's software path: what changed of the screen, scaled straight into the window's
    // surface (WindowStretch), instead of SDL's stretch of the whole screen. False when that surface
    // is not one it can write, for SDL's way.
    bool PresentToSurface_();
    void Handle(const SDL_Event& event, BackendEvents& out);
    void SetIcon_(const Texture2D& icon);
    // Where the screen sits in the window, in the window's screen coordinates (as pointers are).
    ViewFit PointerFit() const;
    // A pointer at a window point; false, and nothing sent, when a press starts on a bar.
    bool Pointer(float windowX, float windowY, bool down, bool starts, BackendEvents& out);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SoftwareRenderer cpu_;  // the software path's renderer, and so Renderer() is always usable
    RenderPath wanted_ = RenderPath::Automatic;
    bool software_ = false;
    SDL_Texture* stream_ = nullptr;
    int streamW_ = 0, streamH_ = 0;
    ScreenDiff diff_;
    uint64_t presentedTexels_ = 0;
    bool vsync_ = true;
    bool windowStale_ = true;  // shown, exposed or resized since the last present
    SDL_Surface* surface_ = nullptr;  // the window surface PresentToSurface_ drew last
    uint64_t lastPresent_ = 0;  // SDL_GetPerformanceCounter at the last paced frame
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
