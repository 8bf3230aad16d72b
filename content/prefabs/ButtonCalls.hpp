#pragma once
#include <functional>

#include "platform/core/Component.hpp"
#include "platform/ui/Button.hpp"

namespace salon::content {

// A click that calls `method` on `receiver` while it lives: the scene's one way to bind a button.
template <class T, class Method>
std::function<void()> Calls(T* receiver, Method method) {
    return [ref = engine::Ref<T>(receiver), method] {
        if (T* r = ref.Get()) (r->*method)();
    };
}

template <class T, class Method>
void PressCalls(engine::Button* button, T* receiver, Method method) {
    if (button) button->onClick = Calls(receiver, method);
}

}  // namespace salon::content
