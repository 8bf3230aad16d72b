#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// "salon::HairComponent" rather than the compiler's mangled name, for log lines.
std::string TypeName(const std::type_info& type);

}  // namespace engine
