#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {
class SpriteRenderer;
}

namespace salon {

class CharControl;
class EffDoneAction;
class SoundEffect;

// One thing the customer wears: the slot object's picture, chosen by index from a fixed list. The
// choice is remembered under the object's name, passed on to a linked slot and a linked receiver,
// and a visible change is celebrated.
class ItemManager final : public engine::Cloneable<ItemManager> {
public:
    // Bring back the remembered choice when the object is created.
    bool CheckSpriteAwake = false;
    // An empty entry is a valid choice: it shows nothing.
    std::vector<std::shared_ptr<const engine::Sprite>> imgs;
    // Changes with this slot, first. Links that lead back here are walked once round, and said.
    engine::Ref<ItemManager> ChildOJ;
    engine::Ref<salon::SoundEffect> SoundEff;
    engine::Ref<EffDoneAction> EffManager;
    int IndexDefault = 0;
    // Smiles at half the changes.
    engine::Ref<CharControl> charcontrol;
    int index = 0;
    // Gets `message` with the index; nobody needs to answer.
    engine::Ref<engine::GameObject> ChildObject;
    std::string message;

    void Awake() override;
    const engine::MethodTable& Methods() const override;

    void ChangeItem(int indexTmp);
    // The next picture, wrapping to the first.
    void AutoChange();
    // Shows and remembers the default picture; `index` keeps the choice.
    void ChangeSpriteDefault();
    // Null when the index names no picture.
    std::shared_ptr<const engine::Sprite> GetSprite() const;

    bool HasPicture(int i) const { return i >= 0 && static_cast<size_t>(i) < imgs.size(); }
    // The prefs key of this slot.
    std::string RememberKey() const;

private:
    engine::SpriteRenderer* render = nullptr;

    bool Paused_() const;
    void LookUpRenderer_();
    void Show_(int i);
    void Remember_(int i);
    void Tell_(int i);
    // The linked slot, unless this change has already been through it (the links lead back):
    // then null, said once.
    ItemManager* Linked_();

    // Marks the slot as in the change going down its links, for as long as the change runs.
    class Walk_ {
    public:
        explicit Walk_(ItemManager& slot) : slot_(slot), was_(std::exchange(slot.walking_, true)) {}
        ~Walk_() { slot_.walking_ = was_; }
        Walk_(const Walk_&) = delete;
        Walk_& operator=(const Walk_&) = delete;

    private:
        ItemManager& slot_;
        bool was_;
    };
    bool walking_ = false;
    bool warnedRing_ = false;
};

}  // namespace salon
