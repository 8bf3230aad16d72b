#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/ClipPlayer.hpp"
#include "platform/core/Component.hpp"

namespace engine {

// Plays the clip of the current value of its integer parameter "state", in scaled time. Changing
// "state" starts that value's clip from its beginning; a value without a clip keeps the current one.
// Clip events call methods by name on this object's behaviours (nobody needs to answer). Switched
// off, it holds its pose and time; switched on again, it goes on from there. The pose is written
// only when the clip's time moves, so a held pose leaves code and tweens free to move the object.
class Animator final : public Cloneable<Animator> {
public:
    static constexpr const char* kState = "state";

    Animator();

    // Integer parameters by name; "state" is always there.
    void AddInteger(std::string name, int value = 0);
    bool HasParameter(std::string_view name) const;
    // An unknown name is reported once per animator and otherwise ignored (reads 0).
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // The clip played while "state" holds `value`; one for the current value starts at once.
    void AddState(int value, std::shared_ptr<const AnimationClip> clip);
    bool HasState(int value) const;
    // The current value's clip from its beginning again, its events too: a one-shot shown again.
    void Restart();

    // The value whose clip is playing, if any.
    std::optional<int> playingState() const { return playingState_; }
    const AnimationClip* playingClip() const { return player_.clip(); }
    // Seconds into the current pass of the playing clip.
    float clipTime() const { return player_.time(); }

    void Update() override;

private:
    int* Find(std::string_view name);
    const int* Find(std::string_view name) const;
    void ReportUnknown(std::string_view name) const;
    const std::shared_ptr<const AnimationClip>* ClipFor(int value) const;
    void Play(int value);

    std::vector<std::pair<std::string, int>> parameters_;
    std::vector<std::pair<int, std::shared_ptr<const AnimationClip>>> states_;
    std::optional<int> playingState_;
    ClipPlayer player_;
    mutable std::vector<std::string> reported_;
};

}  // namespace engine
