#pragma once
#include <memory>
#include <span>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class HairComponent;

// What every hand tool does in the finger: it follows the pointer while its probe highlights the
// piece under it, and the release is handed to the tool once per lift. Paused, nothing moves.
class HandSweep : public engine::Behaviour {
public:
    void Update() final;

    // Any piece highlighted, the last one of the list included.
    bool Check() const;
    bool following() const { return EnableMove; }
    bool sweeping() const { return isShow; }
    // Lifts this tool has acted on; a lift during a sweep is not one.
    int releasesHandled() const { return releases_; }

protected:
    virtual std::span<const engine::Ref<HairComponent>> Pieces() const = 0;
    virtual void Release() = 0;

    // The first highlighted piece before the last: the last one only goes along with the first.
    int FirstSelected() const;
    // Back to the menu: the probe, the launcher and the menu shown, the tool gone.
    void PutAway(engine::GameObject* icon, engine::GameObject* canvas, engine::GameObject* probe);
    // The tool's own source, looping; silent when muted or without a clip.
    void PlayLoop(const std::shared_ptr<const engine::AudioClip>& clip);
    void StopLoop();

    bool EnableMove = true;
    bool isShow = false;

private:
    int releases_ = 0;
};

}  // namespace salon
