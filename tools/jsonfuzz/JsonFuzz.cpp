// libFuzzer entry: any bytes through every JSON reader the game has (the record reader the
// catalogue uses, the remote settings' document, the parse under both), with what each accepts
// written back and read again. Build with clang: -DSALON_FUZZ=ON -DSALON_SANITIZE=ON, target
// json_fuzz; tools/jsonfuzz/seeds.sh writes a starting corpus of deep and ordinary documents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/online/HttpRemoteConfig.hpp"
#include "platform/online/Json.hpp"

namespace {

// Shaped like the catalogue and its games.
struct Game {
    std::string name, uri, uriLink;
    bool operator==(const Game&) const = default;
};
struct Root {
    std::vector<Game> moreDatas;
    bool operator==(const Root&) const = default;
};
// Every other kind of field the reader knows.
struct Kinds {
    int count = 0;
    unsigned char small = 0;
    long long big = 0;
    double scale = 0;
    bool on = false;
    std::vector<int> levels;
    std::vector<std::vector<std::string>> grid;
    Game featured;
    bool operator==(const Kinds&) const = default;
};

}  // namespace

template <>
struct engine::JsonRecord<Game> {
    static constexpr auto fields = std::tuple{JsonField{"name", &Game::name}, JsonField{"uri", &Game::uri},
                                              JsonField{"uriLink", &Game::uriLink}};
};
template <>
struct engine::JsonRecord<Root> {
    static constexpr auto fields = std::tuple{JsonField{"moreDatas", &Root::moreDatas}};
};
template <>
struct engine::JsonRecord<Kinds> {
    static constexpr auto fields =
        std::tuple{JsonField{"count", &Kinds::count},   JsonField{"small", &Kinds::small},
                   JsonField{"big", &Kinds::big},       JsonField{"scale", &Kinds::scale},
                   JsonField{"on", &Kinds::on},         JsonField{"levels", &Kinds::levels},
                   JsonField{"grid", &Kinds::grid},     JsonField{"featured", &Kinds::featured}};
};

namespace {

void Check(bool holds, const char* what) {
    if (holds) return;
    engine::Log::Error(std::string("json fuzz: ") + what);
    std::abort();
}

// What was read is written and read back unchanged.
template <class T>
void RoundTrip(std::string_view text) {
    engine::JsonRead<T> read = engine::ReadJson<T>(text);
    if (!read.ok()) {
        Check(!read.error.empty(), "a refused text says why");
        Check(read.error.size() <= engine::kLoggedTextLimit + 64, "an error fits a log line");
        return;
    }
    engine::JsonRead<T> again = engine::ReadJson<T>(engine::WriteJson(*read.value));
    Check(again.ok(), "what was written reads back");
    // A number past a double's range reads as infinity and is written as null, so only the
    // texts-only record must come back equal.
    if constexpr (!std::is_same_v<T, Kinds>) Check(*again.value == *read.value, "it reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});  // quiet: millions of runs
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace jd = engine::json_detail;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    jd::Json document;
    std::string error;
    const bool parsed = jd::Parse(text, document, error);
    Check(parsed || !error.empty(), "a refused text says why");
    Check(parsed || error.size() <= engine::kLoggedTextLimit + 64, "an error fits a log line");
    if (parsed) {
        Check(jd::NestingDepth(text, jd::kMaxDepth) <= jd::kMaxDepth, "nothing deeper than the limit is read");
        jd::Json back;
        Check(jd::Parse(jd::Dump(document, -1), back, error), "a written document reads back");
        Check(back == document || back.dump() == document.dump(), "it reads back the same");
    }

    RoundTrip<Root>(text);
    RoundTrip<Kinds>(text);

    engine::RemoteConfig::Values values;
    std::string skipped;
    error.clear();
    if (engine::HttpRemoteConfig::ParseDocument(text, values, error, skipped))
        Check(skipped.size() <= engine::kLoggedTextLimit + 64, "the skipped members fit a log line");
    else
        Check(!error.empty(), "a refused settings text says why");
    return 0;
}
