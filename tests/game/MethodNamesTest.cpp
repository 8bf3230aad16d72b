/*
 * Checks that the methods named in the game's delayed calls and messages exist in a method table.
 * ScanSends turns source text into a list of sends, SceneTables loads scenes and collects the
 * table of each behaviour class found there, and Unresolved compares the two, returning an empty
 * string when the name is found. One test runs this over the real source folders and the listed
 * scenes; the other feeds it made-up lines with known mistakes, to prove that the check can fail.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "content/SceneList.hpp"
#include "platform/core/Component.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::game {
namespace {

namespace fs = std::filesystem;

// One call that names a method: on the sender itself (delayed calls) or on other objects (messages).
struct Send {
    std::string where;   // file:line
    std::string self;    // the class whose own table must hold it; empty for messages
    std::string method;
};

// Every method name the code sends, read from the source: delayed calls by name or typed
// (&Class::Method), messages by name.
std::vector<Send> ScanSends(const std::string& text, const std::string& file) {
    // The raw string needs its re delimiter because the pattern holds a bracket followed by a
    // quote, which would end a plain one. Lines are searched one at a time, so the quoted name
    // must stand on the same line as the call.
    static const std::regex byName(R"re(\b(Invoke|CancelInvoke|IsInvoking|SendMessage|SendMessageUpwards|BroadcastMessage|CallMethod)\s*\(\s*"(\w+)")re");
    static const std::regex typed(R"re(\b(Invoke|CancelInvoke|IsInvoking)\s*\(\s*&(\w+)::(\w+))re");
    // A quoted delayed call does not say its class, so the file's stem stands for it:
    // game/hair/HairComponent.cpp gives HairComponent. Such calls are looked up correctly only in
    // a file named after its class.
    const std::string stem = fs::path(file).stem().string();
    std::vector<Send> sends;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        // Most lines name none of the calls, and the patterns are slow to try; every call named
        // in them holds one of these words.
        if (line.find("Invoke") == std::string::npos && line.find("Message") == std::string::npos &&
            line.find("CallMethod") == std::string::npos)
            continue;
        const std::string where = file + ":" + std::to_string(n);
        for (std::sregex_iterator it(line.begin(), line.end(), byName), end; it != end; ++it) {
            const std::string call = (*it)[1];
            const bool own = call == "Invoke" || call == "CancelInvoke" || call == "IsInvoking";
            sends.push_back({where, own ? stem : std::string(), (*it)[2]});
        }
        // A typed call names its own class, which is used instead of the stem.
        for (std::sregex_iterator it(line.begin(), line.end(), typed), end; it != end; ++it)
            sends.push_back({where, (*it)[2], (*it)[3]});
    }
    return sends;
}

// typeid on the reference gives the object's real class, not Behaviour. Namespaces are cut off, so
// a::b::HairComponent becomes HairComponent, and classes with the same last name share a key.
std::string ClassName(const engine::Behaviour& b) {
    int status = 0;
    // The demangler's buffer comes from malloc, so std::free must release it. On failure the
    // pointer is null, hence the status test before a string is made from it.
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(typeid(b).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string name = status == 0 ? full.get() : typeid(b).name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The method tables of every behaviour class the scenes build, by class name.
std::map<std::string, const engine::MethodTable*> SceneTables(TestWorld& tw, const std::vector<std::string>& scenes) {
    std::map<std::string, const engine::MethodTable*> tables;
    for (const std::string& scene : scenes) {
        EXPECT_TRUE(tw.runtime().LoadScene(scene)) << scene;
        tw.Step();
        // These pointers are read after later scenes have loaded, so Methods() must return a table
        // that outlives the component. A class met again overwrites its entry.
        for (const auto& object : tw.world().objects())
            for (engine::Behaviour* b : object->GetComponents<engine::Behaviour>()) tables[ClassName(*b)] = &b->Methods();
    }
    return tables;
}

std::vector<std::string> AllScenes() {
    std::vector<std::string> names;
    for (const salon::content::SceneEntry& scene : salon::content::kScenes) names.emplace_back(scene.name);
    return names;
}

// What is wrong with a send, or nothing.
std::string Unresolved(const Send& s, const std::map<std::string, const engine::MethodTable*>& tables) {
    if (!s.self.empty()) {
        auto it = tables.find(s.self);
        if (it == tables.end()) return s.where + ": " + s.self + " is in no scene, so '" + s.method + "' cannot be checked";
        return it->second->Find(s.method) ? "" : s.where + ": " + s.self + " has no method '" + s.method + "'";
    }
    // The text does not tell which object receives a message, so one class that answers is enough.
    for (const auto& [name, table] : tables)
        if (table->Find(s.method)) return "";
    return s.where + ": no behaviour of any scene answers '" + s.method + "'";
}

TEST(MethodNamesTest, EveryNameTheGameSendsResolves) {
    TestWorld tw;
    const auto tables = SceneTables(tw, AllScenes());
    std::vector<Send> sends;
    for (const char* dir : {"game", "content"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(SALON_SOURCE_DIR) / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const auto found = ScanSends(text.str(), fs::relative(entry.path(), SALON_SOURCE_DIR).string());
            sends.insert(sends.end(), found.begin(), found.end());
        }
    ASSERT_FALSE(sends.empty()) << "the scan found no call by name at all: its patterns no longer match the code";
    for (const Send& s : sends) EXPECT_EQ(Unresolved(s, tables), "");
}

TEST(MethodNamesTest, TheCheckFlagsAMisspeltOrMisplacedName) {
    TestWorld tw;
    // A level holds the hair the sends below are aimed at.
    const auto tables = SceneTables(tw, {"NV_Datrang1"});
    ASSERT_TRUE(tables.count("HairComponent"));
    const auto sends = ScanSends(
        "Invoke(\"UpdateSprite\", 1.0);\n"
        "  Invoke(&HairComponent::UpdateSpirte, 1);\n"
        "go->SendMessage(\"Cattoc\"); go->BroadcastMessage( \"Catoc\" );\n"
        "CancelInvoke(\"Kill\");\n",
        "game/hair/HairComponent.cpp");
    // The third line holds two messages, so four lines give five sends, in the order of the text.
    ASSERT_EQ(sends.size(), 5u);
    EXPECT_EQ(Unresolved(sends[0], tables), "");
    EXPECT_NE(Unresolved(sends[1], tables).find("no method 'UpdateSpirte'"), std::string::npos);
    EXPECT_EQ(Unresolved(sends[2], tables), "");
    EXPECT_NE(Unresolved(sends[3], tables).find("answers 'Catoc'"), std::string::npos);
    EXPECT_NE(Unresolved(sends[4], tables).find("HairComponent has no method 'Kill'"), std::string::npos)
        << "a delayed call runs on its own object only";
    EXPECT_NE(Unresolved({"x.cpp:1", "NoSuchClass", "Run"}, tables).find("in no scene"), std::string::npos);
}

}  // namespace
}  // namespace salon::testing::game
