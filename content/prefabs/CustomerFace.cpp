#include "content/prefabs/CustomerFace.hpp"

#include "content/art/HairLayout.hpp"
#include "game/character/CharControl.hpp"
#include "game/character/EyeController.hpp"
#include "game/character/Mouth.hpp"
#include "game/sound/SoundNames.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"

namespace salon::content {
namespace {

using engine::AnimationClip;

// The mouth animator's values, one per expression, in the order the mouth lists them.
constexpr int kMouthHappy = 0, kMouthSad = 1, kMouthLaugh = 2, kMouthTalk = 3, kMouthChew = 4;
// The customer's animator holds this value until a mood is set, so the mouth's own expression
// shows first instead of being overwritten by the standing face.
constexpr int kNoMoodYet = -1;
constexpr float kPoseSeconds = 0.05f;

std::shared_ptr<const AnimationClip> Pose(const std::string& name, std::initializer_list<engine::SpriteKey> keys,
                                          const char* target) {
    return AnimationClip::Builder(name).Sprites(target, keys).Length(kPoseSeconds).Build();
}

}  // namespace

CustomerFace MakeCustomerFace(SceneBuilder& b, engine::GameObject* customer, const CustomerFaceConfig& config) {
    CustomerFace face;
    engine::Transform* head = customer->transform();
    const int o = config.order;
    const CustomerVariant& looks = config.variant;
    b.Picture(b.Object("FaceBase", head), FaceBasePicture(looks), config.layer, o);
    // Freckles or a mark lie on the skin with the brows, just in front of them.
    if (const std::string marks = MarksPicture(looks); !marks.empty())
        b.Picture(b.Object("Marks", head, {0, 0, -0.0005f}), marks, config.layer, o);

    // Open eyes are whites with pupils; the lids come down over them, half closed and then shut.
    face.eye = b.Object("Eye", head);
    const std::string whitesPicture = EyeWhitesPicture(looks), pupilPicture = PupilPicture(looks);
    b.Picture(b.Object("Whites", face.eye->transform()), whitesPicture, config.layer, o + 1);
    b.Picture(b.Object("Lids", face.eye->transform()), "", config.layer, o + 3);
    for (const auto& [name, x] : {std::pair{"PupilL", -art::kEyeCentreX}, std::pair{"PupilR", art::kEyeCentreX}}) {
        engine::GameObject* pupil = b.Object(name, face.eye->transform(), {x, -0.22f, 0});
        b.Picture(pupil, pupilPicture, config.layer, o + 2);
        pupil->AddComponent<EyeController>()->rot = config.pupilReach;
    }
    const auto whites = b.Load(whitesPicture), pupil = b.Load(pupilPicture);
    const auto shut = b.Load("customer/eyes_shut"), half = b.Load("customer/lids_half_" + config.tone);
    face.eyeAnimator = face.eye->AddComponent<engine::Animator>();
    // Open eyes blink now and then on their own, so the face never looks painted on. Half closed,
    // her own eyes show under the lids; shut, only the lids are drawn.
    constexpr float kBlinkAt = 3.8f, kLidStep = 0.08f;
    constexpr float kShutAt = kBlinkAt + kLidStep, kHalfAgainAt = kBlinkAt + 2 * kLidStep;
    face.eyeAnimator->AddState(CharControl::kEyeOpen,
                               AnimationClip::Builder("open")
                                   .Sprites("Whites", {{0, whites}, {kShutAt, nullptr}, {kHalfAgainAt, whites}})
                                   .Sprites("PupilL", {{0, pupil}, {kShutAt, nullptr}, {kHalfAgainAt, pupil}})
                                   .Sprites("PupilR", {{0, pupil}, {kShutAt, nullptr}, {kHalfAgainAt, pupil}})
                                   .Sprites("Lids", {{0, nullptr},
                                                     {kBlinkAt, half},
                                                     {kShutAt, shut},
                                                     {kHalfAgainAt, half},
                                                     {kBlinkAt + 3 * kLidStep, nullptr}})
                                   .Length(kBlinkAt + 4 * kLidStep)
                                   .Loop()
                                   .Build());
    // Lids come down through the half-closed picture, so a shut reads as a blink, not a jump.
    constexpr float kLidsDown = 0.06f;
    face.eyeAnimator->AddState(CharControl::kEyeShut, AnimationClip::Builder("shut")
                                                          .Sprites("Whites", {{0, whites}, {kLidsDown, nullptr}})
                                                          .Sprites("PupilL", {{0, pupil}, {kLidsDown, nullptr}})
                                                          .Sprites("PupilR", {{0, pupil}, {kLidsDown, nullptr}})
                                                          .Sprites("Lids", {{0, half}, {kLidsDown, shut}})
                                                          .Length(0.1f)
                                                          .Build());

    engine::GameObject* mouthObject = b.Object("Mouth", head);
    b.Picture(mouthObject, "customer/mouth_sad", config.layer, o + 1);
    auto* mouthAnimator = mouthObject->AddComponent<engine::Animator>();
    const std::pair<int, std::string> mouths[] = {{kMouthHappy, "customer/mouth_smile"},
                                                  {kMouthSad, "customer/mouth_sad"},
                                                  {kMouthLaugh, "customer/mouth_laugh"},
                                                  {kMouthTalk, "customer/mouth_talk"},
                                                  {kMouthChew, "customer/mouth_chew_" + config.tone}};
    for (const auto& [value, path] : mouths) mouthAnimator->AddState(value, Pose(path, {{0, b.Load(path)}}, ""));
    face.mouth = mouthObject->AddComponent<Mouth>();
    face.mouth->stateVuive = kMouthHappy;
    face.mouth->stateBuon = kMouthSad;
    face.mouth->stateCuoi = kMouthLaugh;
    face.mouth->stateNoichuyen = kMouthTalk;
    face.mouth->stateAnuong = kMouthChew;

    // The moods reach the mouth through its picture: standing smiles a little, smiling laughs.
    face.characterAnimator = customer->AddComponent<engine::Animator>();
    face.characterAnimator->SetInteger(engine::Animator::kState, kNoMoodYet);
    const auto smile = b.Load("customer/mouth_smile"), laugh = b.Load("customer/mouth_laugh");
    face.characterAnimator->AddState(CharControl::kStand, Pose("stand", {{0, smile}}, "Mouth"));
    face.characterAnimator->AddState(CharControl::kBlink, Pose("blink", {{0, smile}}, "Mouth"));
    face.characterAnimator->AddState(CharControl::kSmile, Pose("smile", {{0, laugh}}, "Mouth"));

    customer->AddComponent<engine::AudioSource>();
    face.character = customer->AddComponent<CharControl>();
    face.character->Eye = face.eye;
    if (config.withVoice && b.resources) {
        auto clip = [&](const char* path) { return b.resources->Load<engine::AudioClip>(path); };
        face.character->audio_smile = {clip(sounds::kVoiceGiggle), clip(sounds::kVoiceYay), clip(sounds::kVoiceWow)};
        face.character->audio_waiting = {clip(sounds::kVoiceOoh)};
        face.character->audio_eat = clip(sounds::kEat);
        face.character->audio_dink = clip(sounds::kDrink);
    }
    return face;
}

}  // namespace salon::content
