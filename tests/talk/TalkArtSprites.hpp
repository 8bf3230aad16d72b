#pragma once
// The pictures of the talk popups and the hint arrow, written out independently of the generator.
#include <string>
#include <vector>

namespace salon::testing::talk {

inline std::vector<std::string> TalkArtPaths() {
    return {"ui/talk_bubble",      "ui/talk_messy_hair",          "ui/talk_shower",
            "ui/talk_heart",       "ui/hint_arrow",               "customer/helper",
            "customer/chat_mom",   "customer/chat_dad",           "customer/chat_baby",
            "customer/chat_staff", "customer/speaker_mouth_talk", "customer/speaker_mouth_smile"};
}

}  // namespace salon::testing::talk
