/*
 * Steps a clip through time and writes its pose in two separate calls. Start resets the time and
 * drops the bindings, Advance moves the time and fires events, and Apply samples the tracks at
 * that time, resolving the targets on its first call after a start. A finished clip that does not
 * loop stays at its length, where Advance reports no further movement.
 */
#include "platform/anim/ClipPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace engine {

namespace {
constexpr int kMaxLapsPerStep = 1000;
}

ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : clip_(other.clip_), time_(other.time_), loop_(other.loop_), fresh_(other.fresh_),
      generation_(other.generation_) {}

void ClipPlayer::Start(std::shared_ptr<const AnimationClip> clip, bool loop) {
    clip_ = std::move(clip);
    loop_ = loop;
    time_ = 0;
    fresh_ = clip_ != nullptr;
    // Tells a running Advance that an event handler started a clip, even if it is the same clip
    // again.
    ++generation_;
    bound_ = false;
}

// With length 1, time 0.9 and dt 0.3, a looping clip fires the events after 0.9 up to 1, wraps,
// fires those from 0 to 0.2 and stops at 0.2.
bool ClipPlayer::Advance(float dt, const Fire& fire) {
    if (!clip_) return false;
    const unsigned generation = generation_;
    const float length = clip_->length;
    // A clip of no length cannot lap; it plays as a single pose.
    const bool laps = loop_ && length > 0;
    bool moved = fresh_;
    // An event exactly at the step's start is due only on a fresh start or after a wrap; otherwise
    // an earlier step has already dealt with that time.
    bool closed = fresh_;
    fresh_ = false;
    float from = time_;
    float remaining = std::max(dt, 0.0f);
    for (int lap = 0;; ++lap) {
        // A frame of many hundred laps is a stall, not play: skip them rather than stall again.
        if (lap == kMaxLapsPerStep) remaining = std::fmod(remaining, length);
        const float end = from + remaining;
        const float to = std::min(end, length);
        if (to != from) moved = true;
        for (const AnimationEvent& e : clip_->events) {
            if (e.time < from || (e.time == from && !closed)) continue;
            if (e.time > to) break;
            // The handler reads the event's own time, and a pass ended early stays there.
            time_ = e.time;
            const bool goOn = fire(e);
            // Comes before the loop touches the event list again: clip_ and time_ now belong to
            // the new start.
            if (generation_ != generation) return false;
            if (!goOn) return true;
        }
        time_ = to;
        // Reaching the length exactly also wraps, so events at 0 fire in the same call.
        if (!laps || end < length) return moved;
        remaining = end - length;
        from = 0;
        closed = true;
        time_ = 0;
    }
}

void ClipPlayer::Bind(const Resolve& resolve, const GameObject& owner, std::string_view kind) {
    const AnimationClip& clip = *clip_;
    auto missing = [&](const std::string& target, const char* what) {
        Log::Warning(std::string(kind) + " on '" + owner.name + "': clip '" + clip.name + "' animates '" +
                     target + "', " + what);
    };
    transforms_.clear();
    for (const TransformTrack& track : clip.transformTracks) {
        Transform* t = resolve(track.target);
        if (!t) missing(track.target, "which is not there");
        // A null is stored too, since Apply pairs transforms_[i] with track i.
        transforms_.emplace_back(t);
    }
    sprites_.clear();
    for (const SpriteTrack& track : clip.spriteTracks) {
        Transform* t = resolve(track.target);
        SpriteRenderer* r = t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
        if (!t) missing(track.target, "which is not there");
        else if (!r) missing(track.target, "which has no sprite renderer");
        sprites_.emplace_back(r);
    }
    bound_ = true;
}

void ClipPlayer::Apply(const Resolve& resolve, const GameObject& owner, std::string_view kind) {
    if (!clip_) return;
    if (!bound_) Bind(resolve, owner, kind);
    const AnimationClip& clip = *clip_;
    for (size_t i = 0; i < clip.transformTracks.size(); ++i) {
        Transform* t = transforms_[i].Get();
        if (!t) continue;
        const TransformTrack& track = clip.transformTracks[i];
        const Vector3 v = AnimationClip::Sample(track.keys, time_);
        switch (track.channel) {
            case TransformChannel::Position: t->SetLocalPosition(v); break;
            case TransformChannel::Scale: t->SetLocalScale(v); break;
            case TransformChannel::Rotation: t->SetLocalEulerZ(v.z); break;
        }
    }
    for (size_t i = 0; i < clip.spriteTracks.size(); ++i)
        if (SpriteRenderer* r = sprites_[i].Get()) r->sprite = AnimationClip::SpriteAt(clip.spriteTracks[i].keys, time_).sprite;
}

}  // namespace engine
