#pragma once
#include <string>
#include <string_view>

namespace engine {

// What both HTTP clients (libcurl's and the browser's) refuse alike; empty when there is nothing to say.
// An empty address, or one with a line break, before it is parsed:
std::string AddressTextProblem(std::string_view url);
// A scheme other than http or https, in any case:
std::string SchemeProblem(std::string_view scheme);

}  // namespace engine
