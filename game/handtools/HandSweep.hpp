#pragma once
#include <memory>
#include <span>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/PointerPicker.hpp"

namespace salon {

class HairComponent;

// What every hand tool does in the finger: it follows the pointer while its probe highlights the
// piece under it, and the release is handed to the tool once per lift. While the tool is out it
// holds the pointer: it takes the press that brought it out and every later one that no modal (the
// pause dialog) takes, so a lift during the pause reaches it when the game goes on. Paused,
// nothing moves.
class HandSweep : public engine::Behaviour, public engine::ReleaseAfterPause {
public:
    void Update() final;
    void OnMouseUp() final;
    void OnEnable() final;
    void OnDisable() final;

    // Any piece highlighted, the last one of the list included.
    bool Check() const;
    bool following() const { return EnableMove; }
    bool sweeping() const { return isShow; }
    // Lifts this tool has acted on; a lift during a sweep is not one.
    int releasesHandled() const { return releases_; }

protected:
    virtual std::span<const engine::Ref<HairComponent>> Pieces() const = 0;
    virtual void Release() = 0;
    // The tool was taken away (put back, or its scene moved on).
    virtual void TakenAway_() {}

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
    bool lifted_ = false;  // the press it owns ended this frame
};

}  // namespace salon
