/*
 * Connects components to the world of their object. Enabling and disabling go to the world itself,
 * while delayed calls and coroutines go to its scheduler, with the behaviour passed along as their
 * owner. Calls by name are resolved through the class's own method table.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeName.hpp"
#include "platform/core/World.hpp"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Needs a component that already belongs to an object; transform() gives null in that case
// instead.
World& Component::world() const { return gameObject_->world(); }

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Set before the world is told, so isActiveAndEnabled() already reflects the new value during
    // that call. Without an object, the flag is all that changes.
    enabled_ = value;
    if (!gameObject()) return;
    if (value) world().EnableBehaviour(*this);
    else world().DisableBehaviour(*this);
}

void Behaviour::Invoke(std::string_view method, double seconds) {
    if (!gameObject()) return;
    // The scheduler gets a due time, not a delay: 2 seconds asked for at time 12.5 gives 14.5.
    world().scheduler().Invoke(*this, method, world().time().time + seconds);
}
void Behaviour::InvokeListed(const std::string* name, const std::type_info& owner, double seconds,
                             const std::source_location& where) {
    if (!name) {
        // A pointer carries no name; the call site is the next best thing to find it by.
        std::string file = where.file_name();
        // Keeps what follows the last slash, so "game/Door.cpp" is logged as "Door.cpp".
        if (auto slash = file.find_last_of('/'); slash != std::string::npos) file.erase(0, slash + 1);
        Log::Error("delayed call from " + std::string(where.function_name()) + " (" + file + ":" +
                   std::to_string(where.line()) + ") names a method of " + TypeName(owner) +
                   " that is not in its method table; nothing scheduled on '" +
                   (gameObject() ? gameObject()->name : std::string("?")) + "'");
        return;
    }
    Invoke(std::string_view(*name), seconds);
}

void Behaviour::CancelInvoke(std::string_view method) {
    if (gameObject()) world().scheduler().CancelInvoke(*this, method);
}
void Behaviour::CancelInvoke() {
    if (gameObject()) world().scheduler().CancelInvoke(*this, {});
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return gameObject() && world().scheduler().IsInvoking(*this, method);
}

// Returns the scheduler's id, which StopCoroutine takes, or 0 when refused. A refused routine is
// destroyed with the parameter and none of its body runs, because coroutines start suspended.
int Behaviour::StartCoroutine(Coroutine routine) {
    // As in the engine we follow: no step sequence starts on an inactive object.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return 0;
    return world().scheduler().Start(*this, std::move(routine), world().time().time);
}
void Behaviour::StopCoroutine(int id) { world().scheduler().Stop(id); }
void Behaviour::StopAllCoroutines() { world().scheduler().StopAll(*this); }

bool Behaviour::CallMethod(std::string_view name, const MethodArg& arg) {
    // Methods() is virtual, so the table searched is that of the actual class; an unknown name
    // runs nothing.
    const MethodTable::Fn* fn = Methods().Find(name);
    if (!fn) return false;
    (*fn)(*this, arg);
    return true;
}

}  // namespace engine
