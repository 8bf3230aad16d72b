/*
 * Gives a run its own folder tree in the system's temp folder and points the process at it. The
 * constructor notes the working folder and the four variables before changing them, and the
 * destructor puts them back before it deletes the tree. Strays() then lists what the run left in
 * the wrong place. The working folder and environment belong to the whole process and the root is
 * named by process id alone, so keep one Sandbox alive at a time.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace salon::testing::child {

namespace fs = std::filesystem;

// Everything a run may write lives under one folder: the game's three folders, a home for
// anything that reaches for the user's folders, and the working folder the test runs in.
class Sandbox {
public:
    Sandbox() : root_(fs::temp_directory_path() / ("salon-child-" + std::to_string(::getpid()))) {
        // Process ids come round again, so leftovers from an earlier run would otherwise show up
        // as strays.
        fs::remove_all(root_);
        for (const char* sub : {"data", "pictures", "cache", "home", "work"}) fs::create_directories(root_ / sub);
        before_ = fs::current_path();
        fs::current_path(root_ / "work");
        for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            // nullopt records a variable that was not set, so the destructor unsets it again
            // instead of leaving it empty.
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
        ::setenv("HOME", (root_ / "home").c_str(), 1);
        for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) ::unsetenv(name);
    }
    ~Sandbox() {
        fs::current_path(before_);
        for (const auto& [name, value] : saved_)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    fs::path Folder(const char* sub) const { return root_ / sub; }
    // Files that appeared outside the game's folders.
    std::vector<std::string> Strays() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root_)) {
            const fs::path rel = fs::relative(e.path(), root_);
            const std::string top = rel.begin()->string();
            if (top == "data" || top == "pictures" || top == "cache") continue;
            // Just the two folders themselves pass: home/.cache/x is reported, and so is
            // home/.cache.
            if (rel == "home" || rel == "work") continue;
            out.push_back(rel.string());
        }
        return out;
    }

private:
    fs::path root_, before_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace salon::testing::child
