#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/TweenHandle.hpp"

namespace engine {
class AudioSource;
class Collider2D;
class Renderer;
}  // namespace engine

namespace salon {

// A salon tool the child drags: follows the finger, lifts above the scene, glides home on release.
// The tool's own behaviour on the same object stops the drag when the tool reaches its work.
class DrapItem final : public engine::Cloneable<DrapItem>, public engine::ReleaseAfterPause {
public:
    enum class DragType : std::int32_t { Drag_X = 0, Drag_Y = 1, Drag_XY = 2 };

    DragType type = DragType::Drag_XY;
    engine::Ref<engine::GameObject> Help1;
    engine::Ref<engine::GameObject> Help2;
    engine::Vector3 positionDefaultToUse;
    std::int32_t layerDrapSub = 0;
    std::vector<engine::Ref<engine::GameObject>> OJChild;
    engine::Ref<engine::GameObject> Shadow;
    bool ChangeSpriteOnMouseDown = false;
    engine::Ref<engine::SpriteRenderer> SpriteRenderChange;
    std::shared_ptr<const engine::Sprite> Sprite_Down;
    bool PlaySoundDrap = false;
    std::shared_ptr<const engine::AudioClip> audio_drap;
    engine::Ref<engine::GameObject> effDrapping;
    bool IsCloseEyeWhenDrap = false;
    engine::Ref<engine::Animator> EyeAniamtor;
    bool IsRotateDrap = false;
    engine::Vector3 RotateValue;
    bool DisableAnimatorWhenDrap = false;
    engine::Ref<engine::GameObject> GrButtonSetting;

    // Ends the drag where the tool is; unusable until its collider is switched on again.
    void StopMove(bool destroyHelp1);
    void SetPosDefault_NotMoveEff();
    void SetPosDefault_MoveEff();
    // The return after the child lets go: glide home, then usable again.
    void RestorePosition();
    void BackUpSprite();
    void BackupLayer();
    void AddLayer(int k);
    void PlayAudio();

    // Small fingers miss small targets: a tool's press area is at least this many screen pixels
    // across, whatever its picture.
    static constexpr float kMinPressPixels_ = 96;

    // True when no tool is held. One lock for every tool; lives for the whole run, across scenes.
    static inline bool IsEnableDrag = true;

    bool IsMoving_() const { return moving; }
    std::shared_ptr<const engine::Sprite> SpriteUp_() const { return Sprite_Up; }
    engine::Vector3 RotateDefault_() const { return RotateValueDefault; }

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;
    void OnDestroy() override;
    const engine::MethodTable& Methods() const override;

private:
    void FinishBack();
    void PickUp_();
    void LetGo_();
    void WidenPressArea_() const;
    void ShowObject_(const engine::Ref<engine::GameObject>& object, bool show) const;
    void SetEyes_(int state) const;
    void StopAudio_() const;
    void RotateBackAtOnce_();
    bool ColliderOn_() const;
    void SetColliderOn_(bool on) const;
    engine::AudioSource* Source_() const;
    engine::TweenHandle Glide_();

    std::shared_ptr<const engine::Sprite> Sprite_Up;
    engine::Vector3 RotateValueDefault;
    bool moving = false;
    engine::TweenHandle glide_;
    engine::TweenHandle turn_;
};

}  // namespace salon
