#pragma once

namespace engine {
class World;
}

namespace salon {

// Paused is time scale 0 with every sound held; running is time scale 1 with the listener free.
// The pause dialog is the only one that pauses.
void PauseGame(engine::World& world);
void ResumeGame(engine::World& world);
// Resumes, then asks the program to end: the frame loop stops and the runtime's teardown
// flushes the preferences and finishes the photo writes.
void QuitApplication(engine::World& world);

}  // namespace salon
