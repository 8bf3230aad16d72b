/*
 * Holds one process-wide ordered list of layer names and turns a name into its position by linear
 * search. Define replaces the list; lookups read whatever list is current.
 */
#include "platform/render/SortingLayers.hpp"

#include <algorithm>
#include <set>

#include "platform/core/Log.hpp"

namespace engine {
namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default", "Item", "Particle"};
    return names;
}
std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}
}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
    // A "Default" already in the list keeps its place. IndexOf needs the entry: its fallback looks
    // up "Default" and would recurse without end if it were absent.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    List() = std::move(names);
    Warned().clear();
}

int SortingLayers::IndexOf(std::string_view name) {
    auto& l = List();
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return static_cast<int>(it - l.begin());
    if (Warned().insert(std::string(name)).second)
        Log::Warning("sorting layer '" + std::string(name) + "' is not defined; drawn as Default");
    return IndexOf("Default");
}

bool SortingLayers::Exists(std::string_view name) {
    auto& l = List();
    return std::find(l.begin(), l.end(), name) != l.end();
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }

}  // namespace engine
