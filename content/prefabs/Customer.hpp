#pragma once
#include <string>

#include "content/prefabs/CustomerVariant.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon::content {

struct CustomerConfig {
    std::string tone = "light";  // picks the body and head pictures
    engine::Vector3 at{};        // the head centre: every layer's pivot
    const char* layer = kLayerDefault;
    // Sorting orders, back to front.
    int chairOrder = 0, bodyOrder = 2, headOrder = 3, faceOrder = 4;
    // The one-picture face; off when the face is built in layers (CustomerFace).
    bool wholeFace = true;
    // Her head outline and the colour of her top; the face's own features are CustomerFace's.
    CustomerVariant variant{};
};

// The customer in her chair.
engine::GameObject* MakeCustomer(SceneBuilder& b, const CustomerConfig& config);

}  // namespace salon::content
