#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace salon {

class GrownUpCheck;

// The general button handler: every handler is also a message name the scenes' buttons send.
// Handlers that change scene do nothing while the game is paused.
class ButtonControl final : public engine::Cloneable<ButtonControl> {
public:
    static constexpr const char* kHomeScene = "Home";
    static constexpr const char* kSelectLevelScene = "SelectLevel";
    static constexpr int kNumbered = 10;

    // The developer's page in the store that MoreGame opens.
    std::string storePage_ = "market://search?q=pub:Salon";
    // The parents' gate in front of the store page; without one the page opens at once.
    engine::Ref<GrownUpCheck> gate_;

    void QuitGame();
    void MoreGame();
    void Home();
    void Play();
    void LoadChoose();
    // N from 1 to 10: marks "UnlockLevelN" (10 also "UnlockLevel11"), stores "Scene" = N and loads
    // "Loading", which goes on to the target named last.
    void PlayGame(int number);
    // N from 1 to 10: loads "PlayN".
    void ReplayGame(int number);

    // The names the scenes send.
    void PlayGame1() { PlayGame(1); }
    void PlayGame2() { PlayGame(2); }
    void PlayGame3() { PlayGame(3); }
    void PlayGame4() { PlayGame(4); }
    void PlayGame5() { PlayGame(5); }
    void PlayGame6() { PlayGame(6); }
    void PlayGame7() { PlayGame(7); }
    void PlayGame8() { PlayGame(8); }
    void PlayGame9() { PlayGame(9); }
    void PlayGame10() { PlayGame(10); }
    void ReplayGame1() { ReplayGame(1); }
    void ReplayGame2() { ReplayGame(2); }
    void ReplayGame3() { ReplayGame(3); }
    void ReplayGame4() { ReplayGame(4); }
    void ReplayGame5() { ReplayGame(5); }
    void ReplayGame6() { ReplayGame(6); }
    void ReplayGame7() { ReplayGame(7); }
    void ReplayGame8() { ReplayGame(8); }
    void ReplayGame9() { ReplayGame(9); }
    void ReplayGame10() { ReplayGame(10); }

    const engine::MethodTable& Methods() const override;

private:
    bool Paused_() const;
};

}  // namespace salon
