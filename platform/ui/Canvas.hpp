#pragma once
#include "platform/core/Component.hpp"

namespace engine {

// The root of a UI tree. Higher sorting orders are on top; inside one canvas, later siblings and
// deeper children are on top (depth-first draw order). A canvas below another is a root of its own.
class Canvas final : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;
};

}  // namespace engine
