#pragma once
#include "platform/core/Component.hpp"

namespace salon {

// Marks the services object; it has no behaviour of its own.
class FireBaseManager final : public engine::Cloneable<FireBaseManager> {};

}  // namespace salon
