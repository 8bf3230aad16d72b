#include "content/ScenePreparation.hpp"

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/PreparationQueue.hpp"
#include "platform/core/World.hpp"
#include "platform/resources/Resources.hpp"

namespace salon::content {

namespace {

// A picture of a quarter of the screen or more takes most of a frame's budget to decode in one
// step (the browser, with no threads to read it ahead): it waits for a frame of its own rather
// than start near the budget's end.
constexpr uint64_t kOwnFramePixels = 720 * 1200 / 4;

engine::PreparationQueue::Step LoadStep(engine::PreparationQueue& queue, engine::Resources* resources,
                                        engine::Resources::Wanted file) {
    return [&queue, resources, file = std::move(file)] {
        if (resources->PixelsToDecode(file) >= kOwnFramePixels && queue.PutOffToNextFrame(LoadStep(queue, resources, file)))
            return;
        queue.Keep(resources->LoadWanted(file));
    };
}

}  // namespace

engine::ScenePreparer PrepareByListing(engine::SceneBuilder build, engine::ScenePreparer more) {
    return [build = std::move(build), more = std::move(more)](engine::World& world, engine::PreparationQueue& queue) {
        queue.Add([&queue, &world, build, more] {
            if (engine::Resources* resources = world.Get<engine::Resources>()) {
                std::vector<engine::Resources::Wanted> wanted;
                {
                    // Lent, not shared: the thrown-away world goes before this step ends.
                    engine::World scratch;
                    scratch.Provide(std::shared_ptr<engine::Resources>(resources, [](engine::Resources*) {}));
                    // What it does not get, it would report: nothing wrong with the game.
                    engine::LogQuiet quiet;
                    resources->BeginListing();
                    scratch.scenes().BuildAsleep(build);
                    wanted = resources->EndListing();
                }
                // Decoded side by side on worker threads; each step takes one, waiting only if it is not done.
                resources->Prefetch(wanted);
                for (auto& file : wanted) queue.Add(LoadStep(queue, resources, std::move(file)));
            }
            // Last: the scene's own steps work from the files.
            if (more) queue.Add([&queue, &world, more] { more(world, queue); });
        });
    };
}

}  // namespace salon::content
