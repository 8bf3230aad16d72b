/*
 * Turns calls into SDL events: each starts zeroed, gets the fields its kind needs and goes through
 * Push into SDL's queue. The call returns before the event is handled, so its effect shows only
 * once the queue is polled. No state is kept between calls, so a press and its release are two
 * separate calls.
 */
#include "platform/backend/sdl/SdlEventInjector.hpp"

#include <SDL.h>

namespace engine {

namespace {

// Falls from mouse focus to keyboard focus to window 1, because a hidden window may have neither
// focus and SDL numbers windows from 1. With no window at all the id is 0.
Uint32 WindowId() {
    SDL_Window* window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetWindowFromID(1);
    return window ? SDL_GetWindowID(window) : 0;
}

// SDL_PushEvent gives 0 when an event filter dropped the event and a negative value on error; both
// come back as false.
bool Push(SDL_Event& e) { return SDL_PushEvent(&e) == 1; }

bool Key(SDL_Scancode code, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.windowID = WindowId();
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    return Push(e);
}

}  // namespace

bool SdlEventInjector::MouseButton(int windowX, int windowY, bool down, bool fromTouch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = windowX;
    e.button.y = windowY;
    return Push(e);
}

bool SdlEventInjector::MouseMotion(int windowX, int windowY, bool fromTouch) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = windowX;
    e.motion.y = windowY;
    return Push(e);
}

bool SdlEventInjector::Finger(int fingerId, float x, float y, int phase) {
    SDL_Event e{};
    // Phases other than 0 and 1 fall through to a finger up.
    e.type = phase == 0 ? SDL_FINGERDOWN : phase == 1 ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = phase == 2 ? 0.0f : 1.0f;
    e.tfinger.windowID = WindowId();
    return Push(e);
}

bool SdlEventInjector::FullscreenKey() { return Key(SDL_SCANCODE_F11, SDLK_F11); }

bool SdlEventInjector::BackKey() { return Key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK); }
bool SdlEventInjector::EscapeKey() { return Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); }

bool SdlEventInjector::Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return Push(e);
}

bool SdlEventInjector::DeviceReset() {
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    return Push(e);
}

}  // namespace engine
