#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/prefabs/SalonTool.hpp"
#include "content/prefabs/WashingTools.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/washing/BubbleManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::washing {

// One physics step per frame, so a frame count is a step count.
class WashFixture : public ::testing::Test {
protected:
    WashFixture() = default;
    // Rubbing counts frames of its own length: its tests step frames of that length instead.
    explicit WashFixture(double frameSeconds) : tw{frameSeconds} {}

    TestWorld tw{engine::Time::kFixedDeltaTime};

    void SetUp() override { DrapItem::IsEnableDrag = true; }

    engine::World& w() { return tw.world(); }

    // An object with a square trigger area and a white picture.
    engine::GameObject* Area(const std::string& name, engine::Vector2 at, float size = 1.0f,
                             engine::Transform* parent = nullptr) {
        engine::GameObject* go = w().CreateGameObject(name, parent);
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->AddComponent<engine::BoxCollider2D>()->size = {size, size};
        go->AddComponent<engine::SpriteRenderer>();
        return go;
    }

    // A draggable tool as the scenes make it, with a unit box, resting where it is made; asleep
    // (dimmed, its box off) until its ActiveToPlay wakes it when not `awake`.
    engine::GameObject* Tool(const std::string& name, engine::Vector2 at, engine::Transform* parent = nullptr,
                             bool awake = true) {
        content::SceneBuilder b(w());
        return content::MakeSalonTool(b, {
            .name = name,
            .parent = parent,
            .rest = {at.x, at.y, 0},
            .area = {1, 1},
            .awake = awake,
        }).object;
    }

    engine::GameObject* Hidden(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = w().CreateGameObject(name, parent);
        go->SetActive(false);
        return go;
    }

    // A group of `count` pictures at that alpha, as the scenes make foam and dirt.
    BubbleManager* Bubbles(const std::string& name, int count, float alpha, engine::Transform* parent = nullptr) {
        content::SceneBuilder b(w());
        return content::MakeFadingGroup(b, {
            .name = name,
            .parent = parent,
            .pictures = std::vector<content::FadingPicture>(static_cast<size_t>(count)),
            .alpha = alpha,
            .tint = {0.5f, 0.6f, 0.7f, 1},
        });
    }

    static float Alpha(BubbleManager* group, int child) {
        return group->transform()->GetChild(child)->gameObject()->GetComponent<engine::SpriteRenderer>()->color.a;
    }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClip::Silent(name, 0.05f);
    }

    void Mute() { w().Get<engine::PlayerPrefs>()->SetInt("IsSound", 1); }

    int Played(const std::string& clip) { return tw.recorder().Count(Recorder::Kind::Clip, clip); }

    // Picks the tool up and carries it there, still held.
    void Carry(engine::GameObject* tool, engine::Vector2 to) {
        engine::Vector3 p = tool->transform()->position();
        tw.Press({p.x, p.y});
        tw.DragTo(to, 3);
    }

    // Holds the finger on an area for that many frames, each a rubbing frame.
    void Rub(engine::GameObject* area, int frames) {
        engine::Vector3 p = area->transform()->position();
        tw.Press({p.x, p.y});
        tw.Step(frames);
        tw.Release();
    }
};

}  // namespace salon::testing::washing
