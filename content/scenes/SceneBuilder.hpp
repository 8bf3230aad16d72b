#pragma once
#include <string>

#include "content/art/HairLayout.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"

namespace salon::content {

// Small helpers the scene builders share: named objects at a place, and pictures on a layer.
struct SceneBuilder {
    engine::World& world;
    engine::Resources* resources{};

    explicit SceneBuilder(engine::World& w) : world(w), resources(w.Get<engine::Resources>()) {}

    engine::GameObject* Object(const std::string& name, engine::Transform* parent = nullptr,
                               engine::Vector3 local = {}) {
        engine::GameObject* go = world.CreateGameObject(name, parent);
        go->transform()->SetLocalPosition(local);
        return go;
    }

    // An empty path leaves the picture to the object's own behaviour.
    engine::SpriteRenderer* Picture(engine::GameObject* go, const std::string& path, const char* layer, int order) {
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = resources && !path.empty() ? resources->LoadSprite(path) : nullptr;
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }

    std::shared_ptr<const engine::Sprite> Load(const std::string& path) {
        return resources ? resources->LoadSprite(path) : nullptr;
    }
};

inline engine::Vector3 HeadCentre() { return {art::kHeadCentre.x, art::kHeadCentre.y, 0}; }

}  // namespace salon::content
