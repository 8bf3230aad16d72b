#pragma once
#include <string>

#include "game/online/catalogue/RootData.hpp"
#include "game/online/services/RemoteConfigManager.hpp"
#include "platform/core/Component.hpp"

namespace salon {

// The catalogue the more-games panel and the title's strip show: read once, when the manager
// starts, from the remote setting "more_game_list", else from the built-in text. Lives on an
// object that outlives scene loads.
class DataManager final : public engine::Cloneable<DataManager> {
public:
    // The keys whose defaults the remote-settings manager installs.
    static constexpr const char* kTestKey = RemoteConfigManager::kTestKey;
    static constexpr const char* kListKey = RemoteConfigManager::kMoreGameKey;

    // The live manager; each new one replaces it when created, and it reads empty once destroyed.
    static engine::Ref<DataManager> instance;

    RootData rootData;
    std::string exDefaultData;  // built-in catalogue text

    void Awake() override;
    void Start() override;

    // The live manager's catalogue, or null when there is none.
    static const RootData* Catalogue_();
};

}  // namespace salon
