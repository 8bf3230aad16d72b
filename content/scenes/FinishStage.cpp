#include "content/scenes/FinishStage.hpp"

#include <memory>

#include "content/levels/LevelFile.hpp"
#include "content/prefabs/ButtonCalls.hpp"
#include "content/prefabs/FinishButton.hpp"
#include "content/prefabs/FinishPopups.hpp"
#include "content/prefabs/Perfume.hpp"
#include "content/prefabs/TargetCard.hpp"
#include "content/scenes/HairPalette.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hints/CallMess.hpp"
#include "game/hints/CheckShowGR.hpp"
#include "game/level/CheckCompare.hpp"
#include "game/level/FinishScreen.hpp"
#include "game/photo/Capture.hpp"
#include "game/photo/Capture_FreeMode.hpp"
#include "game/photo/CloseCapture.hpp"
#include "game/photo/PhotoShot.hpp"
#include "game/photo/SaveImg.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The render target of the photo: the cut (432 x 572 from (26, 180), at twice that in pixels)
// takes the customer, head to waist, out of the whole view drawn at this size.
constexpr int kPhotoWidth = photo::kTargetWidth, kPhotoHeight = photo::kTargetHeight;

// A burst of sparkles around her, shown 4 s into the finish; the photo leaves it out.
GameObject* MakeDoneEffect(SceneBuilder& b, GameObject* customer) {
    GameObject* effect = b.Object("EffDone", nullptr, HeadCentre());
    const struct {
        const char* sprite;
        Vector3 at;
        float scale;
    // Around her, never over her face: above the crown and out at the sides.
    } bits[] = {{"fx/done_burst", {-1.9f, 2.3f, 0}, 0.8f},
                {"fx/done_burst", {1.9f, 2.1f, 0}, 0.6f},
                {"fx/sparkle", {-2.4f, 0.2f, 0}, 1.0f},
                {"fx/sparkle", {2.5f, -0.6f, 0}, 0.8f},
                {"fx/sparkle", {0, 2.9f, 0}, 0.9f}};
    int order = 1;
    for (const auto& bit : bits) {
        GameObject* o = b.Object("Sparkle", effect->transform(), bit.at);
        o->transform()->SetLocalScale({bit.scale, bit.scale, 1});
        b.Picture(o, bit.sprite, kLayerParticle, order++);
    }
    // As the sparkles burst, she laughs.
    auto* laugh = effect->AddComponent<CallMess>();
    laugh->ObjectReceiveMess = customer;
    laugh->mess = "Smile";
    auto* pop = effect->AddComponent<engine::Animator>();
    pop->AddState(0, engine::AnimationClip::Builder("pop")
                         .Scale("", {{0, {0.4f, 0.4f, 1}}, {0.25f, {1.1f, 1.1f, 1}}, {0.4f, {1, 1, 1}}})
                         .Event(0.25f, "Send")
                         .Build());
    effect->SetActive(false);
    return effect;
}

void ScoreAgainst(CheckCompare& result, SceneBuilder& b, const FinishStageConfig& config) {
    const TargetLook& target = *config.target;
    for (size_t i = 0; i < config.pieces.size(); ++i) {
        result.HairComponent.push_back(config.pieces[i]);
        const engine::Color tint = HairColour(target.colour[i]).value_or(engine::Color::White());
        result.OutputNeed.push_back({target.style[i], target.length[i], tint});
    }
    result.MyOutput.resize(config.pieces.size());
    result.VuongmienOutput = config.crown;
    // The crown asked for is the very picture the crown slot shows: the result compares by identity.
    if (target.crown != TargetLook::kNoCrown) result.VuongmienNeed = b.Load(CrownPath(target.crown));
    result.NextLevelUnlock = config.nextLevel;
    result.BackGlobal = config.settings;
}

// At the ends of the bottom row, two small pictures: the wanted look and the photo. Each brings its own out in
// the frame's place and puts the other away, so she can hold her photo up to what was asked.
// Returns the wanted look, waiting off to the right, so a closed result can be put back as it opened.
GameObject* AddLookSwitch(SceneBuilder& b, const PhotoScreen& photo, const FinishStageConfig& config) {
    engine::Transform* panel = photo.panel->transform();
    const Vector3 shown = photo.frame->transform()->localPosition();
    const Vector3 away = shown + Vector3{8.0f, 0, 0};  // off to the right, where it slides in from

    TargetCardConfig look{
        .look = *config.target,
        .tone = config.tone,
        .colours = HairColours(),
        .layer = kLayerUI,
        .orderBase = 110,
    };
    GameObject* wanted = b.Object("TargetLook", panel, away);
    const float fit = kPhotoSize.y * 1.08f / TargetPictureSize().y;
    MakeTargetPicture(b, look, wanted->transform())->transform()->SetLocalScale({fit, fit, 1});
    auto* wantedSlide = wanted->AddComponent<TweenManager>();
    wantedSlide->posNew = shown;
    wantedSlide->TimeMove = 0.35f;
    // The photo is where it is shown: its slide home is no move at all.
    auto* photoSlide = photo.frame->AddComponent<TweenManager>();
    photoSlide->posNew = shown;
    photoSlide->TimeMove = 0.35f;

    const struct {
        const char* name;
        const char* picture;
        float scale;
        Vector3 at;
        GameObject* own;
        GameObject* other;
    } buttons[] = {{"BtTargetLook", "ui/target_card", 0.085f, {-2.95f, -4.65f, 0}, wanted, photo.frame},
                   {"BtPhoto", "ui/photo_frame", 0.15f, {2.95f, -4.65f, 0}, photo.frame, wanted}};
    for (const auto& bt : buttons) {
        GameObject* o = b.Object(bt.name, panel, bt.at);
        auto* picture = b.Picture(o, bt.picture, kLayerUI, 140);
        const engine::Vector2 size = picture->sprite ? picture->sprite->size() : engine::Vector2{1, 1};
        o->transform()->SetLocalScale({bt.scale, bt.scale, 1});
        o->AddComponent<engine::UIRect>()->size = size;
        o->AddComponent<engine::Graphic>();
        auto* choose = o->AddComponent<CheckShowGR>();
        choose->gr_active = bt.own;
        choose->gr_disactive.emplace_back(bt.other);
        // The group it brings out may have been put away by the other button: out it comes first.
        o->AddComponent<engine::Button>()->onClick = [own = engine::Ref<GameObject>(bt.own), c = engine::Ref<CheckShowGR>(choose)] {
            if (GameObject* g = own.Get()) g->SetActive(true);
            if (CheckShowGR* x = c.Get()) x->ShowMyGr();
        };
    }
    return wanted;
}

}  // namespace

FinishStage MakeFinishStage(SceneBuilder& b, const FinishStageConfig& config) {
    FinishStage f;
    const FinishButton done = MakeFinishButton(b, {.parent = config.tray ? config.tray->transform() : nullptr});
    f.done = done.object;

    f.photo = MakePhotoScreen(b, {.scoring = !config.freeMode && config.target.has_value()});
    const auto target = std::make_shared<engine::RenderTexture>(kPhotoWidth, kPhotoHeight);
    GameObject* camera = b.Object(config.freeMode ? "Capture_FreeMode" : "Capture");

    auto* closer = f.photo.screen->AddComponent<CloseCapture>();
    closer->gr = f.photo.screen;
    closer->gr_button1 = config.tray;
    closer->gr_button2 = config.settings;
    PressCalls(f.photo.close, closer, &CloseCapture::RunAniClose);

    // Both cameras take the same picture onto the same screen, hiding the same controls.
    auto aim = [&](auto* cap) {
        cap->camera = config.camera;
        cap->renderTexture = target;
        // Her and her salon: the tools, the sparkles, the perfume's mist and every popup stay out.
        cap->sortingLayers_ = {kLayerBackground, kLayerDefault};
        cap->imgKhunghinh = f.photo.photo;
        cap->GrCapture = f.photo.screen;
        cap->GrBT1 = config.tray;
        cap->GrBT2 = config.settings;
        return cap;
    };
    if (config.freeMode) {
        auto* cap = aim(camera->AddComponent<Capture_FreeMode>());
        f.savedNotice = b.Object("CaptureDone", nullptr, {0, 2.5f, 0});
        b.Picture(f.savedNotice, "ui/button_save", kLayerUI, 60);
        b.Picture(b.Object("Sparkle", f.savedNotice->transform(), {0.7f, 0.6f, 0}), "fx/sparkle", kLayerUI, 61);
        f.savedNotice->SetActive(false);
        cap->CaptureDone = f.savedNotice;
        // Not kept: the same button with the cross over it, where the saved notice would be.
        f.failedNotice = b.Object("CaptureFailed", nullptr, {0, 2.5f, 0});
        b.Picture(f.failedNotice, "ui/button_save", kLayerUI, 60);
        b.Picture(b.Object("Cross", f.failedNotice->transform(), {0.55f, -0.45f, 0}), "ui/button_close", kLayerUI, 61)
            ->transform()->SetLocalScale({0.7f, 0.7f, 1});
        f.failedNotice->SetActive(false);
        cap->CaptureFailed = f.failedNotice;
        f.freeCapture = cap;
        PressCalls(f.photo.save, cap, &Capture_FreeMode::save);
        // Free mode's finish has no score: "done?" on a card, a cheer of stars, and a tap on
        // them takes the photo and brings the done button back for the next look.
        f.popups = MakeFinishPopups(b, {.next = done.object});
        PressCalls(done.button, f.popups.finish, &FinishScreen::Finish);
        auto* photoTap = f.popups.finishPopup->AddComponent<engine::Button>();
        photoTap->onClick = [popup = engine::Ref<GameObject>(f.popups.finishPopup), again = engine::Ref<GameObject>(done.object),
                             camera = engine::Ref<Capture_FreeMode>(cap)] {
            if (GameObject* p = popup.Get()) p->SetActive(false);
            if (GameObject* d = again.Get()) d->SetActive(true);
            if (Capture_FreeMode* c = camera.Get()) c->CaptureScreen();
        };
        return f;
    }

    auto* cap = aim(camera->AddComponent<Capture>());
    f.capture = cap;
    cap->EyeClose = f.photo.savedNotice;
    cap->CaptureFailed = f.photo.failedNotice;
    GameObject* wanted = nullptr;
    if (f.photo.compare) {
        if (config.target) {
            ScoreAgainst(*f.photo.compare, b, config);
            wanted = AddLookSwitch(b, f.photo, config);
        } else {
            engine::Log::Warning("finish: the level has no target; its photo has no stars");
        }
    }
    if (f.photo.save) {
        auto* saver = f.photo.save->gameObject()->AddComponent<SaveImg>();
        saver->cap = cap;
        saver->Khunghih = f.photo.frame;
        PressCalls(f.photo.save, saver, &SaveImg::Save);
    }
    if (ControlLamtoc* control = config.control) {
        control->Nuochoa = MakePerfume(b, PerfumeConfig{}).object;
        control->CharAni = config.customer;
        control->EyeAni = config.eyes;
        control->cap = cap;
        control->EffDone = MakeDoneEffect(b, config.customer ? config.customer->gameObject() : nullptr);
        PressCalls(done.button, control, &ControlLamtoc::DoneLamtoc);
        // A closed result is not the end: the salon comes back, and the done button finishes the
        // look again with a new photo and a new score, on a result screen that opens as it did.
        closer->closed_ = [control = engine::Ref<ControlLamtoc>(control), frame = engine::Ref<GameObject>(f.photo.frame),
                           look = engine::Ref<GameObject>(wanted),
                           away = wanted ? wanted->transform()->localPosition() : Vector3{}] {
            if (GameObject* g = frame.Get()) g->SetActive(true);
            if (GameObject* g = look.Get()) {
                g->SetActive(false);
                g->transform()->SetLocalPosition(away);
            }
            if (ControlLamtoc* c = control.Get()) c->Again_();
        };
    }
    return f;
}

}  // namespace salon::content
