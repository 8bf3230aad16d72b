#pragma once

namespace engine {

// Puts input into SDL's own event queue, as the system would, so tests can drive SdlBackend
// without including SDL. Window coordinates are the window's own pixels, top-left origin;
// finger coordinates are 0..1 across the window. False if SDL refused the event.
struct SdlEventInjector {
    static bool MouseButton(int windowX, int windowY, bool down, bool fromTouch = false);
    static bool MouseMotion(int windowX, int windowY, bool fromTouch = false);
    static bool Finger(int fingerId, float x, float y, int phase);  // phase: 0 down, 1 move, 2 up
    static bool BackKey();
    static bool EscapeKey();
    static bool FullscreenKey();  // F11
    static bool Quit();
    static bool DeviceReset();  // as when the GPU context is lost
};

}  // namespace engine
