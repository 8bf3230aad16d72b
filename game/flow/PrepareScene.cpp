/*
 * Queues a scene's preparation steps once, on request or after a delay, then works through them
 * within a time budget each frame until the queue is empty.
 */
#include "game/flow/PrepareScene.hpp"

#include "platform/core/World.hpp"

namespace salon {

void PrepareScene::Begin(const std::string& scene) {
    // The first call wins: a later one, even with another scene name, changes nothing.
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
    if (queue_.empty()) {
        lastFrameSteps_ = 0;
        return;
    }
    double budget = budgetSeconds_;
    if (budget < 0) {
        const auto* run = world().Get<engine::PreparationBudget>();
        budget = run ? run->seconds : kBudgetSeconds;
    }
    lastFrameSteps_ = queue_.Run(budget);
}

}  // namespace salon
