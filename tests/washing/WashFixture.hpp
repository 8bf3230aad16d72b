#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/tools/DrapItem.hpp"
#include "game/tween/TweenManager.hpp"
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

    // A draggable tool resting where it is made, with its sound source and its mover off stage.
    engine::GameObject* Tool(const std::string& name, engine::Vector2 at, engine::Transform* parent = nullptr) {
        engine::GameObject* go = Area(name, at, 1.0f, parent);
        go->AddComponent<engine::AudioSource>();
        go->AddComponent<DrapItem>()->positionDefaultToUse = {at.x, at.y, 0};
        go->AddComponent<TweenManager>();
        return go;
    }

    engine::GameObject* Hidden(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = w().CreateGameObject(name, parent);
        go->SetActive(false);
        return go;
    }

    // A group of `count` pictures at that alpha.
    BubbleManager* Bubbles(const std::string& name, int count, float alpha, engine::Transform* parent = nullptr) {
        engine::GameObject* go = w().CreateGameObject(name, parent);
        for (int i = 0; i < count; ++i) {
            auto* r = w().CreateGameObject(name + std::to_string(i), go->transform())->AddComponent<engine::SpriteRenderer>();
            r->color = {0.5f, 0.6f, 0.7f, alpha};
        }
        return go->AddComponent<BubbleManager>();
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
