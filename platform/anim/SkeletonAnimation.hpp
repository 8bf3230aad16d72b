#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/ClipPlayer.hpp"
#include "platform/core/Component.hpp"

namespace engine {

// A jointed figure: its bones are descendant objects found by name, its animations are clips
// keyed by bone name ("" moves the figure itself) and named "1", "2", ..., one playing at a time,
// in scaled time. Keys are the bones' local values, not offsets from rest. Starting an animation
// puts the bones the previous one moved back in their rest pose first, so nothing of it lingers.
class SkeletonAnimation final : public Cloneable<SkeletonAnimation> {
public:
    // A bone object under the bone named `parent` ("" for the figure itself), posed as at rest.
    Transform* AddBone(std::string name, std::string_view parent = {}, Vector3 position = {}, float degrees = 0);
    // The first descendant of that name, depth first; null when there is none.
    Transform* FindBone(std::string_view name) const;

    // An animation of the same name replaces the earlier one.
    void AddAnimation(std::shared_ptr<const AnimationClip> animation);
    bool HasAnimation(std::string_view name) const;

    // Starts the named animation from its beginning. An unknown name is reported and the current
    // animation plays on; returns whether it started.
    bool SetAnimation(std::string_view name, bool loop);
    // The playing animation's name; empty while none was set.
    const std::string& AnimationName() const;
    bool loop() const { return player_.loop(); }
    float animationTime() const { return player_.time(); }

    void Update() override;

private:
    struct RestPose {
        std::string bone;
        Vector3 position;
        Vector3 scale;
        float degrees;
    };
    const std::shared_ptr<const AnimationClip>* Find(std::string_view name) const;
    Transform* Target(std::string_view bone) const;
    void RestoreBonesOf(const AnimationClip& clip);
    void RememberBonesOf(const AnimationClip& clip);

    std::vector<std::shared_ptr<const AnimationClip>> animations_;
    std::vector<RestPose> rest_;
    ClipPlayer player_;
};

}  // namespace engine
