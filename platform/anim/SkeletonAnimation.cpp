/*
 * Drives named bones with one clip at a time and keeps a rest pose for them. AddBone and
 * RememberBonesOf fill rest_, SetAnimation uses it to undo the outgoing clip before starting the
 * next, and Update advances the player and writes the pose. Tracks, rest entries and objects are
 * matched by name alone, so a renamed bone object is no longer found under its old name at the
 * next start.
 */
#include "platform/anim/SkeletonAnimation.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace engine {

namespace {

// Tests a child before its descendants and finishes its subtree before the next sibling; `at`
// itself is not a candidate.
Transform* FindBelow(const Transform& at, std::string_view name) {
    for (Transform* child : at.children()) {
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

const std::string kNone;

}  // namespace

Transform* SkeletonAnimation::FindBone(std::string_view name) const {
    return name.empty() ? nullptr : FindBelow(*transform(), name);
}

Transform* SkeletonAnimation::Target(std::string_view bone) const {
    return bone.empty() ? transform() : FindBone(bone);
}

Transform* SkeletonAnimation::AddBone(std::string name, std::string_view parent, Vector3 position, float degrees) {
    Transform* under = transform();
    if (!parent.empty()) {
        under = FindBone(parent);
        if (!under) {
            Log::Warning("SkeletonAnimation on '" + gameObject()->name + "': bone '" + name + "' wants parent '" +
                         std::string(parent) + "', which is not there; it hangs from the figure");
            under = transform();
        }
    }
    Transform* bone = world().CreateGameObject(name, under)->transform();
    bone->SetLocalPosition(position);
    bone->SetLocalEulerZ(degrees);
    // The name is moved only here, after its uses above. The scale is read back from the new
    // object, as AddBone takes none.
    rest_.push_back({std::move(name), position, bone->localScale(), degrees});
    return bone;
}

const std::shared_ptr<const AnimationClip>* SkeletonAnimation::Find(std::string_view name) const {
    for (auto& a : animations_)
        if (a->name == name) return &a;
    return nullptr;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const { return Find(name) != nullptr; }

void SkeletonAnimation::AddAnimation(std::shared_ptr<const AnimationClip> animation) {
    if (!animation) {
        Log::Warning("SkeletonAnimation on '" + gameObject()->name + "' was given no animation");
        return;
    }
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](auto& a) { return a->name == animation->name; });
    // Only the list changes: a replaced clip that is playing stays held by player_ and runs on
    // until SetAnimation is called again.
    if (it != animations_.end()) *it = std::move(animation);
    else animations_.push_back(std::move(animation));
}

// Resets position, scale and rotation together, though a track moves just one of them.
void SkeletonAnimation::RestoreBonesOf(const AnimationClip& clip) {
    for (const TransformTrack& track : clip.transformTracks) {
        auto rest = std::find_if(rest_.begin(), rest_.end(), [&](auto& r) { return r.bone == track.target; });
        Transform* bone = Target(track.target);
        if (rest == rest_.end() || !bone) continue;
        bone->SetLocalPosition(rest->position);
        bone->SetLocalScale(rest->scale);
        bone->SetLocalEulerZ(rest->degrees);
    }
}

// Records a target's pose when a clip naming it first starts, and never overwrites it. A figure at
// x = 3 when a "" track first starts goes back to 3 when that clip is replaced.
void SkeletonAnimation::RememberBonesOf(const AnimationClip& clip) {
    for (const TransformTrack& track : clip.transformTracks) {
        if (std::any_of(rest_.begin(), rest_.end(), [&](auto& r) { return r.bone == track.target; })) continue;
        if (Transform* bone = Target(track.target))
            rest_.push_back({track.target, bone->localPosition(), bone->localScale(), bone->localEulerZ()});
    }
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool loop) {
    const auto* animation = Find(name);
    if (!animation) {
        const std::string& current = AnimationName();
        Log::Warning("SkeletonAnimation on '" + gameObject()->name + "' has no animation '" + std::string(name) +
                     "'; " + (current.empty() ? std::string("none plays") : "'" + current + "' plays on"));
        return false;
    }
    // Must run before Start, which replaces the clip whose tracks say what to undo. Setting the
    // playing name again also passes through here, so it restarts from rest.
    if (player_.clip()) RestoreBonesOf(*player_.clip());
    RememberBonesOf(**animation);
    player_.Start(*animation, loop);
    return true;
}

const std::string& SkeletonAnimation::AnimationName() const { return player_.clip() ? player_.clip()->name : kNone; }

void SkeletonAnimation::Update() {
    GameObject* self = gameObject();
    auto fire = [this, self](const AnimationEvent& e) {
        self->SendMessage(e.method, e.arg);
        return isActiveAndEnabled() && !self->destroying();
    };
    // Also false when a handler called SetAnimation; the bones the old clip moved then stay in
    // their rest pose until the next Update.
    if (!player_.Advance(world().time().deltaTime(), fire)) return;
    player_.Apply([this](const std::string& bone) { return Target(bone); }, *self, "SkeletonAnimation");
}

}  // namespace engine
