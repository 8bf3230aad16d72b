/*
 * Builds a cut effect as a small object tree: the controller and its sound source at the root, up
 * to eight falling-lock templates and one particle object below it. The templates and the particle
 * object are left inactive, and the controller receives a reference to each.
 */
#include "content/prefabs/CutEffect.hpp"

#include "game/dressup/SortingLayer.hpp"
#include "game/hair/FallingLock.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace salon::content {

using engine::GameObject;

KeoCutEffControl* MakeCutEffect(SceneBuilder& b, const CutEffectConfig& config) {
    GameObject* effects = b.Object(config.name);
    auto* cutEffect = effects->AddComponent<KeoCutEffControl>();
    effects->AddComponent<engine::AudioSource>();
    cutEffect->audioCut = config.snip;

    // Pointers to the controller's own fields, in the order of config.locks: side first, then
    // length - 1. Side 1 with index 2, a right lock of length 3, fills R_Eff_V; a changed order
    // here would show the wrong lock.
    engine::Ref<GameObject>* slots[2][4] = {
        {&cutEffect->L_Eff_SN, &cutEffect->L_Eff_N, &cutEffect->L_Eff_V, &cutEffect->L_Eff_D},
        {&cutEffect->R_Eff_SN, &cutEffect->R_Eff_N, &cutEffect->R_Eff_V, &cutEffect->R_Eff_D}};
    for (size_t side = 0; side < 2; ++side)
        for (size_t i = 0; i < 4; ++i) {
            const auto& lockConfig = config.locks[side][i];
            // A length without a template leaves its controller field untouched.
            if (!lockConfig) continue;
            const std::string suffix = std::string(side == 0 ? "L_" : "R_") + std::string(kLengthTags[i]);
            // The template slides; the lock inside it falls and fades, so it reads as hair dropping.
            GameObject* slide = b.Object("Lock_" + suffix, effects->transform(), lockConfig->at);
            GameObject* lock = b.Object("Lock", slide->transform());
            b.Picture(lock, lockConfig->sprite, config.lockLayer, config.lockOrder);
            // The rim is a child of the lock, so it moves with it, and sits one order lower: 4
            // behind a lock at 5.
            if (!lockConfig->rim.empty())
                b.Picture(b.Object("Rim", lock->transform()), lockConfig->rim, config.lockLayer, config.lockOrder - 1);
            lock->AddComponent<FallingLock>()->drop = lockConfig->drop;
            slide->SetActive(false);
            *slots[side][i] = slide;
        }

    GameObject* bits = b.Object("HairBits", effects->transform());
    auto* particles = bits->AddComponent<engine::ParticleSystem>();
    // An empty name means no sprite, and nothing is loaded for it.
    particles->sprite = config.hairBitSprite.empty() ? nullptr : b.Load(config.hairBitSprite);
    particles->emissionRate = 40;
    particles->burstCount = 8;
    particles->startLifetime = 0.7f;
    particles->duration = 1;
    particles->startSpeedMin = 0.3f;
    particles->startSpeedMax = 1.2f;
    particles->gravity = {0, -5};
    auto* sorting = bits->AddComponent<SortingLayer>();
    sorting->IsSortLayer = true;  // empty layer name: the particle layer
    sorting->layer = 1;
    bits->SetActive(false);
    cutEffect->ParticleEffHair = bits;
    return cutEffect;
}

}  // namespace salon::content
