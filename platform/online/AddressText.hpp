#pragma once
#include <string>
#include <string_view>

namespace engine {

// What both HTTP clients (libcurl's and the browser's) refuse alike; empty when there is nothing to say.
// An empty address, or one with a line break, before it is parsed:
std::string AddressTextProblem(std::string_view url);
// A scheme other than http or https, in any case:
std::string SchemeProblem(std::string_view scheme);
// The whole check for a client that has no URL parser of its own (the browser's, the offline one):
// the two above, then "scheme://host..." with a host after any user name.
std::string AddressProblem(std::string_view url);

}  // namespace engine
