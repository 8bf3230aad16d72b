/*
 * Puts the four service components on one named object, or hands back the one already in the
 * world.
 */
#include "content/prefabs/OnlineServices.hpp"

#include "game/online/services/CrashlyticInit.hpp"
#include "game/online/services/FireBaseManager.hpp"
#include "game/online/services/FirebaseHelper.hpp"
#include "game/online/services/RemoteConfigManager.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {

engine::GameObject* MakeOnlineServices(SceneBuilder& b, std::string defaultMoreGame) {
    // The name alone is not enough: the object must also hold a RemoteConfigManager. When it is
    // returned, `defaultMoreGame` is ignored and the manager keeps the value it had.
    if (engine::GameObject* kept = b.world.Find(kOnlineServicesObject); kept && kept->GetComponent<RemoteConfigManager>())
        return kept;
    engine::GameObject* services = b.Object(kOnlineServicesObject);
    services->AddComponent<FireBaseManager>();
    services->AddComponent<RemoteConfigManager>()->defaultMoreGame = std::move(defaultMoreGame);
    services->AddComponent<CrashlyticInit>();
    services->AddComponent<FirebaseHelper>();
    return services;
}

}  // namespace salon::content
