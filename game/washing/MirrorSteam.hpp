#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class DrapItem;
class Maysaytoc;
class Paint;

// The mirror steams up when the shower first runs and the dryer's warm air clears it. Lives on
// the mist's own object, beside its picture and its Paint (whose target is the warm air): hidden
// until the shower is held, then fading in; while the dryer is held, Paint rubs the mist away;
// once most of it is gone, or the drying is done, what is left fades out and the object costs
// nothing any more.
class MirrorSteam final : public engine::Cloneable<MirrorSteam> {
public:
    static constexpr float kFadeInSeconds = 1.5f;
    static constexpr float kFadeOutSeconds = 1.0f;
    // Below this share of the mist left (percent), the rest goes by itself.
    static constexpr float kClearedBelow = 35.0f;
    // Counting what is left reads the whole picture: while the dryer blows, only this often.
    static constexpr float kCheckSeconds = 0.2f;

    enum class State { Waiting, FadingIn, Steamed, FadingOut, Gone };

    engine::Ref<DrapItem> Shower;   // its first hold steams the mirror
    engine::Ref<DrapItem> Dryer;    // while held, its warm air clears the mist
    engine::Ref<Maysaytoc> Drying;  // when it is done, or gone, the rest of the mist goes

    State state_() const { return current_; }
    // The mist's opacity now: 0 hidden, 1 fully steamed.
    float alpha_() const { return opacity_; }

    void Start() override;
    void Update() override;

private:
    void Show_(float alpha);
    void StartFadeOut_();
    void Finish_();
    void SetClearing_(bool on);
    Paint* Paint_() const;

    State current_ = State::Waiting;
    float opacity_ = 0;
    float fadeFrom_ = 0;
    bool hadDrying_ = false;
    bool wasBlowing_ = false;
    float sinceCheck_ = 0;
};

}  // namespace salon
