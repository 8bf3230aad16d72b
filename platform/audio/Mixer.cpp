/*
 * Mixes playing voices into a mono stream, resampling each clip to the mixer's rate as it goes.
 * Start appends a voice and Stop only marks it for fading; the mixing pass later drops voices that
 * have ended or faded out. The game and device threads share the voice list and pause flag under
 * one mutex, which MixLocked and MixVoice expect their caller to hold.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : kDefaultRate) {
    // Start evicts before it appends, so this capacity is enough and adding a voice under the lock
    // does not reallocate.
    voices_.reserve(kMaxVoices);
}

void Mixer::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->sampleRate <= 0) return;
    // Here, on the game's thread: a clip left to decode later is finished before the device sees it.
    const std::vector<float>& samples = clip->Samples();
    // A looping voice with no samples would wrap its position by a length of zero.
    if (samples.empty()) return;
    Voice v;
    v.samples = &samples;
    v.id = voice;
    v.volume = volume;
    v.loop = loop;
    // A 44100 Hz clip in a 22050 Hz mixer steps 2.0 samples per frame, an 11025 Hz clip 0.5.
    v.step = static_cast<double>(clip->sampleRate) / rate_;
    v.clip = std::move(clip);
    std::lock_guard lock(mutex_);
    // New voices go to the back and removal keeps the order, so the front is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back(std::move(v));
}

void Mixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    // A voice already fading is left alone, or a second stop would restart its fade.
    for (auto& v : voices_)
        if (v.id == voice && v.release < 0) v.release = kReleaseFrames;
}

void Mixer::Change(VoiceId voice, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.id == voice) {
            v.volume = volume;
            v.loop = loop;
        }
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.release < 0) v.release = kReleaseFrames;
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool Mixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

// False once the voice has nothing more to say.
bool Mixer::MixVoice(Voice& v, float* out, size_t frames) {
    const std::vector<float>& s = *v.samples;
    const double length = static_cast<double>(s.size());
    for (size_t i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) return false;
            // The fraction survives the wrap, keeping the loop in time: position 100.5 in 100
            // samples becomes 0.5.
            v.position = std::fmod(v.position, length);
        }
        const auto at = static_cast<size_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(at));
        float sample = s[at];
        if (frac > 0) {
            // The last sample blends towards the first in a loop, and towards silence otherwise.
            const float next = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.0f);
            sample += (next - sample) * frac;
        }
        float gain = v.volume;
        if (v.release >= 0) {
            if (v.release == 0) return false;
            // Gain runs 96/96, 95/96, down to 1/96; the next frame finds zero and ends the voice.
            gain *= static_cast<float>(v.release) / kReleaseFrames;
            --v.release;
        }
        out[i] += sample * gain;
        v.position += v.step;
    }
    return true;
}

void Mixer::MixLocked(float* out, size_t frames) {
    std::fill(out, out + frames, 0.0f);
    if (paused_) return;
    std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out, frames); });
    // Clamped after the whole sum: two voices at 0.8 give 1.6, written as 1.0.
    for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Mix(std::span<float> out) {
    std::lock_guard lock(mutex_);
    MixLocked(out.data(), out.size());
}

void Mixer::Mix(std::span<std::int16_t> out) {
    // In slices on the stack: the device thread must not allocate.
    constexpr size_t kSlice = 256;
    float slice[kSlice];
    // Held across the slices, so no start or stop lands inside one buffer; 600 frames go as 256,
    // 256 and 88.
    std::lock_guard lock(mutex_);
    for (size_t done = 0; done < out.size(); done += kSlice) {
        const size_t n = std::min(kSlice, out.size() - done);
        MixLocked(slice, n);
        for (size_t i = 0; i < n; ++i) out[done + i] = static_cast<std::int16_t>(std::lround(slice[i] * 32767.0f));
    }
}

}  // namespace engine
