/*
 * Holds back an action until a multiplication is answered on a digit pad. Ask stores the
 * continuation, draws a question and shows the panel; keys then arrive through Choose, which
 * judges as soon as the second digit is in. A right answer closes the panel and runs the
 * continuation, while a wrong one starts a rest that Update ends with a new question. Closing at
 * any point drops the pending continuation.
 */
#include "game/gate/GrownUpCheck.hpp"

#include <cmath>
#include <utility>

#include "game/sound/SoundGate.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void GrownUpCheck::AskThen(GrownUpCheck* gate, std::function<void()> then) {
    if (gate) gate->Ask(std::move(then));
    else if (then) then();
}

void GrownUpCheck::Ask(std::function<void()> onPassed) {
    // A rest left from an earlier question must end first, or the keys would stay asleep under the
    // new one. Asking again also replaces a continuation still waiting, which then never runs.
    EndRest_();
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
    const int last = a_ * b_;
    // Redraws a product below ten or equal to the previous one. Only 3 x 3 = 9 is too small; after
    // 4 x 6 = 24, 3 x 8 is redrawn as well. On the first question the previous product is 0, which
    // no draw can match.
    do {
        a_ = factor(rng_);
        b_ = factor(rng_);
    } while (a_ * b_ < 10 || a_ * b_ == last);
    count_ = 0;
    Show_(left, a_);
    Show_(right, b_);
    ShowTyped_();
}

void GrownUpCheck::Show_(const NumberView& view, int n) const {
    engine::SpriteRenderer* tens = view.tens.Get();
    engine::SpriteRenderer* ones = view.ones.Get();
    if (!ones) return;
    // Two digits sit either side of the centre and a single one sits on it: with a gap of 0.5, 42
    // puts its digits at -0.25 and 0.25, while 7 stands at 0.
    const bool two = n >= 10 && tens;
    ones->sprite = digits[static_cast<size_t>(n % 10)];
    ones->transform()->SetLocalPosition({two ? digitGap / 2 : 0, 0, 0});
    if (!tens) return;
    tens->SetEnabled(two);
    tens->sprite = two ? digits[static_cast<size_t>(n / 10 % 10)] : nullptr;
    tens->transform()->SetLocalPosition({-digitGap / 2, 0, 0});
}

void GrownUpCheck::ShowTyped_() const {
    for (int i = 0; i < kDigits; ++i) {
        engine::SpriteRenderer* r = typed[static_cast<size_t>(i)].Get();
        if (!r) continue;
        const bool shown = i < count_;
        r->SetEnabled(shown);
        r->sprite = shown ? digits[static_cast<size_t>(typedDigits_[static_cast<size_t>(i)])] : nullptr;
    }
}

int GrownUpCheck::Typed_() const {
    int n = 0;
    for (int i = 0; i < count_; ++i) n = n * 10 + typedDigits_[static_cast<size_t>(i)];
    return n;
}

void GrownUpCheck::Choose(int slot) {
    if (!IsAsking()) return;
    // Leaving never lets anything out, so the way out stays open while the other keys rest.
    if (slot == kClose) {
        Close();
        return;
    }
    if (resting_) return;
    if (slot == kClear) {
        count_ = 0;
        ShowTyped_();
        return;
    }
    if (slot < 0 || slot > 9) return;
    // The index stays below two: a second digit either closes the panel, which resets the count,
    // or starts a rest, which refuses digits until a new question resets it.
    typedDigits_[static_cast<size_t>(count_++)] = slot;
    ShowTyped_();
    if (count_ < kDigits) return;
    if (Typed_() != Answer_()) {
        Wrong_();
        return;
    }
    // Taken before closing: a pass runs the continuation once, and nothing else ever does.
    std::function<void()> then = std::move(onPassed_);
    // Close clears the stored continuation, hence the move above. The call comes last, with the
    // gate already back in its idle state.
    Close();
    if (then) then();
}

void GrownUpCheck::Wrong_() {
    resting_ = true;
    wrongAt_ = world().time().unscaledTime;
    // The resting place is read before the first shake moves the boxes; reading it during one
    // would make them drift.
    if (const auto* t = answer.Get()) answerAt_ = t->localPosition();
    Tint_(kWrongTint);
    SoundGate::Play(audioSource.Get(), audio_wrong, 1.0f, false);
}

void GrownUpCheck::Update() {
    if (!resting_) return;
    const double since = world().time().unscaledTime - wrongAt_;
    if (since >= kRestSeconds) {
        EndRest_();
        NewQuestion_();
        return;
    }
    // A head shake: quick, dying away, and still before the keys wake.
    const double fade = 1.0 - since / kShakeSeconds;
    // Nine swings a second, shrinking to nothing at 0.45 s: halfway, at 0.225 s, the boxes move at
    // most 0.07 units.
    PlaceAnswer_(fade > 0 ? kShakeWidth * static_cast<float>(fade * std::sin(since * 2 * 3.14159265358979 * 9)) : 0);
}

void GrownUpCheck::EndRest_() {
    // Without this check a first Ask would move the boxes to a resting place not yet recorded.
    if (!resting_) return;
    resting_ = false;
    Tint_(engine::Color::White());
    PlaceAnswer_(0);
}

void GrownUpCheck::Tint_(engine::Color c) const {
    for (const auto& box : boxes)
        if (auto* r = box.Get()) r->color = c;
}

void GrownUpCheck::PlaceAnswer_(float dx) const {
    if (auto* t = answer.Get()) t->SetLocalPosition({answerAt_.x + dx, answerAt_.y, answerAt_.z});
}

void GrownUpCheck::Close() {
    EndRest_();
    onPassed_ = nullptr;
    count_ = 0;
    ShowTyped_();
    if (auto* p = panel.Get()) p->SetActive(false);
}

bool GrownUpCheck::IsAsking() const {
    const auto* p = panel.Get();
    return p && p->activeSelf();
}

}  // namespace salon
