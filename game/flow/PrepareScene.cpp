#include "game/flow/PrepareScene.hpp"

#include "platform/core/World.hpp"

namespace salon {

void PrepareScene::Begin(const std::string& scene) {
    if (begun_) return;
    begun_ = true;
    scene_ = scene;
    world().scenes().QueuePreparation(scene_, queue_);
}

void PrepareScene::Start() {
    if (!scene_.empty() && delaySeconds_ <= 0) Begin(scene_);
}

void PrepareScene::Update() {
    if (!begun_ && !scene_.empty()) {
        waited_ += world().time().deltaTime();
        if (waited_ >= delaySeconds_) Begin(scene_);
    }
    lastFrameSteps_ = queue_.empty() ? 0 : queue_.Run(budgetSeconds_);
}

}  // namespace salon
