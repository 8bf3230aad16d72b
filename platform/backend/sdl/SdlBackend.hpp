#pragma once
#include <cstdint>
#include <memory>

#include "platform/backend/Backend.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/render/SoftwareRenderer.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderer;

// A real window: portrait, fitted to the display, the game's logical screen letterboxed inside.
// Mouse and the first finger drive the pointer; Escape and Android's back key are "back".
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

    bool IsOpen() const { return renderer_ != nullptr; }
    // The window's size in screen coordinates, for tests of the letterbox.
    void WindowSize(int& width, int& height) const;
    void SetWindowSize(int width, int height);

private:
    void Close();
    void Handle(const SDL_Event& event, BackendEvents& out);
    PointerSample FromLogical(float x, float y, bool down) const;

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
