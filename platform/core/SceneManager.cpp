/*
 * Keeps the named scenes in order of registration and swaps the world from one to another. Load
 * only notes a name in pending_, where a later request replaces an earlier one; LoadPending hands
 * that name to LoadNow, which unloads the old scene and builds the new one. While the world is in
 * a step or locked, LoadNow too only notes the name.
 */
#include "platform/core/SceneManager.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace engine {

void SceneManager::Register(std::string name, SceneBuilder builder, ScenePreparer prepare) {
    for (auto& s : scenes_)
        if (s.name == name) {
            // Replaced in place, so the scene keeps its build index.
            s.builder = std::move(builder);
            s.prepare = std::move(prepare);
            return;
        }
    scenes_.push_back({std::move(name), std::move(builder), std::move(prepare)});
}

bool SceneManager::QueuePreparation(std::string_view name, PreparationQueue& queue) {
    const Entry* entry = Lookup(name);
    if (!entry || !entry->prepare) return false;
    // A copy, because a Register call inside it could move the entries or replace the very
    // function that is running.
    ScenePreparer prepare = entry->prepare;  // it may register scenes
    prepare(world_, queue);
    return true;
}


const SceneManager::Entry* SceneManager::Lookup(std::string_view name) const {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Entry& s) { return s.name == name; });
    return it == scenes_.end() ? nullptr : &*it;
}

bool SceneManager::Has(std::string_view name) const { return Lookup(name) != nullptr; }

void SceneManager::Load(std::string_view name) {
    // An unknown name leaves an earlier pending request as it was.
    if (!Has(name)) {
        Log::Error("scene '" + std::string(name) + "' is not in the build; staying on '" + active_ + "'");
        return;
    }
    pending_ = std::string(name);
}

void SceneManager::Load(int buildIndex) {
    const std::string* name = NameAt(buildIndex);
    if (!name) {
        Log::Error("scene index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    pending_ = *name;
}

const std::string* SceneManager::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= count()) return nullptr;
    return &scenes_[static_cast<size_t>(buildIndex)].name;
}

int SceneManager::activeIndex() const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == active_) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadNow(std::string_view name) {
    const Entry* entry = Lookup(name);
    if (!entry) {
        Log::Error("scene '" + std::string(name) + "' is not in the build");
        return false;
    }
    if (world_.inStep_ || world_.locked()) {
        // True here means the request was accepted, not that the scene is loaded.
        pending_ = std::string(name);
        return true;
    }
    SceneBuilder builder = entry->builder;  // the builder may register scenes
    world_.UnloadScene();
    // Set before the build, so a builder that asks for the active scene gets the new one.
    active_ = std::string(name);
    Build(builder);
    Log::Info("scene '" + active_ + "' loaded");
    return true;
}

void SceneManager::LoadPending() {
    if (pending_.empty()) return;
    // Emptied before LoadNow, which may set pending_ again, itself or through a builder calling
    // Load; clearing it afterwards would lose that request.
    std::string next = std::move(pending_);
    pending_.clear();
    LoadNow(next);
}

void SceneManager::Build(const SceneBuilder& builder) {
    // A depth rather than a flag, so one build may run inside another. FlushAwake comes only after
    // the builder has returned and the depth is back down.
    ++world_.buildDepth_;
    builder(world_);
    --world_.buildDepth_;
    world_.FlushAwake();
}

// Same as Build but without FlushAwake, which is left for a later call.
void SceneManager::BuildAsleep(const SceneBuilder& builder) {
    ++world_.buildDepth_;
    builder(world_);
    --world_.buildDepth_;
}

}  // namespace engine
