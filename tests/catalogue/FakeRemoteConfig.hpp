/*
 * Stands in for the remote settings service with a plain map, calling each completion inside the
 * call itself, so no waiting is needed.
 */
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/online/RemoteConfig.hpp"

namespace salon::testing::catalogue {

// Remote settings that hold exactly the values a test gives, at once.
class FakeRemoteConfig final : public engine::RemoteConfig {
public:
    // Tests write here directly, and a change is visible to the next GetString without Fetch or
    // Activate.
    Values values;

    void SetDefaults(Values defaults, std::function<void()> done) override {
        // emplace leaves existing keys alone, so a default never replaces a value the test has
        // set.
        for (auto& [k, v] : defaults) values.emplace(k, v);
        // Calling an empty std::function throws, hence the check here and below.
        if (done) done();
    }
    void Fetch(std::chrono::seconds, std::function<void(engine::FetchCompletion)> done) override {
        if (done) done(engine::FetchCompletion::Completed);
    }
    engine::FetchInfo Info() const override { return {}; }
    void Activate(std::function<void()> done) override {
        if (done) done();
    }
    std::string GetString(std::string_view key) const override {
        // An unknown key reads as an empty string, just like a key set to one.
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

}  // namespace salon::testing::catalogue
