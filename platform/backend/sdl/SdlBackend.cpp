#include "platform/backend/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/backend/sdl/SdlRenderer.hpp"
#include "platform/backend/sdl/WindowStretch.hpp"
#include "platform/core/Log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// Portrait window: this share of the usable display height.
constexpr float kDisplayShare = 0.9f;

// Searches for the name inside the variable because SDL_VIDEODRIVER may hold a comma-separated
// list. With "x11,dummy" set, "dummy" counts as requested; with the variable unset nothing does.
bool Requested(std::string_view driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && std::string_view(wanted).find(driver) != std::string_view::npos;
}

// What SALON_RENDER_PATH asks for, when `path` leaves it open.
SdlBackend::RenderPath Wanted(SdlBackend::RenderPath path) {
    if (path != SdlBackend::RenderPath::Automatic) return path;
    const char* env = std::getenv("SALON_RENDER_PATH");
    const std::string_view asked = env ? env : "";
    if (asked == "gpu") return SdlBackend::RenderPath::Gpu;
    if (asked == "software") return SdlBackend::RenderPath::Software;
    if (!asked.empty()) Log::Warning("SDL backend: SALON_RENDER_PATH='" + std::string(asked) + "' is not gpu or software; choosing by the renderer");
    return SdlBackend::RenderPath::Automatic;
}

// The CPU rasterizers that stand in for a graphics card, by the names their GL renderer strings hold.
constexpr std::array kCpuRasterizers{"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "SwiftShader"};

bool CpuRasterizer(const std::string& gl) {
    for (const char* cpu : kCpuRasterizers)
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}

#ifdef __EMSCRIPTEN__
// The browser's own name of its WebGL renderer (the page's context says only "WebKit WebGL"), from
// a context of a canvas of its own, so the page's canvas stays free for either way of drawing; empty
// without WebGL.
EM_JS(void, SalonWebGlRenderer, (char* out, int size), {
    var gl = document.createElement("canvas").getContext("webgl");
    var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    var name = gl ? (info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) : "";
    var lose = gl && gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    stringToUTF8(String(name || ""), out, size);
});
#endif

// False, saying why, when the machine has no device a GPU driver could use, so OpenGL could only be
// emulated; in a browser, when WebGL is drawn by the CPU (or missing).
bool HasGraphicsDevice(std::string& why) {
#if defined(__EMSCRIPTEN__)
    char name[256] = {};
    SalonWebGlRenderer(name, sizeof name);
    why = name[0] ? "WebGL renderer '" + std::string(name) + "'" : "no WebGL";
    return name[0] && !CpuRasterizer(name);
#elif defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with("card") || file.starts_with("renderD")) return true;
    }
    why = "no graphics device in /dev/dri";
    return false;
#else
    (void)why;
    return true;
#endif
}

// SDL's software renderer, by its index: SDL_RENDER_DRIVER would otherwise win.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i)
        if (SDL_RendererInfo d; SDL_GetRenderDriverInfo(i, &d) == 0 && d.name && std::string_view(d.name) == "software")
            index = i;
    return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
}

// RGBA bytes to ARGB8888 words (bytes B, G, R, A on little-endian machines), the format every
// SDL renderer takes without a conversion of its own.
void ToArgb(const uint8_t* from, uint8_t* to, int count) {
    for (int i = 0; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, from + i * 4, 4);
        const uint32_t out = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        std::memcpy(to + i * 4, &out, 4);
    }
}

}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() { Close(); }

void SdlBackend::Close() {
    audio_.Close();
    renderer_.reset();
    if (stream_) SDL_DestroyTexture(stream_);
    stream_ = nullptr;
    streamW_ = streamH_ = 0;
    diff_.Forget();
    surface_ = nullptr;
    software_ = false;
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
    vsync_ = options.vsync;
    windowStale_ = true;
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
    // SDL's software renderer writes straight to the window (X11 shared memory), not through an
    // OpenGL that may itself be emulated; GPU renderers do not use that framebuffer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const RenderPath path = Wanted(wanted_);
    std::string why = "SALON_RENDER_PATH";
    // With no graphics device at all, no OpenGL context is made only to learn it is emulated.
    std::string noDeviceWhy;
    const bool noDevice = path == RenderPath::Automatic && !HasGraphicsDevice(noDeviceWhy);
    if (noDevice) why = noDeviceWhy;
    if (path == RenderPath::Software || noDevice) sdl_ = CreateSoftwareRenderer(window_);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
        Log::Error(std::string("SDL backend: cannot create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    // No SDL logical size: the fit is ours (Present, PointerFit), so a touch on a bar can be told
    // from one on the screen's edge, which SDL's own mapping would clamp it to.
    SDL_RendererInfo info;
    const char* name = SDL_GetRendererInfo(sdl_, &info) == 0 ? info.name : "?";
    Log::Info("SDL backend: " + std::to_string(windowW) + "x" + std::to_string(windowH) + " window, '" +
              driver + "' video, '" + name + "' renderer");
    if (path == RenderPath::Automatic && !noDevice) software_ = WithoutGpu_(why);
    else software_ = path != RenderPath::Gpu;
    Log::Info(std::string("renderer: ") + name + " (software path: " + (software_ ? "yes" : "no") + ", " + why +
              (software_ ? "; shown through SDL's software renderer)" : ")"));
    if (software_ && std::string_view(name) != "software") {
        // One texture a frame is cheapest through SDL's own software renderer.
        SDL_DestroyRenderer(sdl_);
        sdl_ = CreateSoftwareRenderer(window_);
        if (!sdl_) {
            Log::Error(std::string("SDL backend: cannot create SDL's software renderer: ") + SDL_GetError());
            Close();
            return false;
        }
    }
    if (!software_) renderer_ = std::make_unique<SdlRenderer>(sdl_);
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

bool SdlBackend::WithoutGpu_(std::string& why) const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) != 0) {
        why = "SDL says nothing of its renderer";
        return true;
    }
    const std::string_view name = info.name ? info.name : "";
    if (name == "software" || !(info.flags & SDL_RENDERER_ACCELERATED)) {
        why = "not accelerated";
        return true;
    }
    if (name.starts_with("opengl")) {
        // Mesa's CPU rasterizers call themselves accelerated; their GL_RENDERER string tells.
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = get(kGlRenderer)) {
                const std::string gl(reinterpret_cast<const char*>(text));
                why = "GL renderer '" + gl + "'";
                return CpuRasterizer(gl);
            }
    }
    why = "accelerated";
    return false;
}

IRenderer& SdlBackend::Renderer() {
    if (renderer_) return *renderer_;
    return cpu_;
}

void SdlBackend::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void SdlBackend::SetWindowSize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

// Worked out afresh for each pointer event, so a resize takes effect at once without any stored
// fit to update.
ViewFit SdlBackend::PointerFit() const {
    int w = 0, h = 0;
    WindowSize(w, h);
    return ViewFit::Of(static_cast<float>(w), static_cast<float>(h), width_, height_);
}

// `starts` marks a new press; moves and releases pass false. The result tells Handle whether a
// press was taken, and last_ remembers the sample for the next event.
bool SdlBackend::Pointer(float windowX, float windowY, bool down, bool starts, BackendEvents& out) {
    const ViewFit fit = PointerFit();
    // A press or a hover on a bar is nothing; a pointer held since a press on the screen follows
    // onto a bar, and is let go there, at the screen's edge.
    const bool held = !starts && last_.down;
    if (!held && !fit.Contains(windowX, windowY)) return false;
    float x = 0, y = 0;
    fit.ToView(windowX, windowY, x, y);
    // SDL counts y down from the top, while samples count up from the bottom: on a 960 high
    // screen, a point 100 below the top edge becomes y = 860.
    last_ = {down, {x, static_cast<float>(height_) - y}};
    out.samples.push_back(last_);
    return true;
}

void SdlBackend::PollEvents(BackendEvents& out) {
    // Cleared even when no window is open, so a caller never sees the previous poll's events
    // twice.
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
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED)
            windowStale_ = true;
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
        if (stream_) SDL_DestroyTexture(stream_);
        stream_ = nullptr;
        windowStale_ = true;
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

SDL_Texture* SdlBackend::Screen_(bool& changed) {
    changed = true;
    return software_ ? StreamScreen_(changed) : renderer_->ScreenTexture();
}

void SdlBackend::Compose_(SDL_Texture* screen) {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    // The same fit as the pointer's, in the output's own pixels (more than the window's on HiDPI).
    const ViewFit fit = ViewFit::Of(static_cast<float>(w), static_cast<float>(h), width_, height_);
    const SDL_Rect to{static_cast<int>(fit.x), static_cast<int>(fit.y), static_cast<int>(fit.w), static_cast<int>(fit.h)};
    if (screen && !fit.Empty()) SDL_RenderCopy(sdl_, screen, nullptr, &to);
}

SDL_Texture* SdlBackend::StreamScreen_(bool& changed) {
    changed = false;
    if (!cpu_.HasScreen()) return nullptr;
    const Texture2D& screen = cpu_.Screen();
    const int w = screen.width(), h = screen.height();
    if (!stream_ || streamW_ != w || streamH_ != h) {
        if (!EnsureSdlTexture(sdl_, stream_, streamW_, streamH_, w, h, SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STREAMING, "SDL backend", "window texture"))
            return nullptr;
        diff_.Forget();
    }
    const RectInt part = diff_.Take(screen);
    if (part.Empty()) return stream_;
    changed = true;
    const SDL_Rect rect{part.x, part.y, part.w, part.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(stream_, &rect, &pixels, &pitch) != 0) {
        Log::Error(std::string("SDL backend: cannot update the window's texture: ") + SDL_GetError());
        diff_.Forget();
        return stream_;
    }
    for (int row = 0; row < part.h; ++row)
        ToArgb(screen.RowFromTop(part.y + row) + static_cast<size_t>(part.x) * 4,
               static_cast<uint8_t*>(pixels) + static_cast<size_t>(row) * static_cast<size_t>(pitch), part.w);
    SDL_UnlockTexture(stream_);
    presentedTexels_ += static_cast<uint64_t>(part.w) * static_cast<uint64_t>(part.h);
    return stream_;
}

void SdlBackend::Present() {
    if (!sdl_) return;
#ifdef __EMSCRIPTEN__
    if (software_ && PresentToSurface_()) return;
#endif
    bool changed = true;
    SDL_Texture* screen = Screen_(changed);
    // The window already shows an unchanged picture.
    if (changed || windowStale_) {
        Compose_(screen);
        SDL_RenderPresent(sdl_);
        windowStale_ = false;
    }
    if (software_) Pace_();
}

bool SdlBackend::PresentToSurface_() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // Bytes R, G, B and one more, as the screen's own.
    if (!surface || (surface->format->format != SDL_PIXELFORMAT_BGR888 && surface->format->format != SDL_PIXELFORMAT_ABGR8888))
        return false;
    if (!cpu_.HasScreen()) return true;
    const Texture2D& screen = cpu_.Screen();
    if (windowStale_ || surface != surface_) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        diff_.Forget();
        surface_ = surface;
        windowStale_ = false;
    }
    const RectInt part = diff_.Take(screen);
    if (part.Empty()) return true;
    const ViewFit fit = ViewFit::Of(static_cast<float>(surface->w), static_cast<float>(surface->h), width_, height_);
    const RectInt to{static_cast<int>(fit.x), static_cast<int>(fit.y), static_cast<int>(fit.w), static_cast<int>(fit.h)};
    WindowStretch::Draw(screen, part, to, static_cast<uint8_t*>(surface->pixels), surface->pitch);
    presentedTexels_ += static_cast<uint64_t>(part.w) * static_cast<uint64_t>(part.h);
    SDL_UpdateWindowSurface(window_);
    return true;
}

void SdlBackend::Pace_() {
    // SDL's software renderer does not wait for the display: without this the game would draw as
    // fast as the CPU goes.
    if (!vsync_) return;
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace the loop, and SDL_Delay could only spin there.
    return;
#endif
    SDL_DisplayMode mode;
    const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t due = lastPresent_ + frequency / static_cast<uint64_t>(hz);
    const uint64_t now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0 && now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    // A late frame starts the count again rather than hurrying the next ones.
    lastPresent_ = lastPresent_ != 0 && now < due ? due : SDL_GetPerformanceCounter();
}

bool SdlBackend::ReadWindow(Texture2D& out) {
    if (!sdl_) return false;
    bool changed = true;
    Compose_(Screen_(changed));
    surface_ = nullptr;  // drawn over as a whole: the browser's next present starts from scratch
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
