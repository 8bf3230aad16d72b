/*
 * Dresses a level button once, in Awake, from the saved preferences. IsLevelOpen decides whether
 * the open look, the animations, the hint and the collider are switched on; a closed level keeps
 * what the scene gave it. The stars are set afterwards in both cases.
 */
#include "game/select/CheckActive.hpp"

#include "game/state/PrefKeys.hpp"
#include "game/ui/RandomEffButton.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

void CheckActive::Awake() {
    auto* prefs = world().Get<engine::PlayerPrefs>();
    // ShowHelpOnce_ and ShowStars_ fetch the store again without checking it, so this early return
    // is what keeps them from using a null pointer.
    if (!prefs) {
        engine::Log::Error("CheckActive on '" + gameObject()->name + "': no preferences store, level '" + level +
                           "' keeps its closed look");
        return;
    }
    open = IsLevelOpen(*prefs, level);
    if (open) {
        engine::GameObject* go = gameObject();
        if (IsActiveEffJump)
            if (auto* jump = go->GetComponent<RandomEffButton>()) jump->SetEnabled(true);
        if (IsActiveAnimator)
            if (auto* animator = go->GetComponent<engine::Animator>()) animator->SetEnabled(true);
        if (IsShowHelpFirst) ShowHelpOnce_();
        if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) {
            renderer->color = engine::Color::White();
            // With no open picture set, the scene's sprite stays and only its tint is replaced by
            // white.
            if (imgActive) renderer->sprite = imgActive;
        }
        if (auto* collider = go->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    }
    ShowStars_();
}

void CheckActive::ShowHelpOnce_() {
    auto* prefs = world().Get<engine::PlayerPrefs>();
    // Either key being non-zero keeps the hint away. The shown mark is written only past this
    // check, so a suppressed hint does not count as shown.
    if (prefs->GetInt(HelpShownKey(level)) != 0 || prefs->GetInt(HintSuppressKey(level)) != 0) return;
    prefs->SetInt(HelpShownKey(level), 1);
    if (auto* help = Help.Get()) help->SetActive(true);
}

void CheckActive::ShowStars_() {
    // The four picture slots take values 0 to 3; -1 or 4 returns early, as does a value whose slot
    // is empty.
    const int stars = world().Get<engine::PlayerPrefs>()->GetInt(StarKey(level));
    // A value no picture stands for changes nothing: better the old picture than a blank.
    if (stars < 0 || stars >= static_cast<int>(imgStars.size()) || !imgStars[static_cast<size_t>(stars)]) return;
    engine::Transform* t = transform();
    if (t->childCount() == 0) {
        engine::Log::Warning("CheckActive on '" + gameObject()->name + "': no first child to show the stars on");
        return;
    }
    auto* image = t->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!image) {
        engine::Log::Warning("CheckActive on '" + gameObject()->name + "': its first child has no picture for the stars");
        return;
    }
    image->sprite = imgStars[static_cast<size_t>(stars)];
}

}  // namespace salon
