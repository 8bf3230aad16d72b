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

// The story level's photo: the finished look rendered once, framed on the photo screen, scored
// (the stars appear with it), and kept as a file when the child saves it.
class Capture final : public engine::Cloneable<Capture> {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SpriteRenderer> imgKhunghinh;
    // At least 458 x 752 pixels, for the cut.
    std::shared_ptr<engine::RenderTexture> renderTexture;
    // The sorting layers in the photo (the customer and her salon); empty: everything the camera sees.
    std::vector<std::string> sortingLayers_;
    // The photo screen; carries the CheckCompare that scores the look.
    engine::Ref<engine::GameObject> GrCapture;
    engine::Ref<engine::GameObject> GrBT1;
    engine::Ref<engine::GameObject> GrBT2;
    engine::Ref<engine::GameObject> EyeClose;
    // Shown in place of EyeClose when the saved photo could not be kept; may be empty.
    engine::Ref<engine::GameObject> CaptureFailed;

    void Start() override;
    void CaptureScreen();
    void save();
    const engine::MethodTable& Methods() const override;

    const std::shared_ptr<engine::Texture2D>& shot() const { return screenShot; }
    bool saved() const { return IsShow; }

private:
    void NotKept_();

    int resWidth = 0;
    int resHeight = 0;
    std::shared_ptr<engine::Texture2D> screenShot;
    bool IsShow = false;
    std::uint64_t keptId_ = 0;  // the photo last handed to the store: one photo, one file
};

}  // namespace salon
