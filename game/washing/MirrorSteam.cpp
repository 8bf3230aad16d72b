/*
 * Drives a mist picture through states that only move forward, from Waiting to Gone. Start goes
 * straight to Gone when the picture, the paint surface or the shower is missing; otherwise Update
 * does the current state's work on each unpaused frame. Show_ keeps opacity_ and the sprite in
 * step, and SetClearing_ decides whether Paint rubs the mist away. Finish_ is the one way into
 * Gone and disables the component.
 */
#include "game/washing/MirrorSteam.hpp"

#include <algorithm>

#include "game/paint/Paint.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

Paint* MirrorSteam::Paint_() const { return gameObject()->GetComponent<Paint>(); }

void MirrorSteam::Start() {
    Show_(0);
    SetClearing_(false);
    // Remembers whether a drying was ever set, so that Update can tell one that has since gone,
    // which ends the mist, from one that was never there.
    hadDrying_ = Drying.Get() != nullptr;
    const std::string who = "mirror steam '" + gameObject()->name + "'";
    if (!Paint_() || !gameObject()->GetComponent<engine::SpriteRenderer>()) {
        engine::Log::Warning(who + ": no picture or paint surface; the mirror stays clear");
        Finish_();
        return;
    }
    if (!Shower) {
        engine::Log::Warning(who + ": no shower to steam it; the mirror stays clear");
        Finish_();
        return;
    }
    if (!Dryer) engine::Log::Warning(who + ": no dryer; only the end of the drying clears it");
    if (!hadDrying_) engine::Log::Warning(who + ": no drying to wait for; only the dryer clears it");
}

void MirrorSteam::Update() {
    if (world().time().paused()) return;
    const float dt = world().time().deltaTime();
    switch (current_) {
        case State::Waiting: {
            DrapItem* shower = Shower.Get();
            // Gone before it ever ran (the level skipped ahead): nothing will steam the mirror.
            if (!shower) return Finish_();
            if (!shower->IsMoving_()) return;
            // The shower matters only up to this point: letting go of it later does not stop the
            // fade. Falling through makes the first fade step in this same frame.
            current_ = State::FadingIn;
            [[fallthrough]];
        }
        case State::FadingIn:
            // A dt of 0.03 adds 0.02, so the fade takes about 50 such frames; min stops it at
            // exactly 1.
            Show_(std::min(1.0f, opacity_ + dt / kFadeInSeconds));
            if (opacity_ >= 1.0f) current_ = State::Steamed;
            return;
        case State::Steamed: {
            const Maysaytoc* drying = Drying.Get();
            if (hadDrying_ && (!drying || drying->done_())) return StartFadeOut_();
            const DrapItem* dryer = Dryer.Get();
            const bool blowing = dryer && dryer->IsMoving_();
            SetClearing_(blowing);
            // The frame after the dryer is let go still counts its last rub.
            if (blowing) sinceCheck_ += dt;
            const bool check = (blowing && sinceCheck_ >= kCheckSeconds) || (wasBlowing_ && !blowing);
            wasBlowing_ = blowing;
            if (check) {
                // Letting go of the dryer also causes a check, so the next hold counts its time
                // from 0 again.
                sinceCheck_ = 0;
                const Paint* paint = Paint_();
                // Without a Paint nothing could rub the mist away, so it fades out at once.
                if (!paint || paint->CheckPixel() < kClearedBelow) StartFadeOut_();
            }
            return;
        }
        case State::FadingOut:
            // The step grows with the opacity at the start of the fade, so the fade lasts about
            // kFadeOutSeconds from any start: from 1, a dt of 0.1 takes off 0.1.
            Show_(std::max(0.0f, opacity_ - fadeFrom_ * dt / kFadeOutSeconds));
            if (opacity_ <= 0) Finish_();
            return;
        case State::Gone: return;
    }
}

void MirrorSteam::Show_(float alpha) {
    opacity_ = alpha;
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        r->color.a = alpha;
        // Nothing to draw while hidden.
        r->SetEnabled(alpha > 0);
    }
}

void MirrorSteam::StartFadeOut_() {
    SetClearing_(false);
    current_ = State::FadingOut;
    fadeFrom_ = std::max(opacity_, 0.01f);
}

void MirrorSteam::Finish_() {
    Show_(0);
    SetClearing_(false);
    if (Paint* paint = Paint_()) paint->SetEnabled(false);
    current_ = State::Gone;
    SetEnabled(false);
}

void MirrorSteam::SetClearing_(bool on) {
    if (Paint* paint = Paint_()) paint->myType = on ? Paint::PaintType::Clear : Paint::PaintType::Default;
}

}  // namespace salon
