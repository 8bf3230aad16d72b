/*
 * Changes the picture of a clothing slot and carries the change on to whatever is linked to it.
 * ChangeItem, AutoChange and ChangeSpriteDefault share one pattern: do nothing while paused, mark
 * the slot with a Walk_, fetch the renderer, then show and store the picture and pass the change
 * to the linked slot and the receiver. Awake uses the same helpers to bring back a stored choice.
 * The mark lets Linked_ stop when links form a ring.
 */
#include "game/dressup/ItemManager.hpp"

#include <utility>

#include "game/character/CharControl.hpp"
#include "game/level/EffDoneAction.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

const engine::MethodTable& ItemManager::Methods() const {
    static const engine::MethodTable table = [] {
        engine::MethodTable t = engine::MethodTable::Of<ItemManager>({
            {"AutoChange", &ItemManager::AutoChange},
            {"ChangeSpriteDefault", &ItemManager::ChangeSpriteDefault},
        });
        // Added separately because it takes the index as an argument, unlike the two above.
        t.Add<ItemManager>("ChangeItem", &ItemManager::ChangeItem);
        return t;
    }();
    return table;
}

// The key comes from the object's name alone, so renaming the object loses its stored choice, and
// slots with equal names share one.
std::string ItemManager::RememberKey() const { return ItemIndexKey(gameObject()->name); }

bool ItemManager::Paused_() const { return world().time().paused(); }

void ItemManager::LookUpRenderer_() { render = gameObject()->GetComponent<engine::SpriteRenderer>(); }

void ItemManager::Show_(int i) {
    // Callers must have checked HasPicture(i) and run LookUpRenderer_ first; nothing is checked
    // here but the renderer.
    if (render) render->sprite = imgs[static_cast<size_t>(i)];
}

void ItemManager::Remember_(int i) {
    if (auto* prefs = world().Require<engine::PlayerPrefs>()) prefs->SetInt(RememberKey(), i);
}

ItemManager* ItemManager::Linked_() {
    ItemManager* child = ChildOJ.Get();
    // With A linked to B and B back to A, a change at A marks A and runs B; B then finds A marked
    // and gets null, so the recursion ends. The exchange keeps the warning to one per slot.
    if (!child || !child->walking_) return child;
    if (!std::exchange(warnedRing_, true))
        engine::Log::Warning("item '" + gameObject()->name + "': its linked slots lead back to '" +
                             child->gameObject()->name + "'; changes stop going round there");
    return nullptr;
}

void ItemManager::Tell_(int i) {
    if (engine::GameObject* receiver = ChildObject.Get()) receiver->SendMessage(message, i);
}

std::shared_ptr<const engine::Sprite> ItemManager::GetSprite() const {
    return HasPicture(index) ? imgs[static_cast<size_t>(index)] : nullptr;
}

void ItemManager::Awake() {
    if (!CheckSpriteAwake) return;
    const auto* prefs = world().Get<engine::PlayerPrefs>();
    // Nothing remembered (a fresh install) is the default, which the slot already shows.
    const int r = prefs ? prefs->GetInt(RememberKey(), IndexDefault) : IndexDefault;
    if (r < 0 || r == IndexDefault || !HasPicture(r) || !imgs[static_cast<size_t>(r)]) return;
    const Walk_ walk(*this);
    LookUpRenderer_();
    index = r;
    Show_(r);
    // This slot restores itself without storing or celebrating, but the linked slot takes the full
    // ChangeItem path and stores the index under its own key.
    if (ItemManager* child = Linked_()) child->ChangeItem(r);
    Tell_(r);
}

void ItemManager::ChangeItem(int indexTmp) {
    if (Paused_()) return;
    const Walk_ walk(*this);
    LookUpRenderer_();
    // Passed on before the range check, so a linked slot with more pictures can still take an
    // index this one refuses.
    if (ItemManager* child = Linked_()) child->ChangeItem(indexTmp);
    engine::Log::Info("ChangeItem " + std::to_string(indexTmp));
    Tell_(indexTmp);
    if (!HasPicture(indexTmp)) {
        engine::Log::Warning("item '" + gameObject()->name + "': no picture " + std::to_string(indexTmp) + " of " +
                             std::to_string(imgs.size()) + "; it keeps picture " + std::to_string(index));
        return;
    }
    index = indexTmp;
    Show_(indexTmp);
    Remember_(indexTmp);
    // A hidden slot has already changed and stored its choice; only the sound, the effect and the
    // smile are left out.
    if (!gameObject()->activeInHierarchy()) return;
    if (imgs[static_cast<size_t>(indexTmp)]) {
        if (SoundEffect* sound = SoundEff.Get()) sound->PlayAudioFinishAction();
        if (EffDoneAction* effects = EffManager.Get()) effects->CreatEff(transform());
    }
    if (CharControl* customer = charcontrol.Get())
        if (world().RandomRange(0, 2) == 0) customer->Smile();
}

void ItemManager::AutoChange() {
    if (Paused_()) return;
    const Walk_ walk(*this);
    LookUpRenderer_();
    // The linked slot steps from its own index and wraps at its own length, so slots with
    // different numbers of pictures drift apart.
    if (ItemManager* child = Linked_()) child->AutoChange();
    Tell_(index);
    if (imgs.empty()) {
        engine::Log::Warning("item '" + gameObject()->name + "': no pictures to change to");
        return;
    }
    // With four pictures 1 becomes 2 and 3 becomes 0; an index beyond the list also restarts at 0.
    index = index >= static_cast<int>(imgs.size()) - 1 ? 0 : index + 1;
    // A negative index left by hand would name no picture; it starts again from the first.
    if (index < 0) index = 0;
    // A disabled renderer would keep the new picture invisible.
    if (render) render->SetEnabled(true);
    Show_(index);
    Remember_(index);
    if (gameObject()->activeInHierarchy() && imgs[static_cast<size_t>(index)]) {
        if (EffDoneAction* effects = EffManager.Get()) effects->CreatEff(transform());
        if (SoundEffect* sound = SoundEff.Get()) sound->PlayAudioFinishAction();
    }
}

void ItemManager::ChangeSpriteDefault() {
    if (Paused_()) return;
    const Walk_ walk(*this);
    LookUpRenderer_();
    if (!HasPicture(IndexDefault)) {
        engine::Log::Warning("item '" + gameObject()->name + "': its default " + std::to_string(IndexDefault) +
                             " names none of its " + std::to_string(imgs.size()) + " pictures; nothing shown changes");
    } else {
        if (render) render->SetEnabled(true);
        Show_(IndexDefault);
        // Storing the default makes the next Awake leave the slot as it was set up.
        Remember_(IndexDefault);
    }
    // Runs even when this slot has no valid default, since the linked slot goes by its own
    // IndexDefault.
    if (ItemManager* child = Linked_()) child->ChangeSpriteDefault();
    Tell_(index);
}

}  // namespace salon
