#include "platform/backend/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/backend/sdl/SdlRenderer.hpp"
#include "platform/core/Log.hpp"

namespace engine {

namespace {

// Portrait window: this share of the usable display height.
constexpr float kDisplayShare = 0.9f;

bool Requested(std::string_view driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && std::string_view(wanted).find(driver) != std::string_view::npos;
}

}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() { Close(); }

void SdlBackend::Close() {
    audio_.Close();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    sdl_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

bool SdlBackend::Open(const BackendOptions& options) {
    Close();
    if (options.width <= 0 || options.height <= 0) {
        Log::Error("SDL backend: unusable screen size " + std::to_string(options.width) + "x" +
                   std::to_string(options.height));
        return false;
    }
    width_ = options.width;
    height_ = options.height;
    // One touch must not also arrive as a mouse click, nor a click as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SDL backend: no display (") + SDL_GetError() +
                   "); SDL_VIDEODRIVER=dummy gives a hidden window");
        return false;
    }
    videoStarted_ = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Without a display SDL may settle on a driver that shows nothing; only use one if asked to.
    const bool invisible = driver == "dummy" || driver == "offscreen";
    if (invisible && !Requested(driver)) {
        Log::Error("SDL backend: no display (only the '" + driver +
                   "' video driver works); SDL_VIDEODRIVER=dummy gives a hidden window");
        Close();
        return false;
    }

    int windowH = 720;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        windowH = static_cast<int>(std::lround(usable.h * kDisplayShare));
    const int windowW = static_cast<int>(std::lround(windowH * static_cast<double>(width_) / height_));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden || invisible) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowW, windowH, flags);
    if (!window_) {
        Log::Error(std::string("SDL backend: cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    if (options.icon) SetIcon_(*options.icon);
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    sdl_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
        Log::Error(std::string("SDL backend: cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    // No SDL logical size: the fit is ours (Present, PointerFit), so a touch on a bar can be told
    // from one on the screen's edge, which SDL's own mapping would clamp it to.
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    SDL_RendererInfo info;
    const char* name = SDL_GetRendererInfo(sdl_, &info) == 0 ? info.name : "?";
    Log::Info("SDL backend: " + std::to_string(windowW) + "x" + std::to_string(windowH) + " window, '" +
              driver + "' video, '" + name + "' renderer");
    mouseDown_ = fingerActive_ = false;
    last_ = {};
    if (options.audio) audio_.Open();
    return true;
}

void SdlBackend::SetIcon_(const Texture2D& icon) {
    const auto& pixels = icon.Pixels();
    const int w = icon.width(), h = icon.height();
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        Log::Warning("SDL backend: the window icon '" + icon.name + "' holds no RGBA picture; no icon");
        return;
    }
    // SDL copies the pixels, so the surface may point into the texture for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("SDL backend: no window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

bool SdlBackend::SetFullscreen(bool on) {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("SDL backend: cannot switch ") + (on ? "to fullscreen" : "back to a window") + ": " +
                     SDL_GetError());
        return false;
    }
    return true;
}

bool SdlBackend::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SdlBackend::CursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

IRenderer& SdlBackend::Renderer() {
    if (renderer_) return *renderer_;
    return unopened_;
}

void SdlBackend::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void SdlBackend::SetWindowSize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

ViewFit SdlBackend::PointerFit() const {
    int w = 0, h = 0;
    WindowSize(w, h);
    return ViewFit::Of(static_cast<float>(w), static_cast<float>(h), width_, height_);
}

bool SdlBackend::Pointer(float windowX, float windowY, bool down, bool starts, BackendEvents& out) {
    const ViewFit fit = PointerFit();
    // A press or a hover on a bar is nothing; a pointer held since a press on the screen follows
    // onto a bar, and is let go there, at the screen's edge.
    const bool held = !starts && last_.down;
    if (!held && !fit.Contains(windowX, windowY)) return false;
    float x = 0, y = 0;
    fit.ToView(windowX, windowY, x, y);
    last_ = {down, {x, static_cast<float>(height_) - y}};
    out.samples.push_back(last_);
    return true;
}

void SdlBackend::PollEvents(BackendEvents& out) {
    out.Clear();
    if (!videoStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, out);
}

void SdlBackend::Handle(const SDL_Event& e, BackendEvents& out) {
    // Mouse positions are the window's screen coordinates; +0.5 names the pixel's centre.
    // Finger positions are 0..1 across the whole window.
    auto finger = [&](const SDL_TouchFingerEvent& f, bool down, bool starts) {
        int w = 0, h = 0;
        WindowSize(w, h);
        return Pointer(f.x * static_cast<float>(w), f.y * static_cast<float>(h), down, starts, out);
    };
    auto mouse = [&](int x, int y, bool down, bool starts) {
        return Pointer(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, down, starts, out);
    };
    switch (e.type) {
    case SDL_QUIT:
        out.quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
        // A pointer held when the window loses focus would never be released.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseDown_ || fingerActive_)) {
            mouseDown_ = fingerActive_ = false;
            last_.down = false;
            out.samples.push_back(last_);
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
        Log::Warning("SDL backend: the graphics device was reset; uploading textures again");
        if (renderer_) renderer_->ForgetTextures();
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                              e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
                              e.key.keysym.sym == SDLK_AC_BACK))
            out.back = true;
        else if (!e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11)
            out.toggleFullscreen = true;
        else if (!e.key.repeat && ((e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z) ||
                                   (e.key.keysym.sym >= SDLK_0 && e.key.keysym.sym <= SDLK_9)))
            out.keys.push_back(static_cast<char>(e.key.keysym.sym));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_ || mouseDown_)
            break;
        mouseDown_ = mouse(e.button.x, e.button.y, true, true);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        mouse(e.button.x, e.button.y, false, false);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // A real mouse moved: the player left the touch screen for it.
        if (!CursorShown()) SDL_ShowCursor(SDL_ENABLE);
        if (fingerActive_) break;
        mouse(e.motion.x, e.motion.y, mouseDown_, false);
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        // A pointer left where the finger is not only hides the game from a child.
        if (CursorShown()) SDL_ShowCursor(SDL_DISABLE);
        if (fingerActive_ || mouseDown_) break;
        if (finger(e.tfinger, true, true)) {
            fingerActive_ = true;
            finger_ = e.tfinger.fingerId;
        }
        break;
    case SDL_FINGERMOTION:
        if (fingerActive_ && e.tfinger.fingerId == finger_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID)
            finger(e.tfinger, true, false);
        break;
    case SDL_FINGERUP:
        if (fingerActive_ && e.tfinger.fingerId == finger_ && e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            fingerActive_ = false;
            finger(e.tfinger, false, false);
        }
        break;
    default:
        break;
    }
}

void SdlBackend::Compose_() {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    // The same fit as the pointer's, in the output's own pixels (more than the window's on HiDPI).
    const ViewFit fit = ViewFit::Of(static_cast<float>(w), static_cast<float>(h), width_, height_);
    const SDL_Rect to{static_cast<int>(fit.x), static_cast<int>(fit.y), static_cast<int>(fit.w), static_cast<int>(fit.h)};
    if (SDL_Texture* screen = renderer_->ScreenTexture(); screen && !fit.Empty()) SDL_RenderCopy(sdl_, screen, nullptr, &to);
}

void SdlBackend::Present() {
    if (!sdl_) return;
    Compose_();
    SDL_RenderPresent(sdl_);
}

bool SdlBackend::ReadWindow(Texture2D& out) {
    if (!sdl_) return false;
    Compose_();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    Texture2D shot(w, h);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, shot.Pixels().data(), w * 4) != 0) {
        Log::Warning(std::string("SDL backend: cannot read the window back: ") + SDL_GetError());
        return false;
    }
    shot.Apply();
    out = std::move(shot);
    return true;
}

}  // namespace engine
