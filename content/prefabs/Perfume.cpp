#include "content/prefabs/Perfume.hpp"

#include "platform/anim/Animator.hpp"

namespace salon::content {
namespace {

// items/perfume's nozzle, from the bottle's pivot; fx/perfume_mist hangs there by its right end.
constexpr engine::Vector3 kNozzle{-0.46f, 0.9f, 0};
constexpr engine::Vector3 kDrift{-0.2f, 0.04f, 0};

}  // namespace

Perfume MakePerfume(SceneBuilder& b, const PerfumeConfig& config) {
    Perfume p;
    p.object = b.Object("Nuochoa", nullptr, config.at);
    p.object->transform()->SetLocalEulerZ(config.tilt);
    p.bottle = b.Object("Bottle", p.object->transform());
    b.Picture(p.bottle, "items/perfume", config.layer, config.order);
    p.mist = b.Object("Mist", p.object->transform(), kNozzle);
    const auto mist = b.Load("fx/perfume_mist");
    b.Picture(p.mist, "", config.mistLayer, config.order)->sprite = mist;

    // Each puff: the bulb squeezed (the bottle squashes a little), the cloud grows out of the
    // nozzle and drifts, then is gone for a moment.
    const float t = kPerfumePuffSeconds;
    const engine::Vector3 rest{1, 1, 1}, squeezed{1.04f, 0.94f, 1};
    p.object->AddComponent<engine::Animator>()->AddState(
        0, engine::AnimationClip::Builder("perfume_puff")
               .Scale("Bottle", {{0, rest}, {0.08f, squeezed}, {0.2f, rest}})
               .Scale("Mist", {{0, {0.3f, 0.3f, 1}}, {0.45f, {1, 1, 1}}, {0.8f, {1.12f, 1.12f, 1}}})
               .Position("Mist", {{0, kNozzle}, {0.8f, kNozzle + kDrift}})
               .Sprites("Mist", {{0, mist}, {0.8f, nullptr}})
               .Length(t)
               .Loop()
               .Build());
    p.object->SetActive(false);
    return p;
}

}  // namespace salon::content
