#pragma once
#include <optional>
#include <string>

#include "platform/core/Component.hpp"

namespace salon {

// The loading scene's relay: whoever wants a scene behind the loading screen names it in
// `LevelLoad` and loads "Loading"; the scene calls PrepareNext when its animation is over and
// the scene behind it is ready (a PrepareScene on the same object gets it ready meanwhile).
class Loading final : public engine::Cloneable<Loading> {
public:
    static constexpr const char* kSceneName = "Loading";
    static constexpr double kNextDelay = 0.02;
    // Where a loading scene goes when nobody named a target this run.
    static constexpr const char* kFallbackScene = "Home";

    // Unset until the first caller names one; keeps its last value for the whole run.
    static inline std::optional<std::string> LevelLoad;

    void PrepareNext();
    void Next();
    // The scene it goes on to.
    std::string Target() const;
    // True once the scene it goes on to has nothing left to prepare.
    bool ready() const;

    void Start() override;

    // Sets the target and loads the loading scene.
    static void GoThrough(engine::World& world, const std::string& target);

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
