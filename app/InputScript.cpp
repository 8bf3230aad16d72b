/*
 * Turns a text script into timed actions and plays them back as pointer samples, frame by frame.
 * Load reads the file and hands it to Parse, which refuses the whole script at the first bad line
 * and otherwise leaves the actions sorted by time. Advance walks that list once with next_, so it
 * must be called with frame ends that do not go backwards. A glide and the finger's state carry
 * over from one call to the next, and a back key stays noted until TakeBack collects it.
 */
#include "app/InputScript.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Screenshot.hpp"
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

namespace {

// A day of game time is far more than any script needs, and keeps a headless run finite.
constexpr double kLongest = 86400;

// Both limits are inclusive, and infinities and NaN fail too.
bool InRange(float v) { return std::isfinite(v) && std::fabs(v) <= InputScript::kMaxCoordinate; }

}  // namespace

// "rub X1 Y1 X2 Y2 SECONDS COUNT": COUNT glides of equal length, to and fro between the two points,
// the first towards the second point; the finger is wherever the script left it.
bool InputScript::ReadRub(std::istream& fields, const Action& start, std::vector<Action>& out, const std::string& name,
                          int number, const std::string& line) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double seconds = 0;
    long count = 0;
    std::string extra;
    const bool read = static_cast<bool>(fields >> x1 >> y1 >> x2 >> y2 >> seconds >> count) && !(fields >> extra);
    // The ranges are tested as "not inside", so a NaN, for which every comparison is false, would
    // be refused as well.
    if (!read || !(seconds > 0 && seconds <= kLongest) || count < 1 || count > kMaxRubStrokes ||
        !(start.time >= 0 && start.time <= kLongest)) {
        engine::Log::Error(name + ":" + std::to_string(number) + ": cannot read '" + line +
                           "' (rub X1 Y1 X2 Y2 SECONDS COUNT, COUNT 1.." + std::to_string(kMaxRubStrokes) + ")");
        return false;
    }
    if (!InRange(x1) || !InRange(y1) || !InRange(x2) || !InRange(y2)) {
        engine::Log::Error(name + ":" + std::to_string(number) + ": coordinates must be within -" +
                           std::to_string(static_cast<int>(kMaxCoordinate)) + ".." +
                           std::to_string(static_cast<int>(kMaxCoordinate)) + " px: '" + line + "'");
        return false;
    }
    // For "2 rub 100 300 200 300 1 4" a stroke takes 0.25 s: the glides start at 2, 2.25, 2.5 and
    // 2.75 and end at x 200, 100, 200 and 100. With a COUNT of 1 the first point is never visited.
    const double stroke = seconds / static_cast<double>(count);
    for (long i = 0; i < count; ++i) {
        Action glide{};
        glide.kind = Action::Kind::Glide;
        glide.time = start.time + stroke * static_cast<double>(i);
        glide.duration = stroke;
        const bool towardsSecond = i % 2 == 0;
        glide.x = towardsSecond ? x2 : x1;
        glide.y = towardsSecond ? y2 : y1;
        out.push_back(glide);
    }
    return true;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name, int screenHeight) {
    InputScript script;
    script.screenHeight_ = screenHeight;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The cut comes before any field is read, so a "#" ends the line even inside a
        // screenshot's name, and the messages below quote the line without its comment.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        Action a{};
        std::string verb;
        // No number at the start is fine only for a line that is blank once its comment is gone.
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
        else if (verb == "rub") {
            // One line becomes many actions here, so ReadRub does its own checks and appends them
            // itself; it adds nothing when it refuses the line.
            if (!ReadRub(fields, a, script.actions_, name, number, line)) return std::nullopt;
            continue;
        } else if (verb == "release") a.kind = Action::Kind::Release;
        else if (verb == "back") a.kind = Action::Kind::Back;
        else if (verb == "screenshot") a.kind = Action::Kind::Screenshot, ok = static_cast<bool>(fields >> a.file);
        else ok = false;
        std::string extra;
        // Verbs without a duration keep 0 and pass that test. A line with only a time ends here
        // too, as its empty verb matches nothing, and so does one with a word too many.
        if (!ok || !(a.time >= 0 && a.time <= kLongest) || !(a.duration <= kLongest) || (fields >> extra)) {
            engine::Log::Error(name + ":" + std::to_string(number) + ": cannot read '" + line + "'");
            return std::nullopt;
        }
        // Checked while parsing, so a bad name stops the script before any of it is played.
        if (a.kind == Action::Kind::Screenshot)
            if (const std::string problem = Screenshot::NameProblem(a.file); !problem.empty()) {
                engine::Log::Error(name + ":" + std::to_string(number) + ": screenshot '" + engine::Log::Printable(a.file) +
                                   "' refused: " + problem);
                return std::nullopt;
            }
        if (!InRange(a.x) || !InRange(a.y)) {
            engine::Log::Error(name + ":" + std::to_string(number) + ": coordinates must be within -" +
                               std::to_string(static_cast<int>(kMaxCoordinate)) + ".." +
                               std::to_string(static_cast<int>(kMaxCoordinate)) + " px: '" + line + "'");
            return std::nullopt;
        }
        script.actions_.push_back(a);
    }
    // Advance stops at the first action that is not due yet, so it needs this order. Actions with
    // equal times keep the order of their lines, such as a press and a release at the same moment.
    // A line timed in the middle of a rub ends up between its strokes.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& p, const Action& q) { return p.time < q.time; });
    return script;
}

void InputScript::Advance(double frameEnd, std::vector<engine::PointerSample>& samples,
                          std::vector<std::string>& shots) {
    // Game time is a sum of frame times and may fall a hair short of the time written in the
    // script; the margin keeps such an action from slipping to the next frame.
    constexpr double kEpsilon = 1e-9;
    // Scripts measure y from the top, samples from the bottom: with a height of 1200, y 100
    // becomes 1100.
    auto toScreen = [&](float x, float y) { return engine::Vector2{x, static_cast<float>(screenHeight_) - y}; };
    auto emit = [&] { samples.push_back({down_, position_}); };

    // A glide that was under way moves on first.
    auto stepGlide = [&](double now) {
        if (!glide_) return;
        // A glide that starts at 1 and lasts 2 s is a quarter of the way at 1.5. Parse lets no
        // glide through with a duration of zero, so the division holds.
        double t = std::clamp((now - glide_->time) / glide_->duration, 0.0, 1.0);
        engine::Vector2 to = toScreen(glide_->x, glide_->y);
        position_ = glideFrom_ + (to - glideFrom_) * static_cast<float>(t);
        emit();
        if (t >= 1.0) glide_.reset();
    };

    // One frame may take several actions, each adding its own samples, so a press and release
    // within one frame both reach the game.
    while (next_ < actions_.size() && actions_[next_].time <= frameEnd + kEpsilon) {
        const Action& a = actions_[next_++];
        // The glide under way reaches where it is at this action's time first, so a new glide or a
        // release starts from there, not from the last sample sent.
        if (glide_) stepGlide(std::min(a.time, glide_->time + glide_->duration));
        switch (a.kind) {
            case Action::Kind::Press: position_ = toScreen(a.x, a.y), down_ = true, emit(); break;
            case Action::Kind::Move: position_ = toScreen(a.x, a.y), emit(); break;
            case Action::Kind::Release: down_ = false, emit(); break;
            // Sends no sample itself: the movement comes from stepGlide, before the next action or
            // at the frame's end. A glide still under way is replaced, and the new one starts
            // where it had got to.
            case Action::Kind::Glide: glide_ = a, glideFrom_ = position_; break;
            case Action::Kind::Screenshot: shots.push_back(a.file); break;
            case Action::Kind::Back: back_ = true; break;
        }
    }
    stepGlide(frameEnd);
}

// The last action may be a glide that is still moving after next_ has passed it.
bool InputScript::Finished() const { return next_ >= actions_.size() && !glide_; }

// The last action need not end last: a glide at 1 lasting 5 s with a release at 2 gives 6. An
// empty script gives 0.
double InputScript::EndTime() const {
    double end = 0;
    for (const auto& a : actions_) end = std::max(end, a.time + a.duration);
    return end;
}

}  // namespace salon
