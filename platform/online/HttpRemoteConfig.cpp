/*
 * Fetches a JSON object of settings over HTTP and serves its values as text. A good answer lands
 * in `fetched` and changes nothing for readers until Activate() moves it to `active` and writes it
 * to disk, where the next start loads it. GetString() looks in `active`, then in `defaults`.
 * Callbacks given to the HTTP client or the queue hold the state weakly, so they do nothing once
 * the owner is gone. The state has no lock: calls must come from the thread that drains the queue.
 */
#include "platform/online/HttpRemoteConfig.hpp"

#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/DamagedFile.hpp"
#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"
#include "platform/online/Json.hpp"

namespace engine {
namespace {

using SystemClock = std::chrono::system_clock;

std::string Readable(SystemClock::time_point when) {
    const std::time_t t = SystemClock::to_time_t(when);
    std::tm parts{};
    ::gmtime_r(&t, &parts);
    // A four-digit year gives 23 characters and a terminator, well within the 32 bytes.
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts) ? text : "";
}

}  // namespace

struct HttpRemoteConfig::State {
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MainThreadQueue> mainThread;
    HttpRemoteConfigOptions options;
    Values defaults, active, fetched;
    // Kept apart from the map because an empty object is a valid answer: activating it empties
    // `active`, which a test for an empty map would miss.
    bool haveFetched = false;
    FetchInfo info;
    std::optional<SystemClock::time_point> lastSuccess, throttledUntil;
    // Not 0 while a fetch is running; Fetch() uses it to join that one instead of starting a
    // second.
    HttpClient::RequestId request = 0;
    std::vector<std::function<void(FetchCompletion)>> waiting;

    // Without a data folder the path is empty, and both LoadKept() and Keep() then do nothing.
    std::filesystem::path File() const {
        return options.dataDir.empty() ? std::filesystem::path() : options.dataDir / kFileName;
    }

    // Continuations never run inside the call that asked for them.
    void Later(std::function<void()> work) {
        if (!mainThread || !mainThread->Post(std::move(work)))
            Log::Warning("remote settings: the game's queue is closed; a continuation is dropped");
    }

    void Finish(FetchCompletion completion) {
        // The list is taken out first because a callback may call Fetch() again, which adds to
        // `waiting` and would upset a loop running over it.
        auto done = std::move(waiting);
        waiting.clear();
        for (auto& d : done)
            if (d) d(completion);
    }

    // Only records and logs the failure. The caller must still see that Finish() runs, or those
    // waiting get no answer.
    void Failed(int reason, const std::string& why) {
        info.lastFetchStatus = FetchInfo::kFailure;
        info.failureReason = reason;
        Log::Warning("remote settings: " + why);
    }

    void Answer(const HttpResponse& response) {
        // Cleared before any callback runs, so a Fetch() made from one starts afresh instead of
        // joining the request that has just ended.
        request = 0;
        if (response.ok()) {
            Values values;
            std::string error, skipped;
            if (ParseDocument(response.body, values, error, skipped)) {
                if (!skipped.empty())
                    Log::Warning("remote settings from " + options.url + ": skipped " + skipped + " (not text)");
                // Replaces an earlier answer that was never activated; the two are not merged.
                fetched = std::move(values);
                haveFetched = true;
                lastSuccess = SystemClock::now();
                info.lastFetchStatus = FetchInfo::kSuccess;
                info.failureReason = FetchInfo::kNoReason;
                info.throttledUntil.clear();
                info.lastFetchTime = Readable(*lastSuccess);
                Finish(FetchCompletion::Completed);
                return;
            }
            Failed(FetchInfo::kError, "the document from " + options.url + " is not a settings object: " + error);
        } else if (response.error == HttpError::HttpStatus && response.status == 429) {
            // Only a 429 starts the pause. After another failure, such as a 500, the next Fetch()
            // may ask again at once. The values in use are untouched either way.
            throttledUntil = SystemClock::now() + options.throttle;
            info.throttledUntil = Readable(*throttledUntil);
            Failed(FetchInfo::kThrottled, response.Describe() + "; not asking again until " + info.throttledUntil);
        } else {
            Failed(FetchInfo::kError, response.Describe());
        }
        Finish(FetchCompletion::Faulted);
    }

    // A missing file is normal and passes silently. One that cannot be read stays in place, while
    // one that was read but makes no sense, or fails for another reason such as its size, is
    // treated as damaged and moved aside.
    void LoadKept() {
        const std::filesystem::path file = File();
        if (file.empty()) return;
        AtomicFile::RemoveStaleTemporaries(file);
        const LimitedRead read = LimitedRead::File(file, kMaxFileBytes, false);
        const std::string named = std::string("'").append(file.string()).append("'");
        if (read.status == LimitedRead::Status::Missing) return;
        if (read.status == LimitedRead::Status::NotAFile || read.status == LimitedRead::Status::Failed) {
            // It may be whole and the fault pass: nothing shows it is damaged.
            Log::Warning("remote settings: cannot read " + named + " (" + read.Why(kMaxFileBytes) +
                         "); left it as it is, starting from the defaults");
            return;
        }
        Values values;
        std::string why, skipped;
        if (!read.ok()) why = read.Why(kMaxFileBytes);
        else if (ParseDocument(read.bytes, values, why, skipped) && !skipped.empty())
            why = "members that are not text: " + skipped;  // the game only ever writes texts
        if (why.empty()) {
            active = std::move(values);
            Log::Info("remote settings: " + std::to_string(active.size()) + " values kept from an earlier run in " +
                      named);
            return;
        }
        // Moved out of the way so that a later Keep() does not write over the damaged content.
        const DamagedFile::Moved moved = DamagedFile::MoveAside(file, kKeptDamagedCopies);
        if (moved.ok())
            Log::Warning("remote settings: " + named + " is damaged (" + why + "); moved it to '" +
                         moved.aside.string() + "', starting from the defaults");
        else
            Log::Warning("remote settings: " + named + " is damaged (" + why + ") and could not be moved aside (" +
                         std::error_code(moved.error, std::generic_category()).message() +
                         "); not used, starting from the defaults");
    }

    void Keep() const {
        const std::filesystem::path file = File();
        if (file.empty()) return;
        json_detail::Json document = json_detail::Json::object();
        for (const auto& [key, value] : active) document[key] = value;
        std::error_code ec;
        // The error code is not looked at: if the folder could not be made, the write below fails
        // and its reason is logged.
        std::filesystem::create_directories(options.dataDir, ec);
        if (std::string why = AtomicFile::Write(file, json_detail::Dump(document, 1)); !why.empty())
            Log::Warning("remote settings: not kept for the next start: " + why);
    }
};

HttpRemoteConfig::HttpRemoteConfig(std::shared_ptr<HttpClient> http, std::shared_ptr<MainThreadQueue> mainThread,
                                   HttpRemoteConfigOptions options)
    : state_(std::make_shared<State>()) {
    state_->http = std::move(http);
    state_->mainThread = std::move(mainThread);
    state_->options = std::move(options);
    // Needs the options set above. Values from an earlier run are thus readable before the first
    // Fetch().
    state_->LoadKept();
}

// A fetch in flight is cancelled, and the callbacks waiting for it are dropped without being
// called.
HttpRemoteConfig::~HttpRemoteConfig() {
    if (state_->request && state_->http) state_->http->Cancel(state_->request);
}

// `out` is assigned only on success, so a document that fails to parse leaves the caller's values
// as they were.
bool HttpRemoteConfig::ParseDocument(std::string_view text, Values& out, std::string& error, std::string& skipped) {
    json_detail::Json document;
    if (!json_detail::Parse(text, document, error)) return false;
    if (!document.is_object()) {
        error = std::string("expected an object, found ") + json_detail::KindOf(document);
        return false;
    }
    Values values;
    for (const auto& [key, value] : document.items()) {
        // Numbers and booleans become their JSON text: {"a": 3, "b": true, "c": null} gives a =
        // "3" and b = "true", and lists "c" as skipped, as are arrays and nested objects.
        if (value.is_string()) values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean()) values[key] = value.dump();
        else skipped += (skipped.empty() ? "\"" : ", \"") + key + "\"";
    }
    skipped = TextForLog(skipped);
    out = std::move(values);
    return true;
}

void HttpRemoteConfig::SetDefaults(Values defaults, std::function<void()> done) {
    state_->defaults = std::move(defaults);
    if (done) state_->Later(std::move(done));
}

void HttpRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchCompletion)> done) {
    State& s = *state_;
    std::weak_ptr<State> weak = state_;
    // Holding `s` by reference is sound because this lambda is called only before Fetch() returns;
    // the work it queues uses the weak pointer.
    auto answerLater = [&s, weak](FetchCompletion completion) {
        s.Later([weak, completion] {
            if (auto state = weak.lock()) state->Finish(completion);
        });
    };
    // Added before the checks, so each way out below reaches it through Finish().
    s.waiting.push_back(std::move(done));
    if (s.request) return;  // joins the fetch that is running
    const auto now = SystemClock::now();
    // With an expiration of 3600 seconds and a success 600 seconds ago, the answer is Completed
    // without a request. Zero forces one. The time is not stored on disk, so the first fetch of a
    // run is never cut short here.
    if (cacheExpiration.count() > 0 && s.lastSuccess && now - *s.lastSuccess < cacheExpiration)
        return answerLater(FetchCompletion::Completed);
    if (s.throttledUntil && now < *s.throttledUntil) {
        s.Failed(FetchInfo::kThrottled, "throttled until " + s.info.throttledUntil + "; not asked");
        return answerLater(FetchCompletion::Faulted);
    }
    if (s.options.url.empty() || !s.http) {
        s.Failed(FetchInfo::kError, s.options.url.empty() ? "no address is set; nothing fetched"
                                                          : "no HTTP client; nothing fetched");
        return answerLater(FetchCompletion::Faulted);
    }
    s.info.lastFetchStatus = FetchInfo::kPending;
    // The client answers through the queue and not inside this call, so `request` is set before
    // Answer() resets it.
    s.request = s.http->Get(
        s.options.url,
        [weak](const HttpResponse& response) {
            if (auto state = weak.lock()) state->Answer(response);
        },
        s.options.limits);
    // The client has shut down: the game is ending.
    if (!s.request) {
        s.info.lastFetchStatus = FetchInfo::kFailure;
        s.info.failureReason = FetchInfo::kError;
        answerLater(FetchCompletion::Canceled);
    }
}

FetchInfo HttpRemoteConfig::Info() const { return state_->info; }

void HttpRemoteConfig::Activate(std::function<void()> done) {
    State& s = *state_;
    if (s.haveFetched) {
        // The whole set is replaced: a key absent from the new document falls back to its default.
        // The clear() is needed because a moved-from map has no promised content.
        s.active = std::move(s.fetched);
        s.fetched.clear();
        s.haveFetched = false;
        s.Keep();
    }
    if (done) s.Later(std::move(done));
}

// An empty text in `active` still wins over a default. A key found nowhere gives an empty string
// too, so the caller cannot tell the two apart.
std::string HttpRemoteConfig::GetString(std::string_view key) const {
    if (auto it = state_->active.find(key); it != state_->active.end()) return it->second;
    if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return it->second;
    return {};
}

}  // namespace engine
