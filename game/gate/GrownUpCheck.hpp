#pragma once
#include <array>
#include <functional>
#include <memory>
#include <random>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

// The parents' gate in front of anything that leaves the game. It shows a sum a small child
// cannot do and any adult can, written in pictures of digits ("6 x 7 ="), with three answers to
// pick from. The right one closes the panel and runs the continuation once; a wrong one or the
// close button just closes it. Each question is new. Works while the game is paused: nothing in it
// waits on game time.
class GrownUpCheck final : public engine::Cloneable<GrownUpCheck> {
public:
    static constexpr int kAnswers = 3;
    static constexpr int kClose = -1;  // the slot the close button reports
    // Factors of the question, both ends included: small enough for any adult, too big to guess
    // for a child who can count.
    static constexpr int kLowest = 3;
    static constexpr int kHighest = 9;

    // A number of up to two digits, each on its own renderer.
    struct NumberView {
        engine::Ref<engine::SpriteRenderer> tens;
        engine::Ref<engine::SpriteRenderer> ones;
    };

    engine::Ref<engine::GameObject> panel;  // shown only while asking
    NumberView left, right;
    std::array<NumberView, kAnswers> answers;
    std::array<std::shared_ptr<const engine::Sprite>, 10> digits;
    float digitGap = 0.5f;  // between the centres of a number's two digits, world units
    // 0: questions follow the world's random numbers.
    unsigned seed = 0;

    // Opens the panel with a new question; `onPassed` runs once, after a right answer.
    void Ask(std::function<void()> onPassed);
    // Through `gate` when there is one; without, `then` runs at once.
    static void AskThen(GrownUpCheck* gate, std::function<void()> then);
    // An answer button was tapped (kClose for the close button).
    void Choose(int slot);
    void Close();
    bool IsAsking() const;

    int Left_() const { return a_; }
    int Right_() const { return b_; }
    int Answer_(int slot) const { return slot >= 0 && slot < kAnswers ? shown_[static_cast<size_t>(slot)] : -1; }
    int RightSlot_() const { return rightSlot_; }

private:
    void NewQuestion_();
    void Show_(const NumberView& view, int n) const;

    std::mt19937 rng_;
    bool seeded_ = false;
    std::function<void()> onPassed_;
    int a_ = 0, b_ = 0;
    std::array<int, kAnswers> shown_{};
    int rightSlot_ = 0;
};

}  // namespace salon
