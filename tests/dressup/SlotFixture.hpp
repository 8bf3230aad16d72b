/*
 * Builds a small scene for slot tests and reads back what a slot did. SetUp makes the sound,
 * effect and customer objects; Slot() then adds a slot, configures it and wakes it, and Cheering()
 * and Hear() connect it to those objects or to a Listener. The listeners write to one shared list,
 * so the order of messages between slots can be compared. The world owns the objects, and the raw
 * pointers here are only good while the fixture lives.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/character/CharControl.hpp"
#include "game/dressup/ItemManager.hpp"
#include "game/level/EffDoneAction.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::dressup {

// Hears what a slot passes on: the index of each "ChangeItem", labelled, into a shared list.
class Listener final : public engine::Cloneable<Listener> {
public:
    std::string label;
    // Borrowed, and must outlive the listener; while it is null, messages are dropped.
    std::vector<std::string>* heard = nullptr;
    void ChangeItem(int i) {
        if (heard) heard->push_back(label + std::to_string(i));
    }
    void Done() {
        if (heard) heard->push_back(label + "done");
    }
    // Lets a message find its method by name, so a slot whose message is "ChangeItem" reaches the
    // method above with its index. The table is built on the first call and shared by all
    // listeners.
    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table = [] {
            engine::MethodTable t = engine::MethodTable::Of<Listener>({{"Done", &Listener::Done}});
            t.Add<Listener>("ChangeItem", &Listener::ChangeItem);
            return t;
        }();
        return table;
    }
};

// Slots with their own pictures, the scene's done sound and effect, and a customer who smiles.
class SlotFixture : public ::testing::Test {
protected:
    // Must stay declared before w, which is bound to this object's world during construction.
    TestWorld tw;
    engine::World& w = tw.world();
    std::vector<std::string> heard;
    SoundEffect* sounds = nullptr;
    EffDoneAction* effects = nullptr;
    CharControl* customer = nullptr;
    engine::Animator* mood = nullptr;

    void SetUp() override {
        auto* screen = w.CreateGameObject("BGScreen");
        screen->AddComponent<engine::AudioSource>();
        sounds = screen->AddComponent<SoundEffect>();
        sounds->audio_DoneAction = {engine::AudioClip::Silent("done_chime", 0.2f)};
        engine::GameObject* burst = w.CreateGameObject("Burst");
        // Inactive at first, so Bursts() starts from 0.
        burst->SetActive(false);
        effects = w.CreateGameObject("Effects")->AddComponent<EffDoneAction>();
        effects->effs = {burst};
        engine::GameObject* she = w.CreateGameObject("Customer");
        mood = she->AddComponent<engine::Animator>();
        customer = she->AddComponent<CharControl>();
        w.FlushAwake();
    }

    static std::shared_ptr<const engine::Sprite> Picture() { return std::make_shared<engine::Sprite>(); }
    // Each picture is a separate object, so comparing pointers tells which one is shown.
    static std::vector<std::shared_ptr<const engine::Sprite>> Pictures(int n) {
        std::vector<std::shared_ptr<const engine::Sprite>> out;
        for (int i = 0; i < n; ++i) out.push_back(Picture());
        return out;
    }

    // A slot with pictures, woken at once; `configure` runs before it wakes.
    template <class F>
    ItemManager* Slot(const std::string& name, std::vector<std::shared_ptr<const engine::Sprite>> imgs, F&& configure) {
        // The order matters: pictures and configure come before FlushAwake, because a slot that
        // checks its remembered choice does so on waking.
        engine::GameObject* go = w.CreateGameObject(name);
        go->AddComponent<engine::SpriteRenderer>();
        auto* slot = go->AddComponent<ItemManager>();
        slot->imgs = std::move(imgs);
        configure(*slot);
        w.FlushAwake();
        return slot;
    }
    ItemManager* Slot(const std::string& name, int pictures) {
        return Slot(name, Pictures(pictures), [](ItemManager&) {});
    }
    // Everything that cheers a change.
    void Cheering(ItemManager& slot) {
        slot.SoundEff = sounds;
        slot.EffManager = effects;
        slot.charcontrol = customer;
    }
    Listener* Hear(ItemManager& slot, const std::string& label) {
        // Replaces the slot's ChildObject and message, so a slot has one ear at a time.
        engine::GameObject* go = w.CreateGameObject(label + "Ear");
        auto* ear = go->AddComponent<Listener>();
        ear->label = label;
        ear->heard = &heard;
        slot.ChildObject = go;
        slot.message = "ChangeItem";
        return ear;
    }

    static const engine::Sprite* Shown(const ItemManager& slot) {
        return slot.gameObject()->GetComponent<engine::SpriteRenderer>()->sprite.get();
    }
    engine::PlayerPrefs& prefs() { return *w.Get<engine::PlayerPrefs>(); }
    // Gives -99 when nothing is stored, which no test uses as a real choice.
    int Remembered(const std::string& name) { return prefs().GetInt(ItemIndexKey(name), -99); }
    int Chimes() {
        // Counting moves the world on by one frame, so the place of this call among others
        // matters.
        tw.Step();
        int n = 0;
        for (const auto& c : tw.playedClips()) n += c == "done_chime";
        return n;
    }
    int Bursts() const {
        int n = 0;
        // Matches by the start of the name, so copies whose names begin with "Burst" count too;
        // inactive ones and those being destroyed do not.
        for (const auto& o : w.objects()) n += o->name.rfind("Burst", 0) == 0 && o->activeSelf() && !o->destroying();
        return n;
    }
    // Reads the state as it is now, so ask before anything sets it again.
    bool Smiling() const { return mood->GetInteger(engine::Animator::kState) == CharControl::kSmile; }
};

}  // namespace salon::testing::dressup
