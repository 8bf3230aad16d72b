#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon::testing {

// What happened during a test, in the order it happened: log lines, played clips, messages sent by
// name ("Target.Method") and callbacks a test chose to note ("Icon.Down"). Every suite records
// through this one class, so a failing test prints the same kind of story everywhere.
class Recorder {
public:
    enum class Kind { Log, Clip, Message, Call };

    Recorder() = default;
    // Captures the log from the first moment, for a recorder that is a member set up before the rest.
    struct CapturingLog {};
    explicit Recorder(CapturingLog) { CaptureLog(); }
    ~Recorder() { StopLog(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Note(Kind kind, std::string text) {
        order_.emplace_back(kind, text);
        byKind_[Index(kind)].push_back(std::move(text));
    }
    void Call(std::string text) { Note(Kind::Call, std::move(text)); }

    // Takes every log line until destroyed or StopLog; the earlier sink comes back afterwards.
    void CaptureLog() {
        if (capturing_) return;
        previousSink_ = engine::Log::SetSink([this](engine::Log::Level, std::string_view line) {
            Note(Kind::Log, std::string(line));
        });
        capturing_ = true;
    }
    void StopLog() {
        if (!capturing_) return;
        engine::Log::SetSink(std::move(previousSink_));
        capturing_ = false;
    }
    // The world must not outlive the recorder, or must be given another observer first.
    void WatchMessages(engine::World& world) {
        world.SetMessageObserver([this](const engine::GameObject& target, std::string_view method) {
            Note(Kind::Message, target.name + "." + std::string(method));
        });
    }
    // The audio service keeps its own list; this appends what is new in it since the last call.
    void SyncClips(const std::vector<std::string>& played) {
        if (played.size() < clipsSeen_) clipsSeen_ = 0;  // the list was started afresh
        for (size_t i = clipsSeen_; i < played.size(); ++i) Note(Kind::Clip, played[i]);
        clipsSeen_ = played.size();
    }

    const std::vector<std::string>& Of(Kind kind) const { return byKind_[Index(kind)]; }
    bool Contains(Kind kind, std::string_view fragment) const {
        const auto& lines = Of(kind);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }
    int Count(Kind kind, std::string_view text) const {
        const auto& lines = Of(kind);
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    // The entries of one kind that start with a prefix, in order.
    std::vector<std::string> Only(Kind kind, std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : Of(kind))
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // Everything, each entry tagged with its kind ("log: ...", "clip: ...", "msg: ...", "call: ...").
    std::vector<std::string> All() const {
        static constexpr const char* kTags[] = {"log: ", "clip: ", "msg: ", "call: "};
        std::vector<std::string> out;
        for (const auto& [kind, text] : order_) out.push_back(kTags[Index(kind)] + text);
        return out;
    }
    void Clear() {
        order_.clear();
        for (auto& lines : byKind_) lines.clear();
    }

private:
    static size_t Index(Kind kind) { return static_cast<size_t>(kind); }

    std::vector<std::pair<Kind, std::string>> order_;
    std::array<std::vector<std::string>, 4> byKind_;
    size_t clipsSeen_ = 0;
    bool capturing_ = false;
    engine::Log::Sink previousSink_;
};

}  // namespace salon::testing
