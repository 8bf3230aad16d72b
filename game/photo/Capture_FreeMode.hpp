#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture2D.hpp"

namespace salon {

// The free-mode camera: the whole picture on the photo screen, no scoring. Saving keeps the photo
// as a file; the saved sound and notice come once the file is really there, and a photo that could
// not be kept gets a sound and a notice of its own.
class Capture_FreeMode final : public engine::Cloneable<Capture_FreeMode> {
public:
    // How long the saved notice stays, in seconds of game time.
    static constexpr double kNoticeSeconds = 2.0;

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SpriteRenderer> imgKhunghinh;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    // The sorting layers in the photo (the customer and her salon); empty: everything the camera sees.
    std::vector<std::string> sortingLayers_;
    engine::Ref<engine::GameObject> GrCapture;
    engine::Ref<engine::GameObject> GrBT1;
    engine::Ref<engine::GameObject> GrBT2;
    engine::Ref<engine::GameObject> CaptureDone;
    // The notice that the photo could not be kept; may be empty.
    engine::Ref<engine::GameObject> CaptureFailed;

    void Start() override;
    void CaptureScreen();
    void save();
    void CloseCaptureDone();
    const engine::MethodTable& Methods() const override;

    const std::shared_ptr<engine::Texture2D>& shot() const { return screenShot; }
    bool saved() const { return IsShow; }

private:
    // The child is told how the save went: sound and notice, the notice for kNoticeSeconds.
    void Tell_(bool kept);

    int resWidth = 0;
    int resHeight = 0;
    std::shared_ptr<engine::Texture2D> screenShot;
    bool IsShow = false;
    std::uint64_t keptId_ = 0;
};

}  // namespace salon
