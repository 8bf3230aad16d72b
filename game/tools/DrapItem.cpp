/*
 * Drags a tool with the pointer and brings it back to its rest place. OnMouseDown shows the press
 * effects and, if the shared IsEnableDrag lock is free, takes it and sets moving; Update then
 * moves the tool until OnMouseUp, or the loss of the press, sends it to RestorePosition. That
 * starts the glide and switches the collider off, and FinishBack makes the tool usable again a
 * second later. Other behaviours can end the drag with StopMove and put the tool back with one of
 * the SetPosDefault methods. The lock and moving change together: whoever clears moving must free
 * the lock too.
 */
#include "game/tools/DrapItem.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/sound/Sound.hpp"
#include "game/sound/SoundGate.hpp"
#include "game/tools/ActiveToPlay.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

namespace {
constexpr float kTurnSeconds = 0.3f;
constexpr float kGlideSeconds = 1.0f;
// Matches kGlideSeconds so that FinishBack comes as the glide ends; a longer glide alone would
// leave the tool pressable on its way.
constexpr double kBackDelay = 1.0;
constexpr const char* kState = "state";

void LiftRenderer(engine::GameObject* object, int k) {
    if (!object) return;
    if (auto* r = object->GetComponent<engine::Renderer>()) r->sortingOrder += k;
}
}  // namespace

// CancelInvoke below uses the strings "FinishBack" and "BackUpSprite", so those entries must keep
// the same spelling there.
const engine::MethodTable& DrapItem::Methods() const {
    static const engine::MethodTable table = [] {
        engine::MethodTable t;
        t.Add<DrapItem>("FinishBack", &DrapItem::FinishBack)
            .Add<DrapItem>("BackUpSprite", &DrapItem::BackUpSprite)
            .Add<DrapItem>("RestorePosition", &DrapItem::RestorePosition)
            .Add<DrapItem>("SetPosDefault_NotMoveEff", &DrapItem::SetPosDefault_NotMoveEff)
            .Add<DrapItem>("SetPosDefault_MoveEff", &DrapItem::SetPosDefault_MoveEff)
            .Add<DrapItem>("BackupLayer", &DrapItem::BackupLayer)
            .Add<DrapItem>("AddLayer", &DrapItem::AddLayer)
            .Add<DrapItem>("PlayAudio", &DrapItem::PlayAudio);
        return t;
    }();
    return table;
}

void DrapItem::Start() {
    // Kept even when the picture does not change yet, so a later switch-on restores the right one.
    if (auto* r = SpriteRenderChange.Get()) Sprite_Up = r->sprite;
    RotateValueDefault = {0, 0, transform()->localEulerZ()};
    WidenPressArea_();

    const std::string who = "DrapItem on '" + gameObject()->name + "'";
    if (!gameObject()->GetComponent<engine::Collider2D>())
        engine::Log::Warning(who + " has no collider: it can never be picked up");
    if (ChangeSpriteOnMouseDown && !SpriteRenderChange)
        engine::Log::Warning(who + " changes its picture when pressed but has no SpriteRenderChange");
    if (IsCloseEyeWhenDrap && !EyeAniamtor)
        engine::Log::Warning(who + " closes the eyes when dragged but has no EyeAniamtor");
}

// Turns kMinPressPixels_ into world units by mapping two screen points, then divides by the tool's
// world scale because collider sizes are local. If 96 pixels span 1.2 units and the scale is 0.5,
// each box side becomes at least 2.4 and a circle's radius at least 1.2 / 2 / 0.5 = 1.2. Larger
// colliders keep their size.
void DrapItem::WidenPressArea_() const {
    const auto* toWorld = world().Get<engine::ScreenToWorld>();
    if (!toWorld) return;
    const engine::Vector2 a = toWorld->ToWorld({0, 0}), b = toWorld->ToWorld({kMinPressPixels_, 0});
    const float least = std::hypot(b.x - a.x, b.y - a.y);
    const engine::Vector3 scale = transform()->lossyScale();
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);
    // Written as negated tests so that NaN is turned away as well as zero, before the divisions.
    if (!(least > 0) || !(sx > 0) || !(sy > 0)) return;
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>()) {
        box->size.x = std::max(box->size.x, least / sx);
        box->size.y = std::max(box->size.y, least / sy);
    } else if (auto* disc = gameObject()->GetComponent<engine::CircleCollider2D>()) {
        disc->radius = std::max(disc->radius, least / 2 / std::max(sx, sy));
    }
}

void DrapItem::Update() {
    engine::World& w = world();
    if (!moving || w.time().paused()) return;
    // The tool follows the finger only while it owns the press (PointerPicker decides who does). A
    // press it lost without hearing the release still ends the drag, or the tool would follow a
    // finger that is gone and hold the lock with it.
    const auto* picker = w.Get<engine::PointerPicker>();
    if (!picker || (picker->pressedObject() != gameObject() && !picker->HoldsReleaseOf(*gameObject()))) {
        // RestorePosition leaves moving and the lock alone, so both are reset here first.
        moving = false;
        IsEnableDrag = true;
        RestorePosition();
        return;
    }
    const engine::Vector2 p = picker->pointerWorld();
    // The axes not dragged, and z in each mode, keep the tool's own values.
    const engine::Vector3 own = transform()->position();
    switch (type) {
        case DragType::Drag_X: transform()->SetPosition({p.x, own.y, own.z}); break;
        case DragType::Drag_Y: transform()->SetPosition({own.x, p.y, own.z}); break;
        case DragType::Drag_XY: transform()->SetPosition({p.x, p.y, own.z}); break;
    }
}

void DrapItem::PickUp_() {
    // A glide home still running would pull the tool out of the finger every frame.
    glide_.Kill();
    IsEnableDrag = false;
    ShowObject_(Help1, false);
    ShowObject_(Help2, true);
    ShowObject_(Shadow, false);
    moving = true;
    AddLayer(layerDrapSub);
}

void DrapItem::OnMouseDown() {
    // A tool whose collider is off, such as one gliding home after a release, ignores the press.
    if (world().time().paused() || !ColliderOn_()) return;
    if (DisableAnimatorWhenDrap)
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
            animator->SetEnabled(false);
            animator->SetInteger(kState, 0);
        }
    if (auto* music = Sound::Find(world())) music->PlaySoundTouch();
    ShowObject_(effDrapping, true);
    if (PlaySoundDrap) PlayAudio();
    ShowObject_(GrButtonSetting, false);
    if (IsCloseEyeWhenDrap) SetEyes_(1);
    if (ChangeSpriteOnMouseDown)
        if (auto* r = SpriteRenderChange.Get()) r->sprite = Sprite_Down;
    if (IsRotateDrap) {
        // Two turns at once would both drive the angle.
        turn_.Kill();
        turn_ = engine::Tween::RotateTo(transform(), RotateValue.z, kTurnSeconds);
    }
    // This tool owns the press: no other tool under the finger hears it.
    if (IsEnableDrag) PickUp_();
}

void DrapItem::OnMouseUp() {
    // After StopMove the collider is off and moving is false, so the later release changes
    // nothing.
    if (ColliderOn_()) {
        IsEnableDrag = true;
        if (IsCloseEyeWhenDrap) SetEyes_(0);
        ShowObject_(effDrapping, false);
        if (PlaySoundDrap) StopAudio_();
        if (IsRotateDrap) RotateBackAtOnce_();
        ShowObject_(GrButtonSetting, true);
        // A press that never picked the tool up gets no FinishBack, so the picture is put back
        // from here.
        Invoke(&DrapItem::BackUpSprite, kBackDelay);
    }
    // After the release's own steps, which need the collider the glide home switches off.
    if (!moving) return;
    moving = false;
    IsEnableDrag = true;
    RestorePosition();
}

// A held tool that goes away (its scene unloaded, its object hidden) gives the lock back, or no
// tool could be picked up again for the rest of the run.
void DrapItem::OnDisable() { LetGo_(); }
void DrapItem::OnDestroy() { LetGo_(); }

void DrapItem::LetGo_() {
    // Only the holder may free the lock; a tool that is merely hidden must not release one held by
    // another.
    if (!moving) return;
    moving = false;
    IsEnableDrag = true;
}

void DrapItem::RestorePosition() {
    if (IsCloseEyeWhenDrap) SetEyes_(0);
    ShowObject_(Help2, false);
    Glide_();
    Invoke(&DrapItem::FinishBack, kBackDelay);
    // Off for the whole way home, so the tool cannot be caught mid-glide; FinishBack switches it
    // on again.
    SetColliderOn_(false);
    ShowObject_(GrButtonSetting, true);
}

void DrapItem::FinishBack() {
    SetColliderOn_(true);
    if (DisableAnimatorWhenDrap)
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
            animator->SetEnabled(true);
            const auto* active = gameObject()->GetComponent<ActiveToPlay>();
            if (!active)
                engine::Log::Warning("DrapItem on '" + gameObject()->name +
                                     "' has no ActiveToPlay to give its animator's state back: state 0");
            // The state set to 0 at the press returns to the tool's active one, e.g.
            // StateAnimatorActive 2 gives state 2.
            animator->SetInteger(kState, active ? active->StateAnimatorActive : 0);
        }
    if (moving) return;
    ShowObject_(Shadow, true);
    ShowObject_(Help1, true);
    BackupLayer();
    BackUpSprite();
    ShowObject_(GrButtonSetting, true);
}

// Ends the drag but leaves position, angle, picture and layer as they are; either SetPosDefault
// method puts those back. The pending calls are cancelled first, as FinishBack would switch the
// collider on again.
void DrapItem::StopMove(bool destroyHelp1) {
    CancelInvoke("FinishBack");
    CancelInvoke("BackUpSprite");
    IsEnableDrag = true;
    if (destroyHelp1)
        if (auto* help = Help1.Get()) world().Destroy(help);
    if (PlaySoundDrap) StopAudio_();
    if (IsCloseEyeWhenDrap) SetEyes_(0);
    if (DisableAnimatorWhenDrap)
        if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
            animator->SetEnabled(false);
            animator->SetInteger(kState, 0);
        }
    ShowObject_(effDrapping, false);
    SetColliderOn_(false);
    transform()->SetLocalScale({1, 1, 1});
    moving = false;
    ShowObject_(Help2, false);
    ShowObject_(GrButtonSetting, true);
}

void DrapItem::SetPosDefault_NotMoveEff() {
    // A pending FinishBack would lower the layer a second time after BackupLayer below, and switch
    // the collider back on.
    CancelInvoke("FinishBack");
    CancelInvoke("BackUpSprite");
    if (IsRotateDrap) RotateBackAtOnce_();
    if (PlaySoundDrap) StopAudio_();
    BackUpSprite();
    // A glide still under way would carry the tool off its rest place again.
    glide_.Kill();
    transform()->SetLocalPosition(positionDefaultToUse);
    SetColliderOn_(false);
    transform()->SetLocalScale({1, 1, 1});
    ShowObject_(Shadow, true);
    BackupLayer();
    ShowObject_(GrButtonSetting, true);
}

void DrapItem::SetPosDefault_MoveEff() {
    if (PlaySoundDrap) StopAudio_();
    if (IsRotateDrap) RotateBackAtOnce_();
    BackUpSprite();
    engine::Ref<DrapItem> self(this);
    // The layer comes down only on arrival, so the tool stays above the scene while it glides.
    Glide_().OnComplete([self] {
        DrapItem* d = self.Get();
        if (!d) return;
        d->BackupLayer();
        d->ShowObject_(d->GrButtonSetting, false);
        d->ShowObject_(d->Shadow, true);
    });
}

void DrapItem::BackUpSprite() {
    if (!ChangeSpriteOnMouseDown) return;
    if (auto* r = SpriteRenderChange.Get()) r->sprite = Sprite_Up;
}

// Undoes one PickUp_: with layerDrapSub 10 an order of 5 goes to 15 and back to 5. Call it once
// for each pickup, since a second call would sink the tool to -5.
void DrapItem::BackupLayer() { AddLayer(-layerDrapSub); }

// The listed children shift by the same amount, so their order relative to the tool stays the
// same.
void DrapItem::AddLayer(int k) {
    LiftRenderer(gameObject(), k);
    for (auto& child : OJChild) LiftRenderer(child.Get(), k);
}

void DrapItem::PlayAudio() {
    if (!audio_drap) return;
    auto* source = Source_();
    if (!source) {
        engine::Log::Warning("DrapItem on '" + gameObject()->name + "' has a drag sound but no audio source to play it");
        return;
    }
    SoundGate::Play(source, audio_drap, 1.0f, true);
}

// Only one glide runs at a time. The target is in the parent's space, and the handle is returned
// so SetPosDefault_MoveEff can act on arrival.
engine::TweenHandle DrapItem::Glide_() {
    glide_.Kill();
    glide_ = engine::Tween::MoveLocal(transform(), positionDefaultToUse, kGlideSeconds);
    return glide_;
}

void DrapItem::ShowObject_(const engine::Ref<engine::GameObject>& object, bool show) const {
    if (auto* o = object.Get()) o->SetActive(show);
}

void DrapItem::SetEyes_(int state) const {
    if (auto* eyes = EyeAniamtor.Get()) eyes->SetInteger(kState, state);
}

void DrapItem::StopAudio_() const {
    if (auto* source = Source_()) source->Stop();
}

void DrapItem::RotateBackAtOnce_() {
    // The 0.3 s turn may still be running and would win over the reset.
    turn_.Kill();
    transform()->SetLocalEulerZ(RotateValueDefault.z);
}

bool DrapItem::ColliderOn_() const {
    // A tool without a collider counts as off, so presses never pick it up.
    const auto* collider = gameObject()->GetComponent<engine::Collider2D>();
    return collider && collider->enabled();
}

void DrapItem::SetColliderOn_(bool on) const {
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(on);
}

engine::AudioSource* DrapItem::Source_() const { return gameObject()->GetComponent<engine::AudioSource>(); }

}  // namespace salon
