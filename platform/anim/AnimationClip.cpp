/*
 * Builds animation clips and reads values from their keys at a given time. The Builder's methods
 * collect tracks and events unchecked; Build then drops empty tracks, pulls times into range,
 * sorts and settles the length. Sample and SpriteAt search by halving, so they depend on that
 * sorting.
 */
#include "platform/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace engine {

Vector3 AnimationClip::Sample(const std::vector<Vector3Key>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time between the first and last key, so the key found has one
    // before it. For z keys of 0 at 0 s and -110 at 0.4 s, time 0.1 gives a fraction of 0.25 and a
    // z of -27.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Vector3Key& k) { return t < k.time; });
    const Vector3Key& b = *next;
    const Vector3Key& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0 ? Vector3::Lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

// The list must not be empty, as there would be no key to refer to; Build ensures this by dropping
// empty tracks. With keys at 0.2 and 0.5, time 0.1 gives the first and 0.5 already the second. The
// result refers into `keys` and lives no longer than it.
const SpriteKey& AnimationClip::SpriteAt(const std::vector<SpriteKey>& keys, float time) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const SpriteKey& k) { return t < k.time; });
    return next == keys.begin() ? *next : *(next - 1);
}

AnimationClip::Builder::Builder(std::string clipName) { clip_.name = std::move(clipName); }

AnimationClip::Builder& AnimationClip::Builder::Loop(bool looping) {
    clip_.loop = looping;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Length(float seconds) {
    clip_.length = seconds;
    // A separate flag, because a length of 0 can be set on purpose and must not read as unset.
    lengthSet_ = true;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Add(std::string target, TransformChannel channel,
                                                    std::vector<Vector3Key> keys) {
    clip_.transformTracks.push_back({std::move(target), channel, std::move(keys)});
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Position(std::string target, std::initializer_list<Vector3Key> keys) {
    return Add(std::move(target), TransformChannel::Position, keys);
}

AnimationClip::Builder& AnimationClip::Builder::Scale(std::string target, std::initializer_list<Vector3Key> keys) {
    return Add(std::move(target), TransformChannel::Scale, keys);
}

AnimationClip::Builder& AnimationClip::Builder::Rotation(std::string target, std::initializer_list<RotationKey> keys) {
    std::vector<Vector3Key> asVectors;
    // As vectors, rotations share the track type and Sample with the other channels. Degrees are
    // blended as plain numbers: from 350 to 10 the value falls through 180 instead of going 20
    // degrees forward.
    for (const RotationKey& k : keys) asVectors.push_back({k.time, {0, 0, k.degrees}});
    return Add(std::move(target), TransformChannel::Rotation, std::move(asVectors));
}

AnimationClip::Builder& AnimationClip::Builder::Sprites(std::string target, std::initializer_list<SpriteKey> keys) {
    clip_.spriteTracks.push_back({std::move(target), keys});
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Event(float time, std::string method, MethodArg arg) {
    clip_.events.push_back({time, std::move(method), std::move(arg)});
    return *this;
}

namespace {

// A scene typo in a time must not make a key or event unreachable, nor silently shift it.
void Fit(float& time, float length, bool lengthKnown, const std::string& clip, const std::string& what) {
    // NaN fails every comparison, so without the isfinite test it would pass both branches and
    // break the ordering that the sort needs. Infinity also goes to 0, not to the end.
    if (!std::isfinite(time) || time < 0) {
        Log::Warning("Animation clip '" + clip + "': " + what + " has a bad time, moved to 0");
        time = 0;
    } else if (lengthKnown && time > length) {
        Log::Warning("Animation clip '" + clip + "': " + what + " lies past the clip's end, moved to its end");
        time = length;
    }
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so keys or events with equal times stay in the order they were declared.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Builder::Build() {
    // Works on a copy, so the builder can be changed and built again without touching a clip
    // already handed out.
    auto clip = std::make_shared<AnimationClip>(clip_);
    const std::string& clipName = clip->name;
    bool lengthKnown = lengthSet_;
    if (lengthKnown && (!std::isfinite(clip->length) || clip->length < 0)) {
        Log::Warning("Animation clip '" + clipName + "': bad length, taken from its keys");
        lengthKnown = false;
        clip->length = 0;
    }
    auto dropEmpty = [&](auto& tracks) {
        std::erase_if(tracks, [&](const auto& track) {
            if (!track.keys.empty()) return false;
            Log::Warning("Animation clip '" + clipName + "': track of '" + track.target + "' has no keys, dropped");
            return true;
        });
    };
    dropEmpty(clip->transformTracks);
    dropEmpty(clip->spriteTracks);

    // The latest time after fitting, which becomes the length when none was given: keys up to 0.4
    // and an event at 1.6 give 1.6. With no keys or events the length is 0.
    float end = 0;
    auto fitAll = [&](auto& keys, const std::string& what) {
        for (auto& k : keys) {
            Fit(k.time, clip->length, lengthKnown, clipName, what);
            end = std::max(end, k.time);
        }
        SortKeys(keys);
    };
    for (auto& track : clip->transformTracks) fitAll(track.keys, "a key of '" + track.target + "'");
    for (auto& track : clip->spriteTracks) fitAll(track.keys, "a key of '" + track.target + "'");
    for (auto& e : clip->events) {
        Fit(e.time, clip->length, lengthKnown, clipName, "event '" + e.method + "'");
        end = std::max(end, e.time);
    }
    SortKeys(clip->events);
    if (!lengthKnown) clip->length = end;
    return clip;
}

}  // namespace engine
