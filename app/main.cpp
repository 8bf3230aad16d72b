// The salon game: a window on the desktop, or headless for tests and automation.
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetTree.hpp"
#include "app/FrameStats.hpp"
#include "app/GameRuntime.hpp"
#include "app/InputScript.hpp"
#include "app/OnlineOptions.hpp"
#include "app/Screenshot.hpp"
#include "content/SceneList.hpp"
#include "game/flow/PrepareScene.hpp"
#include "game/gate/OpenAddress.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/backend/sdl/SdlTextRasterizer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/LogFile.hpp"
#include "platform/core/StateFolder.hpp"
#include "platform/io/PicturesFolder.hpp"
#include "platform/online/CrashReporter.hpp"
#include "platform/online/HttpClient.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/ScreenGate.hpp"
#include "platform/resources/Resources.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

constexpr const char* kUsage =
    "usage: salon [options]\n"
    "  --headless               no window and no sound device; draws into memory\n"
    "  --fullscreen             fill the display (F11 switches; the choice is remembered)\n"
    "  --mute                   no sound (the stored sound switch can also turn it off)\n"
    "  --scene NAME             start in that scene (default: the terms screen, once accepted start-up)\n"
    "  --input FILE             replay pointer input from a script (see app/InputScript.hpp)\n"
    "  --frames N               stop after N frames\n"
    "  --seconds S              stop after S seconds of game time\n"
    "  --screenshot FILE        write the last frame as a PNG\n"
    "  --frame-stats            log the CPU time of the frames in one line at the end\n"
    "  --spread-preparation     a window prepares the next scene a few ms a frame with --input too,\n"
    "                           as without a script (for timing frames; not repeatable)\n"
    "  --data-dir DIR           keep preferences in DIR (also: SALON_DATA_DIR)\n"
    "  --pictures-dir DIR       keep photos in DIR/Salon (also: SALON_PICTURES_DIR)\n"
    "  --state-dir DIR          keep the log and crash reports in DIR (also: SALON_STATE_DIR;\n"
    "                           default: a data folder named, else $XDG_STATE_HOME/salon)\n"
    "  --remote-config-url URL  the remote settings (default: config/online.cfg in the assets)\n"
    "  --catalogue-url URL      the more-games catalogue (default: config/online.cfg)\n"
    "  --crash-report-url URL   where crash reports are sent (default: config/online.cfg)\n"
    "  --cache-dir DIR          keep downloaded icons in DIR/icons (also: SALON_CACHE_DIR)\n"
    "  --version                the program's version\n"
    "  --help                   this text\n";

constexpr const char* kVersion = SALON_VERSION;
// The window's icon, from the asset tree (the desktop's own icons are installed beside it).
[[maybe_unused]] constexpr const char* kWindowIcon = "icon/salon_128.png";

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool mute = false;
    bool frameStats = false;
    bool spreadPreparation = false;
    std::optional<std::string> scene;  // none: where the program opens (the terms until accepted)
    std::optional<std::string> input, screenshot, dataDir, picturesDir, stateDir;
    salon::OnlineOverrides online;
    std::optional<std::string> cacheDir;
    std::optional<long long> frames;
    std::optional<long long> crashAfterFrames;  // test builds only
    std::optional<double> seconds;
};

// A whole, finite count within reason: "nan", "inf" or 1e30 frames would never end a headless run.
bool ParseNumber(const char* text, double& out) {
    // The cap also keeps the later conversion to long long within range.
    constexpr double kMost = 1e9;
    char* end = nullptr;
    out = std::strtod(text, &end);
    // The whole text must be used up, so "30x" fails at the "x" and an empty text fails because
    // nothing was read.
    return end && *end == '\0' && end != text && std::isfinite(out) && out >= 0 && out <= kMost;
}

// Nullopt after printing why, or for --help and --version (with `done` set).
std::optional<Options> ParseOptions(int argc, char** argv, bool& done) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "salon: %s needs a value\n%s", arg.c_str(), kUsage);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            done = true;
            std::fputs(kUsage, stdout);
            return std::nullopt;
        } else if (arg == "--version") {
            done = true;
            std::printf("salon %s\n", kVersion);
            return std::nullopt;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--frame-stats") {
            o.frameStats = true;
        } else if (arg == "--spread-preparation") {
            o.spreadPreparation = true;
        } else if (arg == "--scene" || arg == "--input" || arg == "--screenshot" || arg == "--data-dir" ||
                   arg == "--pictures-dir" || arg == "--remote-config-url" || arg == "--catalogue-url" ||
                   arg == "--crash-report-url" || arg == "--cache-dir" || arg == "--state-dir") {
            const char* v = value();
            if (!v) return std::nullopt;
            if (arg == "--scene") o.scene = v;
            else if (arg == "--input") o.input = v;
            else if (arg == "--screenshot") o.screenshot = v;
            else if (arg == "--data-dir") o.dataDir = v;
            else if (arg == "--remote-config-url") o.online.remoteConfigUrl = v;
            else if (arg == "--catalogue-url") o.online.catalogueUrl = v;
            else if (arg == "--crash-report-url") o.online.crashReportUrl = v;
            else if (arg == "--cache-dir") o.cacheDir = v;
            else if (arg == "--state-dir") o.stateDir = v;
            else o.picturesDir = v;
#ifdef SALON_CRASH_OPTION
        } else if (arg == "--crash-after-frames") {
            // Hidden: the crash-report test makes the real program die.
            const char* v = value();
            double n = 0;
            if (!v || !ParseNumber(v, n)) return std::nullopt;
            o.crashAfterFrames = static_cast<long long>(n);
#endif
        } else if (arg == "--frames" || arg == "--seconds") {
            const char* v = value();
            double n = 0;
            if (!v || !ParseNumber(v, n)) {
                std::fprintf(stderr, "salon: %s needs a number from 0 to 1e9\n", arg.c_str());
                return std::nullopt;
            }
            if (arg == "--frames") o.frames = static_cast<long long>(n);
            else o.seconds = n;
        } else {
            std::fprintf(stderr, "salon: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return std::nullopt;
        }
    }
    return o;
}

bool SaveScreen(engine::IRenderer& renderer, const std::string& file) {
    engine::Texture2D shot;
    if (!renderer.ReadScreen(shot)) {
        engine::Log::Error("screenshot '" + engine::Log::Printable(file) + "' could not be written: nothing was drawn");
        return false;
    }
    return salon::Screenshot::Save(shot, file);
}

std::filesystem::path ProgramDir(const char* argv0) {
    std::error_code ec;
    // The link leads to the running program itself, even when it was started through the search
    // path or a symbolic link. Where it cannot be read, the name the program was called by is
    // resolved against the current folder.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    bool done = false;
    auto options = ParseOptions(argc, argv, done);
    if (!options) return done ? 0 : 2;
    const auto assetRoot = engine::Resources::DefaultRoot(ProgramDir(argv[0]));
    // Before anything else can be said, so the log file holds the whole session.
    const auto stateDir = engine::StateFolder::Resolve(options->stateDir, options->dataDir);
    engine::LogFile logFile;
    logFile.Open(stateDir);
    if (!salon::CheckAssetTree(assetRoot)) return salon::kExitNoAssets;
    engine::Log::Info(std::string("salon ") + kVersion + "; log and crash reports: '" + stateDir.string() + "'");

    std::optional<salon::InputScript> script;
    if (options->input) {
        script = salon::InputScript::Load(*options->input, engine::kLogicalScreenHeight);
        if (!script) return 2;
    }

    // Made before the game, so they outlive it: its systems draw and play through them to the end.
    std::unique_ptr<engine::Backend> backend;
    std::optional<engine::ScreenGate> gate;
    salon::RuntimeOptions runtimeOptions;
    runtimeOptions.assetRoot = assetRoot;
    runtimeOptions.dataDir = engine::PlayerPrefs::ResolveDataDir(options->dataDir);
    // First, so a crash anywhere after this leaves a report for the next start.
    engine::CrashReporter::Install(stateDir, kVersion);
    engine::CrashReporter::MoveReports(runtimeOptions.dataDir, stateDir);
    runtimeOptions.online = salon::ResolveOnlineSettings(runtimeOptions.assetRoot / "config" / "online.cfg", options->online);
    if (options->cacheDir) runtimeOptions.cacheDir = std::filesystem::path(*options->cacheDir) / "icons";
    runtimeOptions.picturesDir = engine::PicturesFolder::Resolve(options->picturesDir);
    runtimeOptions.text = std::make_shared<engine::SdlTextRasterizer>();  // needs no window: headless too
    // The window and the sound device come after the game: the first scene's files decode on
    // worker threads while they open.
    runtimeOptions.attachLater = true;
    salon::GameRuntime game(runtimeOptions);
    const std::string scene = options->scene ? *options->scene
                                             : std::string(salon::content::OpeningScene(game.world().Get<engine::PlayerPrefs>()));
    game.PrefetchScene(scene);

    engine::BackendOptions backendOptions;
    // Muted, no sound device is opened at all; the stored switch is left as the child set it.
    backendOptions.audio = !options->mute;
    if (options->mute) engine::Log::Info("sound: off (--mute)");
    backendOptions.fullscreen = options->fullscreen;
    std::optional<engine::Texture2D> icon;
    if (!options->headless) {
#ifndef __EMSCRIPTEN__
        // A page has its own icons: the browser build packs none.
        icon = engine::LoadPngFile(assetRoot / kWindowIcon);
#endif
        backendOptions.icon = icon ? &*icon : nullptr;
        auto sdl = std::make_unique<engine::SdlBackend>();
        if (sdl->Open(backendOptions)) backend = std::move(sdl);
        else engine::Log::Warning("no window could be opened; running headless");
    }
    if (!backend) {
        backend = std::make_unique<engine::HeadlessBackend>();
        backend->Open(backendOptions);
    }
    const bool windowed = dynamic_cast<engine::HeadlessBackend*>(backend.get()) == nullptr;

    // Headless, nobody sees the screen: only the frames a screenshot reads are drawn (set below).
    gate.emplace(backend->Renderer());
    // A window spreads the next scene's preparation over its frames; headless and scripted runs (a
    // fixed frame time, the browser's checks too) stay repeatable, unless told to time the frames a
    // player would have.
    const bool spread = windowed && (!script || options->spreadPreparation);
    game.Attach(windowed ? &backend->Renderer() : &*gate, backend->Audio(),
                spread ? salon::PrepareScene::kBudgetSeconds : std::numeric_limits<double>::infinity());
    // Reports leave the machine only once a grown-up said so in the parents' page.
    const auto* storedPrefs = game.world().Get<engine::PlayerPrefs>();
    const bool mayReport = storedPrefs && salon::MaySendCrashReports(*storedPrefs);
    if (!mayReport && !runtimeOptions.online.crashReportUrl.empty())
        engine::Log::Info("crash reports: kept on this computer (sending is off in the parents' page)");
    engine::CrashReporter::HandlePending(stateDir, game.world().Get<engine::HttpClient>(),
                                         mayReport ? runtimeOptions.online.crashReportUrl : std::string());
    salon::OpenAddress::Install(game.world(), {.headless = salon::OpenAddress::DesktopIsHeadless(!windowed), .launcher = {}});
    if (const auto* prefs = game.world().Get<engine::PlayerPrefs>(); prefs && !salon::IsSoundOn(*prefs))
        engine::Log::Info("sound: off (the stored sound switch \"IsSound\" is set)");
    if (auto* prefs = game.world().Get<engine::PlayerPrefs>(); prefs && windowed) {
        // The window opened before the preferences could be read; follow the stored choice now.
        const std::string key(salon::kFullscreen);
        if (options->fullscreen) prefs->SetInt(key, 1);
        else if (prefs->GetInt(key) == 1 && backend->SetFullscreen(true))
            engine::Log::Info("window: fullscreen, as chosen last time (F11 switches)");
    }
    if (!game.LoadScene(scene)) return 2;

    constexpr double kFrame = 1.0 / 60.0;
    long long frameLimit = -1;
    if (options->frames) frameLimit = *options->frames;
    else if (options->seconds) frameLimit = static_cast<long long>(*options->seconds / kFrame + 0.5);
    else if (!windowed) frameLimit = script ? static_cast<long long>((script->EndTime() + 1.5) / kFrame) : 60;

    engine::BackendEvents events;
    std::vector<engine::PointerSample> samples;
    std::vector<std::string> shots;
    bool lastFrame = false;
    // Asked at the frame's drawing: the scripted screenshots, and the last frame for --screenshot,
    // also when the game itself ends the run.
    gate->drawScreen = [&] { return !shots.empty() || lastFrame || game.world().quitRequested(); };
    auto last = std::chrono::steady_clock::now();
    int status = 0;
    long long frame = 0;
    salon::FrameStats frameStats;
    auto inLevel = [&] {
        for (const auto& e : salon::content::kScenes)
            if (e.name == game.world().scenes().activeName())
                return e.kind == salon::content::SceneKind::SalonLevel || e.kind == salon::content::SceneKind::FreeMode;
        return false;
    };
    // One frame; false once the run is over.
    auto step = [&]() -> bool {
        if (frameLimit >= 0 && frame >= frameLimit) return false;
        const auto frameStart = std::chrono::steady_clock::now();
        const std::string sceneBefore = options->frameStats ? game.world().scenes().activeName() : std::string();
        backend->PollEvents(events);
        if (events.quit || game.world().quitRequested()) return false;
        double dt = kFrame;
        if (windowed && !script) {
            auto now = std::chrono::steady_clock::now();
            dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        samples.assign(events.samples.begin(), events.samples.end());
        shots.clear();
        if (script) script->Advance(game.world().time().unscaledTime + dt, samples, shots);
        if (events.toggleFullscreen && backend->SetFullscreen(!backend->Fullscreen()))
            if (auto* prefs = game.world().Get<engine::PlayerPrefs>())
                prefs->SetInt(std::string(salon::kFullscreen), backend->Fullscreen() ? 1 : 0);
        for (char key : events.keys) game.world().Get<engine::Input>()->PressKey(key);
        lastFrame = frameLimit >= 0 && frame + 1 >= frameLimit;
        game.Frame(samples, events.back || (script && script->TakeBack()), dt);
        backend->Present();
        const auto frameEnd = std::chrono::steady_clock::now();
        if (options->frameStats) {
            const bool levelAfter = inLevel();
            frameStats.Add(std::chrono::duration<double, std::milli>(frameEnd - frameStart).count(),
                           levelAfter && game.world().scenes().activeName() == sceneBefore, levelAfter);
        }
        if (frame == 0) {
            double ms = std::chrono::duration<double, std::milli>(frameEnd - processStart).count();
            std::string line = "first frame after " + std::to_string(static_cast<int>(ms + 0.5)) + " ms";
#ifdef __EMSCRIPTEN__
            // The page's clock starts at its navigation: the download and the start-up before main.
            line += ", " + std::to_string(static_cast<int>(emscripten_get_now() + 0.5)) + " ms after the page was opened";
#endif
            engine::Log::Info(line);
        }
        for (const auto& file : shots)
            if (!SaveScreen(backend->Renderer(), file)) status = 1;
        if (options->crashAfterFrames && frame + 1 >= *options->crashAfterFrames) {
            engine::Log::Warning("crashing on purpose (--crash-after-frames)");
            std::abort();
        }
        ++frame;
        return true;
    };
    auto finish = [&] {
        if (options->frameStats) engine::Log::Info(frameStats.Summary());
        if (options->screenshot && !SaveScreen(backend->Renderer(), *options->screenshot)) status = 1;
        return status;
    };
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per animation frame. main never returns (its locals
    // stay alive for the loop); the run's end exits the program from inside the last frame.
    auto browserFrame = [&] {
        if (step()) return;
        emscripten_cancel_main_loop();
        const int code = finish();
        engine::Log::Info("run over, exit status " + std::to_string(code));
        std::exit(code);
    };
    emscripten_set_main_loop_arg([](void* frame) { (*static_cast<decltype(browserFrame)*>(frame))(); },
                                 &browserFrame, 0, 1);
#endif
    while (step()) {
    }
    return finish();
}
