/*
 * Parses the catalogue once and keeps it for other code to read through the static instance. Awake
 * publishes the manager; Start then tries the remote setting and, if that cannot be read, the
 * built-in text. Code that asks between the two gets a catalogue Start has not filled yet, not
 * null.
 */
#include "game/online/catalogue/DataManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/online/RemoteConfig.hpp"

namespace salon {

engine::Ref<DataManager> DataManager::instance;

const RootData* DataManager::Catalogue_() {
    const DataManager* manager = instance.Get();
    // The pointer leads into the manager itself, so it must not be kept past the manager's life.
    return manager ? &manager->rootData : nullptr;
}

void DataManager::Awake() { instance = this; }

void DataManager::Start() {
    // No remote settings at all reads as settings that hold nothing yet.
    const auto* remote = world().Get<engine::RemoteConfig>();
    const std::string test = remote ? remote->GetString(kTestKey) : std::string();
    const std::string list = remote ? remote->GetString(kListKey) : std::string();
    engine::Log::Info(std::string(kTestKey) + ": " + engine::TextForLog(test));
    engine::Log::Info(std::string(kListKey) + ": " + engine::TextForLog(list));
    engine::Log::Info(" Root count " + engine::TextForLog(list));
    // A missing setting fails here too, because ReadCatalogue rejects an empty text, and so ends
    // at the built-in catalogue.
    CatalogueRead read = ReadCatalogue(list, "the remote setting '" + std::string(kListKey) + "'");
    if (read.ok()) {
        rootData = std::move(*read.data);
        engine::Log::Info(" Root count " + std::to_string(rootData.moreDatas.size()));
        return;
    }
    engine::Log::Info(" Bi Ex " + read.error);
    CatalogueRead builtIn = ReadCatalogue(exDefaultData, "the built-in catalogue");
    if (builtIn.ok()) rootData = std::move(*builtIn.data);
    else engine::Log::Warning("catalogue manager '" + gameObject()->name + "': the fallback cannot be read either (" +
                              builtIn.error + "); it stays empty");
}

}  // namespace salon
