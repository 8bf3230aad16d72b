/*
 * Simulates sprite particles in world space and turns each living one into a textured quad. Play
 * restarts the clocks and fires the burst; each Update emits by rate, then moves and ages the
 * particles and removes the expired ones. Emission and simulation are separate, so particles
 * already out finish after emission ends.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Emit(int count) {
    if (!gameObject()) return;
    World& w = world();
    Vector3 origin = transform()->position();
    // Angles count from the +x axis, hence the 90 degrees for up. Unrotated with a spread of 90,
    // particles leave between 45 and 135 degrees.
    float up = transform()->eulerZ() + 90.0f;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle = (up + w.RandomRange(-spreadDegrees * 0.5f, spreadDegrees * 0.5f)) * kDegToRad;
        float speed = w.RandomRange(startSpeedMin, startSpeedMax);
        particles_.push_back({{origin.x, origin.y},
                              {std::cos(angle) * speed, std::sin(angle) * speed},
                              0,
                              startLifetime,
                              w.RandomRange(startSizeMin, startSizeMax),
                              w.RandomRange(-180.0f, 180.0f),
                              w.RandomRange(0.0f, 360.0f)});
    }
}

void ParticleSystem::Update() {
    float dt = world().time().deltaTime();
    if (dt <= 0) return;
    if (playing_) {
        playTime_ += dt;
        // Carries the fraction of a particle between updates. At 20 per second and dt 0.016 each
        // update adds 0.32, so the fourth reaches 1.28, emits one and keeps 0.28.
        emitCarry_ += emissionRate * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (!loop && playTime_ >= duration) playing_ = false;
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::CollectDraws(const DrawContext& context) const {
    if (!sprite || !sprite->texture) return;
    Affine2D local = sprite->PixelToLocal();
    for (const auto& p : particles_) {
        float fade = p.life > 0 ? 1.0f - p.age / p.life : 0.0f;
        Color c = startColor;
        // Full alpha for the first half of life, then a linear fade: at three quarters, fade is
        // 0.25 and alpha is halved.
        c.a *= std::clamp(fade * 2.0f, 0.0f, 1.0f);
        DrawItem item;
        item.texture = sprite->texture.get();
        item.src = sprite->rect;
        item.toTarget = context.worldToTarget * Affine2D::Translate(p.position.x, p.position.y) *
                        Affine2D::RotateDegrees(p.rotation) * Affine2D::Scale(p.size, p.size) * local;
        item.tint = c;
        item.clip = TargetClip(*this, context.worldToTarget);
        context.out->push_back(item);
    }
}

}  // namespace engine
