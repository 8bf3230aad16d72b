#pragma once
#include <array>
#include <functional>
#include <memory>
#include <random>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

// The parents' gate in front of anything that leaves the game. It asks a product a small child
// cannot work out and any adult can, in pictures of digits ("6 x 7 ="), and the grown-up types
// its two digits on a number pad. The second digit judges: right closes the panel and runs the
// continuation once; wrong turns the boxes red, shakes them, plays the wrong sound, rests the
// keys a moment and asks a new product. A guess is right once in a hundred; a tap beside the keys
// takes the typed digits back and the rest keeps a child from guessing often. Works while the
// game is paused: its rest counts unscaled time.
class GrownUpCheck final : public engine::Cloneable<GrownUpCheck> {
public:
    static constexpr int kClose = -1;  // the slot the close key reports
    static constexpr int kClear = -2;  // the take-back key's slot, and that of a tap beside the keys
    static constexpr int kDigits = 2;  // every answer has two
    // Factors of the question, both ends included: small enough for any adult. Products below
    // ten are never asked, so every answer takes both boxes.
    static constexpr int kLowest = 3;
    static constexpr int kHighest = 9;
    // After a wrong answer: unscaled seconds the keys rest, and the first part of it that shakes.
    static constexpr double kRestSeconds = 1.8;
    static constexpr double kShakeSeconds = 0.45;
    static constexpr float kShakeWidth = 0.14f;  // world units either side
    static constexpr engine::Color kWrongTint{1.0f, 0.45f, 0.42f, 1.0f};

    // A number of up to two digits, each on its own renderer.
    struct NumberView {
        engine::Ref<engine::SpriteRenderer> tens;
        engine::Ref<engine::SpriteRenderer> ones;
    };

    engine::Ref<engine::GameObject> panel;  // shown only while asking
    NumberView left, right;
    // The answer's boxes and the digits typed into them; `answer` holds the boxes and shakes.
    engine::Ref<engine::Transform> answer;
    std::array<engine::Ref<engine::SpriteRenderer>, kDigits> boxes;
    std::array<engine::Ref<engine::SpriteRenderer>, kDigits> typed;
    std::array<std::shared_ptr<const engine::Sprite>, 10> digits;
    float digitGap = 0.5f;  // between the centres of a number's two digits, world units
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> audio_wrong;
    // 0: questions follow the world's random numbers.
    unsigned seed = 0;

    // Opens the panel with a new question; `onPassed` runs once, after a right answer.
    void Ask(std::function<void()> onPassed);
    // Through `gate` when there is one; without, `then` runs at once.
    static void AskThen(GrownUpCheck* gate, std::function<void()> then);
    // A key was tapped: a digit 0 to 9, kClear or kClose. Only kClose answers while the keys rest.
    void Choose(int slot);
    void Close();
    bool IsAsking() const;

    void Update() override;

    int Left_() const { return a_; }
    int Right_() const { return b_; }
    int Answer_() const { return a_ * b_; }
    // How many digits are typed, and the number they make (0 with none).
    int TypedCount_() const { return count_; }
    int Typed_() const;
    bool Resting_() const { return resting_; }

private:
    void NewQuestion_();
    void Show_(const NumberView& view, int n) const;
    void ShowTyped_() const;
    void Wrong_();
    void EndRest_();
    void Tint_(engine::Color c) const;
    void PlaceAnswer_(float dx) const;

    std::mt19937 rng_;
    bool seeded_ = false;
    std::function<void()> onPassed_;
    int a_ = 0, b_ = 0;
    std::array<int, kDigits> typedDigits_{};
    int count_ = 0;
    bool resting_ = false;
    double wrongAt_ = 0;  // unscaled seconds
    engine::Vector3 answerAt_{};  // where the boxes rest
};

}  // namespace salon
