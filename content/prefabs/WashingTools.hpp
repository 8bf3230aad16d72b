#pragma once
#include <string>
#include <vector>

#include "content/prefabs/SalonTool.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class BubbleManager;
}

namespace salon::content {

// One picture of a fading group, local to the group.
struct FadingPicture {
    std::string sprite{};
    engine::Vector3 at{};
    float scale = 1;
};

struct FadingGroupConfig {
    std::string name{};
    engine::Transform* parent = nullptr;
    engine::Vector3 at{};
    std::string childName = "Bubble";
    std::vector<FadingPicture> pictures{};
    float alpha = 0;                  // each picture's starting alpha
    engine::Color tint = engine::Color::White();
    float colliderRadius = 0;         // > 0: each picture gets a round trigger (foam the shower rinses)
    const char* layer = kLayerItem;
    int order = 8;
};

// A BubbleManager over its pictures: foam that rubbing fades in, dirt it fades out.
BubbleManager* MakeFadingGroup(SceneBuilder& b, const FadingGroupConfig& config);

struct BottleConfig {
    SalonToolConfig tool{};
    std::string pourSprite{};
    std::string dropMethod{};         // the bottle's method that shows the next drop
    int drops = 4;
    engine::Vector3 pourFrom{}, pourTo{};  // world places the bottle pours along, above the head
};

// A bottle with its pouring clip ("state" 1): it tips over the head and pours along it, calling
// `dropMethod` once per drop, then flies home and calls "Done" as it lands.
SalonTool MakeBottle(SceneBuilder& b, const BottleConfig& config);

}  // namespace salon::content
