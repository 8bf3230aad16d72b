#pragma once
#include <functional>
#include <span>

#include "platform/render/IRenderer.hpp"

namespace engine {

// Passes every offscreen picture on (photos, paint), and the screen's only when `drawScreen` says
// so: a run nobody watches draws just the frames something reads, a screenshot or a pixel check.
// Each screen that is drawn is drawn in full, so those frames are exactly what they always were.
class ScreenGate final : public IRenderer {
public:
    explicit ScreenGate(IRenderer& inner) : inner_(inner) {}

    void Render(int width, int height, Color clear, std::span<const DrawItem> items,
                Texture2D* offscreen) override {
        if (offscreen || !drawScreen || drawScreen()) inner_.Render(width, height, clear, items, offscreen);
        else ++skipped_;
    }
    bool ReadScreen(Texture2D& out) override { return inner_.ReadScreen(out); }

    // Asked as each frame's screen is about to be drawn; unset: every frame is drawn.
    std::function<bool()> drawScreen;
    int skipped() const { return skipped_; }

private:
    IRenderer& inner_;
    int skipped_ = 0;
};

}  // namespace engine
