#pragma once

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace salon {

// One second after a finished tool is back at rest it slides to where it was created, off the
// stage. The wait runs on the caller, so it dies with the caller. False, with a log line, when the
// tool has no TweenManager.
bool SlideHomeLater(engine::Behaviour& caller, engine::GameObject* tool);

}  // namespace salon
