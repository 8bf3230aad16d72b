#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/GameRuntime.hpp"

namespace salon::bench {

// The game with every online address on `url` (empty: nothing configured), drawn by `renderer`;
// `networkUp` as in RuntimeOptions.
inline std::unique_ptr<GameRuntime> GameAtAddress(const std::string& url, engine::IRenderer* renderer,
                                                  std::function<bool()> networkUp = {}) {
    RuntimeOptions o;
    o.networkUp = std::move(networkUp);
    o.assetRoot = SALON_ASSET_DIR;
    o.renderer = renderer;
    o.online.remoteConfigUrl = url;
    o.online.catalogueUrl = url;
    return std::make_unique<GameRuntime>(o);
}

}  // namespace salon::bench
