/*
 * Builds two kinds of talking popup: one with a single helper, one with four speakers of whom the
 * behaviour shows the one it is given. Both take the same path: an inactive popup object, a Root
 * under it that holds speakers and bubble, then a behaviour component that is handed those parts,
 * its sounds, receiver and message. The mouth clips find their target by child name, so the
 * speaker and its animator clips must agree on "Mouth". The wanted active state is applied last,
 * after the fields are filled.
 */
#include "content/prefabs/TalkPopup.hpp"

#include "game/talk/MollyTalk.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The speakers' busts are drawn 2.5 units wide; in a popup they stand smaller.
constexpr float kSpeakerScale = 0.72f;
// Room per picture inside the bubble, and the arrow's share between two.
constexpr float kPictureStep = 1.9f;
constexpr float kPictureScale = 0.9f;
constexpr float kArrowScale = 0.35f;
// The arrow picture is 1.5 units long, its pivot on the tip.
constexpr float kArrowHalf = 0.75f * kArrowScale;
// Seconds per mouth picture. The talking loop is four of these, 0.64 s: open at 0, shut at 0.16,
// open at 0.32, shut at 0.48.
constexpr float kMouthFlap = 0.16f;

// Null means silence to the callers, who store it as it is. An empty path is a choice and passes
// quietly; only a path that was given and fails to load is logged.
std::shared_ptr<const engine::AudioClip> TalkClip(SceneBuilder& b, const std::string& path) {
    if (path.empty() || !b.resources) return nullptr;
    auto clip = b.resources->Load<engine::AudioClip>(path);
    if (!clip) engine::Log::Warning("talk popup: no sound '" + path + "'; that part stays silent");
    return clip;
}

// The mouth flaps while talking and rests in a smile when silent.
void AddTalkingStates(SceneBuilder& b, engine::Animator* animator, int silent, int talking) {
    const auto open = b.Load(talk::kMouthTalk), shut = b.Load(talk::kMouthSilent);
    // This clip writes the scale as well as the mouth, so a speaker stopped in mid-swell goes back
    // to her resting height.
    animator->AddState(silent, engine::AnimationClip::Builder("silent")
                                   .Sprites("Mouth", {{0, shut}})
                                   .Scale("", {{0, {kSpeakerScale, kSpeakerScale, 1}}})
                                   .Length(0.1f)
                                   .Build());
    // The keys hold whole scales, not factors on the speaker's own, hence kSpeakerScale in each.
    // The height swells from 0.72 to about 0.74 at the loop's middle and is back at its end, so
    // the repeat has no jump.
    animator->AddState(talking, engine::AnimationClip::Builder("talking")
                                    .Sprites("Mouth", {{0, open}, {kMouthFlap, shut}, {2 * kMouthFlap, open},
                                                       {3 * kMouthFlap, shut}})
                                    .Scale("", {{0, {kSpeakerScale, kSpeakerScale, 1}},
                                                {2 * kMouthFlap, {kSpeakerScale, kSpeakerScale * 1.03f, 1}},
                                                {4 * kMouthFlap, {kSpeakerScale, kSpeakerScale, 1}}})
                                    .Length(4 * kMouthFlap)
                                    .Loop()
                                    .Build());
}

GameObject* Speaker(SceneBuilder& b, const std::string& name, engine::Transform* parent, const std::string& bust,
                    const char* layer, int order) {
    GameObject* speaker = b.Object(name, parent);
    speaker->transform()->SetLocalScale({kSpeakerScale, kSpeakerScale, 1});
    b.Picture(speaker, bust, layer, order);
    // The clips look this child up by its name; renamed here alone, the mouth would stop moving.
    // One order higher keeps it in front of the bust.
    b.Picture(b.Object("Mouth", speaker->transform()), talk::kMouthSilent, layer, order + 1);
    return speaker;
}

GameObject* Bubble(SceneBuilder& b, engine::Transform* parent, const TalkBubbleConfig& config, const char* layer,
                   int order) {
    GameObject* bubble = b.Object("Bubble", parent, config.at);
    bubble->transform()->SetLocalScale({config.scale, config.scale, 1});
    b.Picture(bubble, talk::kBubble, layer, order);
    const size_t n = config.pictures.size();
    // Centres the row on the bubble: two pictures stand at -0.95 and 0.95, three at -1.9, 0 and
    // 1.9. The test for zero keeps the unsigned n - 1 from wrapping round.
    const float left = -0.5f * kPictureStep * static_cast<float>(n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        const float x = left + kPictureStep * static_cast<float>(i);
        GameObject* picture = b.Object("Picture" + std::to_string(i), bubble->transform(), {x, 0.05f, 0});
        picture->transform()->SetLocalScale({kPictureScale, kPictureScale, 1});
        b.Picture(picture, config.pictures[i], layer, order + 1);
        if (i + 1 == n) continue;
        // Since the pivot is on the tip, the arrow is pushed on by half its length to sit centred
        // in the gap. Between pictures at -0.95 and 0.95 its tip lands at 0.2625 and its tail at
        // -0.2625.
        GameObject* arrow =
            b.Object("Then" + std::to_string(i), bubble->transform(), {x + 0.5f * kPictureStep + kArrowHalf, 0.05f, 0});
        arrow->transform()->SetLocalScale({kArrowScale, kArrowScale, 1});
        // Drawn pointing down: turned to point on to the next picture.
        arrow->transform()->SetLocalEulerZ(90);
        b.Picture(arrow, talk::kArrow, layer, order + 1);
    }
    return bubble;
}

}  // namespace

MollyTalk* MakeMollyTalk(SceneBuilder& b, const MollyTalkConfig& config) {
    GameObject* popup = b.Object(config.name, config.parent, config.at);
    // Stays inactive while parts and fields are still missing; config.active is applied at the
    // end.
    popup->SetActive(false);
    popup->AddComponent<engine::AudioSource>();
    // The whole popup grows from the helper's feet: she comes with her bubble and goes with it.
    GameObject* root = b.Object("Root", popup->transform());
    GameObject* helper = Speaker(b, "Molly", root->transform(), talk::kHelper, config.layer, config.order);
    auto* animator = helper->AddComponent<engine::Animator>();
    // The states carry MollyTalk's own numbers, so the behaviour and the clips must keep sharing
    // these constants.
    AddTalkingStates(b, animator, MollyTalk::kSilent, MollyTalk::kTalking);
    Bubble(b, root->transform(), config.bubble, config.layer, config.order);

    auto* talk = popup->AddComponent<MollyTalk>();
    talk->root = root;
    talk->CharMolly = animator;
    talk->audiopopup = TalkClip(b, config.voice);
    talk->audiopopup_phongto = TalkClip(b, config.growSound);
    talk->audiopopup_thunho = TalkClip(b, config.shrinkSound);
    talk->ReceiveMessOJ = config.receiver;
    talk->mess = config.message;
    popup->SetActive(config.active);
    return talk;
}

PopupDanchuyen* MakeChatPopup(SceneBuilder& b, const ChatPopupConfig& config) {
    GameObject* popup = b.Object(config.name, config.parent, config.at);
    popup->SetActive(false);
    popup->AddComponent<engine::AudioSource>();
    GameObject* root = b.Object("Root", popup->transform());
    constexpr int kSilent = 0, kTalking = 1;
    GameObject* speakers[4] = {};
    // Busts, names and the four pointers handed to the popup below go by the same index, so a
    // change of order has to be made in all three.
    const char* busts[4] = {talk::kMom, talk::kDad, talk::kBaby, talk::kStaff};
    const char* names[4] = {"MomPopup", "DadPopup", "BabyPopup", "NhanvienPopup"};
    for (int i = 0; i < 4; ++i) {
        speakers[i] = Speaker(b, names[i], root->transform(), busts[i], config.layer, config.order);
        auto* animator = speakers[i]->AddComponent<engine::Animator>();
        AddTalkingStates(b, animator, kSilent, kTalking);
        // Always the talking clip; the popup switches the animator on only while the line plays.
        animator->SetInteger(engine::Animator::kState, kTalking);
        animator->SetEnabled(false);
        speakers[i]->SetActive(false);
    }
    Bubble(b, root->transform(), config.bubble, config.layer, config.order);

    auto* chat = popup->AddComponent<PopupDanchuyen>();
    chat->root = root;
    chat->chartype = config.speaker;
    chat->MomPopup = speakers[0];
    chat->DadPopup = speakers[1];
    chat->BabyPopup = speakers[2];
    chat->NhanvienPopup = speakers[3];
    chat->Audio_Popup = TalkClip(b, config.voice);
    // Growing goes with ZoomOut and shrinking with ZoomIn here; mind this when matching sounds to
    // fields.
    chat->Audio_ZoomOut = TalkClip(b, config.growSound);
    chat->Audio_ZoomIn = TalkClip(b, config.shrinkSound);
    chat->ControlReceiveMess = config.receiver;
    chat->Message = config.message;
    popup->SetActive(config.active);
    return chat;
}

}  // namespace salon::content
