#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon::content {

struct PerfumeConfig {
    // The bottle's middle, beside the customer's head on the right, its nozzle at her crown.
    engine::Vector3 at = HeadCentre() + engine::Vector3{2.5f, 0.55f, 0};
    float tilt = 10;  // degrees, so the nozzle points a little down at the hair
    const char* layer = kLayerItem;
    const char* mistLayer = kLayerParticle;
    int order = 30;
};

struct Perfume {
    engine::GameObject* object = nullptr;  // "Nuochoa", inactive: the finishing sequence shows it
    engine::GameObject* bottle = nullptr;
    engine::GameObject* mist = nullptr;
};

inline constexpr float kPerfumePuffSeconds = 1.1f;

// The perfume bottle puffing its mist at the hair, over and over while it is shown.
Perfume MakePerfume(SceneBuilder& b, const PerfumeConfig& config);

}  // namespace salon::content
