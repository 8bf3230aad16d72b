/*
 * Turns the messages that scene buttons send into scene changes, the store page or quitting. The
 * message table maps each name to a member function, and the numbered names funnel into two shared
 * handlers that accept 1 to 10. Starting a numbered game writes its unlock and its number to the
 * preferences before asking for the loading scene; replaying goes straight to the game's own scene
 * and writes nothing. Scene changes are dropped while the world is paused, but quitting and the
 * store page still answer.
 */
#include "game/flow/ButtonControl.hpp"

#include "game/flow/Loading.hpp"
#include "game/flow/Pause.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/gate/OpenAddress.hpp"
#include "game/level/Target.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/prefs/PlayerPrefs.hpp"

namespace salon {

const engine::MethodTable& ButtonControl::Methods() const {
    // Built on the first call and shared by every instance. The strings are what the scenes send,
    // so renaming one here cuts off the buttons that use it.
    static const engine::MethodTable table = engine::MethodTable::Of<ButtonControl>({
            {"QuitGame", &ButtonControl::QuitGame},
            {"MoreGame", &ButtonControl::MoreGame},
            {"Home", &ButtonControl::Home},
            {"Play", &ButtonControl::Play},
            {"LoadChoose", &ButtonControl::LoadChoose},
            {"PlayGame1", &ButtonControl::PlayGame1},
            {"PlayGame2", &ButtonControl::PlayGame2},
            {"PlayGame3", &ButtonControl::PlayGame3},
            {"PlayGame4", &ButtonControl::PlayGame4},
            {"PlayGame5", &ButtonControl::PlayGame5},
            {"PlayGame6", &ButtonControl::PlayGame6},
            {"PlayGame7", &ButtonControl::PlayGame7},
            {"PlayGame8", &ButtonControl::PlayGame8},
            {"PlayGame9", &ButtonControl::PlayGame9},
            {"PlayGame10", &ButtonControl::PlayGame10},
            {"ReplayGame1", &ButtonControl::ReplayGame1},
            {"ReplayGame2", &ButtonControl::ReplayGame2},
            {"ReplayGame3", &ButtonControl::ReplayGame3},
            {"ReplayGame4", &ButtonControl::ReplayGame4},
            {"ReplayGame5", &ButtonControl::ReplayGame5},
            {"ReplayGame6", &ButtonControl::ReplayGame6},
            {"ReplayGame7", &ButtonControl::ReplayGame7},
            {"ReplayGame8", &ButtonControl::ReplayGame8},
            {"ReplayGame9", &ButtonControl::ReplayGame9},
            {"ReplayGame10", &ButtonControl::ReplayGame10},
    });
    return table;
}

bool ButtonControl::Paused_() const { return world().time().paused(); }

void ButtonControl::QuitGame() { QuitApplication(world()); }

void ButtonControl::MoreGame() {
    engine::World& w = world();
    // The address is copied into the continuation because a gate runs it only after an answer,
    // when this button may be gone. The world is held by reference and must outlive the wait.
    GrownUpCheck::AskThen(gate_.Get(), [&w, address = storePage_] { OpenAddress::Open(w, address); });
}

void ButtonControl::Home() {
    if (!Paused_()) world().scenes().Load(kHomeScene);
}

void ButtonControl::Play() {
    LoadChoose();
    Target::IsShow = false;
}

void ButtonControl::LoadChoose() {
    if (!Paused_()) Loading::GoThrough(world(), kSelectLevelScene);
}

void ButtonControl::PlayGame(int number) {
    if (Paused_()) return;
    if (number < 1 || number > kNumbered) {
        engine::Log::Warning("'" + gameObject()->name + "': no start handler " + std::to_string(number));
        return;
    }
    engine::World& w = world();
    // Without preferences the game still starts, but neither the unlock nor the number is kept.
    if (auto* prefs = w.Get<engine::PlayerPrefs>()) {
        prefs->SetInt(NumberedUnlockKey(number), 1);
        // The last game also unlocks one past the range: 10 writes the keys for 10 and 11,
        // although 11 itself is refused above.
        if (number == kNumbered) prefs->SetInt(NumberedUnlockKey(kNumbered + 1), 1);
        prefs->SetInt(std::string(kScene), number);
    }
    w.scenes().Load(Loading::kSceneName);
}

void ButtonControl::ReplayGame(int number) {
    if (Paused_()) return;
    if (number < 1 || number > kNumbered) {
        engine::Log::Warning("'" + gameObject()->name + "': no replay handler " + std::to_string(number));
        return;
    }
    world().scenes().Load("Play" + std::to_string(number));
}

}  // namespace salon
