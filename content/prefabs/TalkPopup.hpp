#pragma once
#include <string>
#include <vector>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/talk/PopupDanchuyen.hpp"

namespace salon {
class MollyTalk;
}

namespace salon::content {

// What a bubble "says": pictures side by side, a small arrow between each and the next
// ("messy hair, then the shower").
namespace talk {
inline constexpr const char* kBubble = "ui/talk_bubble";
inline constexpr const char* kMessyHair = "ui/talk_messy_hair";
inline constexpr const char* kShower = "ui/talk_shower";
inline constexpr const char* kHeart = "ui/talk_heart";
inline constexpr const char* kArrow = "ui/hint_arrow";
inline constexpr const char* kHelper = "customer/helper";
inline constexpr const char* kMom = "customer/chat_mom";
inline constexpr const char* kDad = "customer/chat_dad";
inline constexpr const char* kBaby = "customer/chat_baby";
inline constexpr const char* kStaff = "customer/chat_staff";
inline constexpr const char* kMouthTalk = "customer/speaker_mouth_talk";
inline constexpr const char* kMouthSilent = "customer/speaker_mouth_smile";
}  // namespace talk

struct TalkBubbleConfig {
    std::vector<std::string> pictures{};
    engine::Vector3 at{2.3f, 1.5f, 0};  // the cloud's middle, from the popup's place
    float scale = 0.85f;
};

struct MollyTalkConfig {
    std::string name = "MollyTalk";
    engine::Transform* parent = nullptr;
    engine::Vector3 at{};  // where the helper stands; the popup grows from here
    TalkBubbleConfig bubble{};
    std::string voice{};  // a sound path; empty: a silent line of the default length
    std::string growSound{}, shrinkSound{};
    engine::GameObject* receiver = nullptr;
    std::string message{};
    const char* layer = kLayerUI;
    int order = 60;
    bool active = true;
};

// The salon helper with her bubble: the helper talks (mouth moving) while the bubble is open.
MollyTalk* MakeMollyTalk(SceneBuilder& b, const MollyTalkConfig& config);

struct ChatPopupConfig {
    std::string name = "PopupDanchuyen";
    engine::Transform* parent = nullptr;
    engine::Vector3 at{};
    PopupDanchuyen::CharType speaker = PopupDanchuyen::CharType::Mom;
    TalkBubbleConfig bubble{};
    std::string voice{};  // required: its length is how long the bubble stays
    std::string growSound{}, shrinkSound{};
    engine::GameObject* receiver = nullptr;
    std::string message{};
    const char* layer = kLayerUI;
    int order = 60;
    bool active = true;
};

// A chat bubble with all four speakers laid in, hidden; the popup shows the one it is given.
PopupDanchuyen* MakeChatPopup(SceneBuilder& b, const ChatPopupConfig& config);

}  // namespace salon::content
