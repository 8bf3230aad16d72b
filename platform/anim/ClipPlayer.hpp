#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace engine {

// One clip playing on a tree of transforms: its time and laps, the events it passes, and writing
// its pose. Shared by Animator and SkeletonAnimation.
class ClipPlayer {
public:
    // Finds the transform a track animates, or null.
    using Resolve = std::function<Transform*(const std::string& target)>;
    // Returns false to end the pass early (the receiver switched its owner off).
    using Fire = std::function<bool(const AnimationEvent&)>;

    ClipPlayer() = default;
    // A copy plays on where it is copied to, so it looks its targets up again.
    ClipPlayer(const ClipPlayer& other);
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // Starts `clip` from its beginning; null stops playing.
    void Start(std::shared_ptr<const AnimationClip> clip, bool loop);
    const AnimationClip* clip() const { return clip_.get(); }
    float time() const { return time_; }
    bool loop() const { return loop_; }

    // Moves `dt` seconds on, firing every event passed, once per pass (a pass starts at time 0).
    // True when the pose changed and should be written; false also when an event started
    // another clip, which then begins on the next call.
    bool Advance(float dt, const Fire& fire);
    // Writes the pose at the current time. `owner` and `kind` name who plays, in log lines.
    void Apply(const Resolve& resolve, const GameObject& owner, std::string_view kind);

private:
    void Bind(const Resolve& resolve, const GameObject& owner, std::string_view kind);

    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0;
    bool loop_ = false;
    bool fresh_ = false;  // events at the very start are still due
    unsigned generation_ = 0;

    bool bound_ = false;
    std::vector<Ref<Transform>> transforms_;  // per transform track
    std::vector<Ref<SpriteRenderer>> sprites_;  // per sprite track
};

}  // namespace engine
