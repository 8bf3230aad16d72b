/*
 * Switches sound and game time together for the whole world; without an audio system only the time
 * scale changes.
 */
#include "game/flow/Pause.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void PauseGame(engine::World& world) {
    if (auto* audio = world.Get<engine::AudioSystem>()) audio->SetPaused(true);
    world.SetTimeScale(0);
}

void ResumeGame(engine::World& world) {
    if (auto* audio = world.Get<engine::AudioSystem>()) audio->SetPaused(false);
    world.SetTimeScale(1);
}

void QuitApplication(engine::World& world) {
    // A quit from the pause dialog would otherwise end the run with time stopped and sound held.
    ResumeGame(world);
    engine::Log::Info("quitting from scene '" + world.scenes().activeName() + "'");
    world.Quit();
}

}  // namespace salon
