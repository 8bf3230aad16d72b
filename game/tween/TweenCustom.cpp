/*
 * Slides an object to a local position after a delay, then tells a receiver and can remove itself.
 * Start picks the target: one of three positions, chosen by the last selected scene's name, when
 * the saved flag is set, otherwise moveTo if activeStart is on.
 */
#include "game/tween/TweenCustom.hpp"

#include <array>
#include <string_view>

#include "game/state/SaveUltil.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

namespace {
constexpr std::array<std::string_view, 3> kSkins{"NV_Datrang", "NV_Davang", "NV_Daden"};

// 1..6 for a known level name, 0 for anything else.
int LevelNumber(const std::string& name) {
    // "NV_Davang4" gives 4; "NV_Davang12" is one character too long and gives 0.
    for (std::string_view skin : kSkins)
        if (name.size() == skin.size() + 1 && name.starts_with(skin)) {
            const char digit = name.back();
            if (digit >= '1' && digit <= '6') return digit - '0';
        }
    return 0;
}
}  // namespace

const engine::MethodTable& TweenCustom::Methods() const {
    static const engine::MethodTable table = [] {
        engine::MethodTable t;
        t.Add<TweenCustom>("MoveTo", static_cast<void (TweenCustom::*)()>(&TweenCustom::MoveTo));
        return t;
    }();
    return table;
}

engine::Vector3 TweenCustom::PageOf_(const std::string& sceneName) const {
    const int n = LevelNumber(sceneName);
    if (n == 3 || n == 4) return midTo;
    if (n == 5 || n == 6) return endTo;
    // Levels 1 and 2 end here, as does a name LevelNumber does not know.
    return beginTo;
}

void TweenCustom::Start() {
    if (SaveUltil::ShowWhenBackMenusValue_MoveTo) MoveTo(PageOf_(SaveUltil::LastSelectedScene));
    else if (activeStart) MoveTo(moveTo);
    // The flag outlives this object, so it is cleared to affect one Start only.
    SaveUltil::ShowWhenBackMenusValue_MoveTo = false;
}

void TweenCustom::MoveTo() { MoveTo(moveTo); }

void TweenCustom::MoveTo(engine::Vector3 position) {
    engine::Ref<TweenCustom> self(this);
    engine::Tween::MoveLocal(transform(), position, time).SetEase(easeMove).SetDelay(delay).OnComplete([self] {
        if (auto* mover = self.Get()) mover->Arrived_();
    });
}

void TweenCustom::Arrived_() {
    if (auto* receiver = OJReceive.Get()) receiver->SendMessage(Message);
    else engine::Log::Warning("TweenCustom on '" + gameObject()->name + "' arrived but has no OJReceive to tell");
    // Passes the component, not its object, and only after the message has been sent.
    if (autoDestroy) world().Destroy(this);
}

}  // namespace salon
