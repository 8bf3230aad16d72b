#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/MethodTable.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

enum class TransformChannel { Position, Scale, Rotation };

struct Vector3Key {
    float time;
    Vector3 value;
};
struct RotationKey {
    float time;
    float degrees;
};
struct SpriteKey {
    float time;
    std::shared_ptr<const Sprite> sprite;  // null hides the picture
};

// Targets are paths below the animated object ("Bottle", "Arm/Hand"); "" is the object itself.
struct TransformTrack {
    std::string target;
    TransformChannel channel = TransformChannel::Position;
    std::vector<Vector3Key> keys;  // rotation keeps its degrees in z
};
struct SpriteTrack {
    std::string target;
    std::vector<SpriteKey> keys;
};
// Calls `method` on the behaviours of the animated object when the clip passes `time`.
struct AnimationEvent {
    float time;
    std::string method;
    MethodArg arg;
};

// Plain, shared, immutable once built: copies of an animated object share their clips.
struct AnimationClip {
    class Builder;

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<TransformTrack> transformTracks;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<AnimationEvent> events;  // in time order

    // Linear between keys, held before the first and after the last.
    static Vector3 Sample(const std::vector<Vector3Key>& keys, float time);
    // The last key at or before `time` (the first one before it starts).
    static const SpriteKey& SpriteAt(const std::vector<SpriteKey>& keys, float time);
};

// Declares a clip in a scene builder:
//   AnimationClip::Builder("pour").Rotation("Bottle", {{0, 0}, {0.4f, -110}})
//       .Event(0.6f, "ShowBotdaugoi").Event(1.0f, "ShowBotdaugoi").Event(1.6f, "Done").Build();
// The length is the last key or event unless set.
class AnimationClip::Builder {
public:
    explicit Builder(std::string name);

    Builder& Loop(bool loop = true);
    Builder& Length(float seconds);
    Builder& Position(std::string target, std::initializer_list<Vector3Key> keys);
    Builder& Scale(std::string target, std::initializer_list<Vector3Key> keys);
    Builder& Rotation(std::string target, std::initializer_list<RotationKey> keys);
    Builder& Sprites(std::string target, std::initializer_list<SpriteKey> keys);
    Builder& Event(float time, std::string method, MethodArg arg = {});

    // Sorts the keys and events; times outside the clip are pulled into it, with a log line.
    std::shared_ptr<const AnimationClip> Build();

private:
    Builder& Add(std::string target, TransformChannel channel, std::vector<Vector3Key> keys);

    AnimationClip clip_;
    bool lengthSet_ = false;
};

}  // namespace engine
