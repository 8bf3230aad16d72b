#pragma once
#include <memory>
#include <vector>

#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

// Small sprite particles simulated in world space and game time: bursts and trails for effects.
class ParticleSystem final : public Cloneable<ParticleSystem, Renderer> {
public:
    std::shared_ptr<const Sprite> sprite;
    Color startColor = Color::White();
    float startLifetime = 0.8f;
    float startSpeedMin = 0.5f, startSpeedMax = 1.5f;
    float startSizeMin = 0.6f, startSizeMax = 1.0f;  // scale of the sprite
    float emissionRate = 20;                          // particles per second while playing
    int burstCount = 0;                               // particles emitted at once when playing starts
    float duration = 1;                               // seconds of emission
    bool loop = false;
    bool playOnAwake = true;
    Vector2 gravity{0, -4};
    float spreadDegrees = 360;  // emission cone around the object's up direction
    int maxParticles = 200;

    void Play();
    void Stop();  // stops emitting; living particles finish
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void Update() override;
    void CollectDraws(const DrawContext& context) const override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, life, size, spin, rotation;
    };
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace engine
