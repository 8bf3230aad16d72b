#include "game/gate/GrownUpCheck.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void GrownUpCheck::AskThen(GrownUpCheck* gate, std::function<void()> then) {
    if (gate) gate->Ask(std::move(then));
    else if (then) then();
}

void GrownUpCheck::Ask(std::function<void()> onPassed) {
    onPassed_ = std::move(onPassed);
    NewQuestion_();
    if (auto* p = panel.Get()) p->SetActive(true);
    else engine::Log::Warning("GrownUpCheck on '" + gameObject()->name + "' has no panel to ask on");
}

void GrownUpCheck::NewQuestion_() {
    if (!seeded_) {
        rng_.seed(seed != 0 ? seed : static_cast<unsigned>(world().random()()));
        seeded_ = true;
    }
    std::uniform_int_distribution<int> factor(kLowest, kHighest);
    const int lastA = a_, lastB = b_;
    do {
        a_ = factor(rng_);
        b_ = factor(rng_);
    } while (a_ * b_ == lastA * lastB || (a_ == lastB && b_ == lastA));
    const int product = a_ * b_;

    // Wrong answers an adult rules out at a glance but that look just as likely to a guess.
    std::vector<int> near;
    for (int d : {a_, -a_, b_, -b_, 1, -1, 10, -10}) {
        const int n = product + d;
        if (n > 0 && n < 100 && n != product && std::find(near.begin(), near.end(), n) == near.end()) near.push_back(n);
    }
    std::shuffle(near.begin(), near.end(), rng_);
    rightSlot_ = std::uniform_int_distribution<int>(0, kAnswers - 1)(rng_);
    for (int slot = 0, next = 0; slot < kAnswers; ++slot)
        shown_[static_cast<size_t>(slot)] = slot == rightSlot_ ? product : near[static_cast<size_t>(next++)];

    Show_(left, a_);
    Show_(right, b_);
    for (int slot = 0; slot < kAnswers; ++slot) Show_(answers[static_cast<size_t>(slot)], shown_[static_cast<size_t>(slot)]);
}

void GrownUpCheck::Show_(const NumberView& view, int n) const {
    engine::SpriteRenderer* tens = view.tens.Get();
    engine::SpriteRenderer* ones = view.ones.Get();
    if (!ones) return;
    const bool two = n >= 10 && tens;
    ones->sprite = digits[static_cast<size_t>(n % 10)];
    ones->transform()->SetLocalPosition({two ? digitGap / 2 : 0, 0, 0});
    if (!tens) return;
    tens->SetEnabled(two);
    tens->sprite = two ? digits[static_cast<size_t>(n / 10 % 10)] : nullptr;
    tens->transform()->SetLocalPosition({-digitGap / 2, 0, 0});
}

void GrownUpCheck::Choose(int slot) {
    if (!IsAsking()) return;
    const bool passed = slot == rightSlot_;
    // Taken before closing: a pass runs the continuation once, and nothing else ever does.
    std::function<void()> then = std::move(onPassed_);
    Close();
    if (passed && then) then();
}

void GrownUpCheck::Close() {
    onPassed_ = nullptr;
    if (auto* p = panel.Get()) p->SetActive(false);
}

bool GrownUpCheck::IsAsking() const {
    const auto* p = panel.Get();
    return p && p->activeSelf();
}

}  // namespace salon
