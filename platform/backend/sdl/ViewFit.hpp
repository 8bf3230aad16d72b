#pragma once

namespace engine {

// Where the game's fixed-size view sits in a window of any shape: as large as fits, centred, with
// bars on the two sides left over (letterbox or pillarbox). Window units are whatever the caller
// measures the window in (screen coordinates for pointers, pixels for drawing).
struct ViewFit {
    float x = 0, y = 0, w = 0, h = 0;  // the view's rectangle in the window, top-left origin
    float scale = 0;                   // window units per view pixel
    int viewW = 0, viewH = 0;

    static ViewFit Of(float windowW, float windowH, int viewW, int viewH);

    bool Empty() const { return w <= 0 || h <= 0; }
    // The window point is on the view, not on a bar.
    bool Contains(float windowX, float windowY) const;
    // The view pixel under a window point, top-left origin; a point on a bar is brought to the
    // nearest edge of the view.
    void ToView(float windowX, float windowY, float& viewX, float& viewY) const;
};

}  // namespace engine
