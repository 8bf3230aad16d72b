#pragma once
#include <string>

#include "content/scenes/SceneBuilder.hpp"

namespace salon::content {

inline constexpr const char* kOnlineServicesObject = "Firebase";

// The services object of the whole run ("Firebase": remote settings start-up, crash reporting,
// the façade and its marker), kept across scene loads. The start-up scene can be loaded again
// (the terms screen goes back to it): then the one already there is returned and nothing is made.
engine::GameObject* MakeOnlineServices(SceneBuilder& b, std::string defaultMoreGame = {});

}  // namespace salon::content
