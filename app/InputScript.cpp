#include "app/InputScript.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"

namespace salon {

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, int screenHeight) {
    // Streams are allowed (a pipe from a generator), but never read past the limit.
    const engine::LimitedRead read = engine::LimitedRead::File(file, kMaxBytes, true);
    if (!read.ok()) {
        engine::Log::Error("input script '" + file.string() + "' cannot be read: " + read.Why(kMaxBytes));
        return std::nullopt;
    }
    return Parse(read.bytes, file.string(), screenHeight);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name, int screenHeight) {
    InputScript script;
    script.screenHeight_ = screenHeight;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        Action a{};
        std::string verb;
        if (!(fields >> a.time)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            engine::Log::Error(name + ":" + std::to_string(number) + ": expected a time in seconds");
            return std::nullopt;
        }
        fields >> verb;
        bool ok = true;
        if (verb == "press") a.kind = Action::Kind::Press, ok = static_cast<bool>(fields >> a.x >> a.y);
        else if (verb == "move") a.kind = Action::Kind::Move, ok = static_cast<bool>(fields >> a.x >> a.y);
        else if (verb == "glide")
            a.kind = Action::Kind::Glide, ok = static_cast<bool>(fields >> a.x >> a.y >> a.duration) && a.duration > 0;
        else if (verb == "release") a.kind = Action::Kind::Release;
        else if (verb == "screenshot") a.kind = Action::Kind::Screenshot, ok = static_cast<bool>(fields >> a.file);
        else ok = false;
        std::string extra;
        // A day of game time is far more than any script needs, and keeps a headless run finite.
        constexpr double kLongest = 86400;
        if (!ok || !(a.time >= 0 && a.time <= kLongest) || !(a.duration <= kLongest) || (fields >> extra)) {
            engine::Log::Error(name + ":" + std::to_string(number) + ": cannot read '" + line + "'");
            return std::nullopt;
        }
        const auto inRange = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; };
        if (!inRange(a.x) || !inRange(a.y)) {
            engine::Log::Error(name + ":" + std::to_string(number) + ": coordinates must be within -" +
                               std::to_string(static_cast<int>(kMaxCoordinate)) + ".." +
                               std::to_string(static_cast<int>(kMaxCoordinate)) + " px: '" + line + "'");
            return std::nullopt;
        }
        script.actions_.push_back(a);
    }
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& p, const Action& q) { return p.time < q.time; });
    return script;
}

void InputScript::Advance(double frameEnd, std::vector<engine::PointerSample>& samples,
                          std::vector<std::string>& shots) {
    constexpr double kEpsilon = 1e-9;
    auto toScreen = [&](float x, float y) { return engine::Vector2{x, static_cast<float>(screenHeight_) - y}; };
    auto emit = [&] { samples.push_back({down_, position_}); };

    // A glide that was under way moves on first.
    auto stepGlide = [&](double now) {
        if (!glide_) return;
        double t = std::clamp((now - glide_->time) / glide_->duration, 0.0, 1.0);
        engine::Vector2 to = toScreen(glide_->x, glide_->y);
        position_ = glideFrom_ + (to - glideFrom_) * static_cast<float>(t);
        emit();
        if (t >= 1.0) glide_.reset();
    };

    while (next_ < actions_.size() && actions_[next_].time <= frameEnd + kEpsilon) {
        const Action& a = actions_[next_++];
        // The glide under way reaches where it is at this action's time first, so a new glide or a
        // release starts from there, not from the last sample sent.
        if (glide_) stepGlide(std::min(a.time, glide_->time + glide_->duration));
        switch (a.kind) {
            case Action::Kind::Press: position_ = toScreen(a.x, a.y), down_ = true, emit(); break;
            case Action::Kind::Move: position_ = toScreen(a.x, a.y), emit(); break;
            case Action::Kind::Release: down_ = false, emit(); break;
            case Action::Kind::Glide: glide_ = a, glideFrom_ = position_; break;
            case Action::Kind::Screenshot: shots.push_back(a.file); break;
        }
    }
    stepGlide(frameEnd);
}

bool InputScript::Finished() const { return next_ >= actions_.size() && !glide_; }

double InputScript::EndTime() const {
    double end = 0;
    for (const auto& a : actions_) end = std::max(end, a.time + a.duration);
    return end;
}

}  // namespace salon
