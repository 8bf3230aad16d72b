/*
 * Implements the backend interface without a display or sound device. Drawing goes to a software
 * renderer, Present only counts, and sound goes to a mixer that runs when advanced.
 */
#pragma once
#include "platform/backend/Backend.hpp"
#include "platform/backend/headless/HeadlessAudio.hpp"
#include "platform/render/SoftwareRenderer.hpp"

namespace engine {

// No window and no events: the caller scripts the input itself. Pictures are drawn in memory.
class HeadlessBackend final : public Backend {
public:
    bool Open(const BackendOptions& options) override;
    void PollEvents(BackendEvents& out) override { out.Clear(); }
    IRenderer& Renderer() override { return renderer_; }
    void Present() override { ++presented_; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    // The output object exists either way; null tells the game to stay silent.
    IAudioOutput* Audio() override { return audioOn_ ? &audio_ : nullptr; }

    // The same object as Renderer() returns, but with its concrete type.
    SoftwareRenderer& Software() { return renderer_; }
    int PresentedFrames() const { return presented_; }

private:
    SoftwareRenderer renderer_;
    int width_ = kLogicalScreenWidth;
    int height_ = kLogicalScreenHeight;
    int presented_ = 0;
    HeadlessAudio audio_;
    bool audioOn_ = true;
};

}  // namespace engine
