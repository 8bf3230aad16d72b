/*
 * Builds the warning that ArgAs logs when a message's argument has the wrong type.
 */
#include "platform/core/MethodTable.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeName.hpp"

namespace engine::detail {
namespace {
// The cases follow the order of the types in MethodArg; a change there must be matched here.
const char* KindOf(const MethodArg& arg) {
    switch (arg.index()) {
        case 0: return "nothing";
        case 1: return "an int";
        case 2: return "a float";
        default: return "a string";
    }
}
}  // namespace

void ReportArgMismatch(const Behaviour& receiver, std::string_view method, const char* wanted, const MethodArg& got) {
    const GameObject* go = receiver.gameObject();
    // typeid on the reference names the derived class, not Behaviour.
    Log::Warning("method '" + std::string(method) + "' of " + TypeName(typeid(receiver)) + " on '" +
                 (go ? go->name : std::string("?")) + "' takes " + wanted + " but was sent " + KindOf(got) +
                 "; it runs with the default value");
}

}  // namespace engine::detail
