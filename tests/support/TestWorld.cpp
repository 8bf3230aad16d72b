/*
 * Runs a game runtime in frames of fixed length and turns world positions into screen pointer
 * samples. The pointer calls queue a sample in pending_ and step a frame; Frame hands the queue to
 * the runtime, collects the clips played and then calls the watcher. screen_ and down_ carry the
 * pointer's place and state from one call to the next.
 */
#include "tests/support/TestWorld.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/render/Camera.hpp"

namespace salon::testing {
namespace {
RuntimeOptions Options(engine::IRenderer* renderer) {
    RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    o.renderer = renderer;  // data dir left empty: preferences stay in memory
    return o;
}
RuntimeOptions WithAssets(RuntimeOptions o) {
    if (o.assetRoot.empty()) o.assetRoot = SALON_ASSET_DIR;
    return o;
}
void AddCamera(engine::World& world) {
    world.scenes().Build([](engine::World& w) {
        engine::GameObject* cam = w.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    });
}
}  // namespace

TestWorld::TestWorld(double frameSeconds, engine::IRenderer* renderer)
    : recorder_(Recorder::CapturingLog{}), runtime_(Options(renderer)), frame_(frameSeconds) {
    // Watched before the camera is added, so messages sent while it is built are recorded too.
    recorder_.WatchMessages(world());
    AddCamera(world());
}

TestWorld::TestWorld(RuntimeOptions options, double frameSeconds)
    : recorder_(Recorder::CapturingLog{}), runtime_(WithAssets(std::move(options))), frame_(frameSeconds) {
    recorder_.WatchMessages(world());
    AddCamera(world());
}

engine::Vector2 TestWorld::ToScreen(engine::Vector2 worldPoint) {
    const auto* convert = world().Get<engine::ScreenToWorld>();
    // Without a converter in the world, world coordinates pass through as screen coordinates.
    return convert ? convert->ToScreen(worldPoint) : worldPoint;
}

void TestWorld::Frame(bool back) {
    runtime_.Frame(pending_, back, frame_);
    // Each sample is delivered once; plain Step frames send an empty list.
    pending_.clear();
    if (const auto* audio = world().Get<engine::AudioSystem>()) recorder_.SyncClips(audio->played());
    if (watch_) watch_();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

void TestWorld::StepSeconds(double seconds) {
    // The small allowance absorbs rounding in the summed frame times, so 0.1 s at 60 frames a
    // second takes six frames and not a seventh.
    double end = world().time().unscaledTime + seconds - 1e-9;
    while (world().time().unscaledTime < end) Frame();
}

void TestWorld::Press(engine::Vector2 worldPoint) {
    screen_ = ToScreen(worldPoint);
    down_ = true;
    pending_.push_back({true, screen_});
    Frame();
}

void TestWorld::DragTo(engine::Vector2 worldPoint, int frames) {
    engine::Vector2 from = screen_, to = ToScreen(worldPoint);
    for (int i = 1; i <= frames; ++i) {
        // Worked out from the starting point each time, so rounding does not pile up: with 5
        // frames the fractions are 0.2, 0.4 and so on up to 1. With 0 frames the pointer stays
        // put.
        screen_ = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        pending_.push_back({down_, screen_});
        Frame();
    }
}

void TestWorld::DragBy(engine::Vector2 pixelsPerFrame, int frames) {
    for (int i = 0; i < frames; ++i) {
        screen_ = screen_ + pixelsPerFrame;
        pending_.push_back({down_, screen_});
        Frame();
    }
}

void TestWorld::Release() {
    down_ = false;
    pending_.push_back({false, screen_});
    Frame();
}

void TestWorld::Back() { Frame(true); }

}  // namespace salon::testing
