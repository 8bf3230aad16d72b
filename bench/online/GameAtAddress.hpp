#pragma once
#include <memory>
#include <string>

#include "app/GameRuntime.hpp"

namespace salon::bench {

// The game with every online address on `url` (empty: nothing configured), drawn by `renderer`.
inline std::unique_ptr<GameRuntime> GameAtAddress(const std::string& url, engine::IRenderer* renderer) {
    RuntimeOptions o;
    o.assetRoot = SALON_ASSET_DIR;
    o.renderer = renderer;
    o.online.remoteConfigUrl = url;
    o.online.catalogueUrl = url;
    return std::make_unique<GameRuntime>(o);
}

}  // namespace salon::bench
