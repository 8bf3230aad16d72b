#pragma once
#include <string>

#include "content/scenes/SalonScene.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon::content {

struct LevelButtonConfig {
    std::string level{};               // the level's scene name, also its keys' stem
    CustomerLook look{};               // the customer as she comes in, shown on the door
    engine::Transform* parent = nullptr;
    engine::Vector3 at{};              // local to `parent`
    float size = 2.4f;                 // side of the tile, world units
    // The visible part of the scrolling list: a tap that starts outside it does not count.
    engine::GameObject* minX = nullptr;
    engine::GameObject* maxX = nullptr;
    const char* layer = kLayerUI;
    int order = 10;
};

struct LevelButton {
    engine::GameObject* object = nullptr;
    engine::GameObject* stars = nullptr;
    engine::GameObject* help = nullptr;
    engine::GameObject* portrait = nullptr;
};

// A level's door: the customer's portrait as she comes in, behind a dark pane and a padlock until
// her level opens, then bright in the door's frame; her stars under it and, the first time it is
// open, a tapping hand. A tap (not a slide of the list) opens it.
LevelButton MakeLevelButton(SceneBuilder& b, const LevelButtonConfig& config);

}  // namespace salon::content
