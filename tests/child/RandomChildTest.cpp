#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "content/scenes/SalonScene.hpp"
#include "content/scenes/SceneNames.hpp"
#include "content/scenes/StylingMenu.hpp"
#include "game/flow/DialogQuit.hpp"
#include "game/handtools/HandSweep.hpp"
#include "game/level/CheckCompare.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/level/Target.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/washing/CleanDauxa.hpp"
#include "game/washing/ShowBubble.hpp"
#include "platform/backend/Backend.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/render/Png.hpp"
#include "platform/ui/Button.hpp"
#include "game/ui/HoldPress.hpp"
#include "tests/child/Sandbox.hpp"
#include "tests/support/TestWorld.hpp"

// A child at the screen: seeded random taps, double taps, drags and flicks from and to anywhere,
// the back key, lifts while paused. Every frame the game must stay a child's game: no tool stuck
// in the hand, always a way on and a way back, a bright done button that ends in a result, no
// error in the log, nothing written beside the game's own folders. Then a scripted finish.
namespace salon::testing::child {
namespace {

namespace fs = std::filesystem;

constexpr double kPlaySeconds = 60;
// A tool may follow a finger that is gone only for a moment (the lift is still on its way).
constexpr double kHeldWithoutFinger = 0.5;
// A tool at its work (a bottle pouring) keeps the others locked for a while.
constexpr double kLockedAtMost = 6.0;
// A screen may be without a way on or back for a moment: a panel sliding, a scene coming in.
// The washing waits up to 3 s between one tool and the next.
constexpr double kWithoutAWay = 4.0;
// What may legitimately take every press for a while: the welcome on the list, the level's
// finishing sequence, the loading screen.
constexpr double kBusyAtMost = 12;
// From the done button's press to the result: the 7 s finish, then the photo.
constexpr double kFinishSeconds = 9;

bool Inside(const engine::GameObject* o, const engine::GameObject* root) {
    for (const engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

engine::Vector2 At(const engine::GameObject* o) {
    const engine::Vector3 p = o->transform()->position();
    return {p.x, p.y};
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsLevel(const std::string& scene) { return scene.rfind("NV_", 0) == 0; }

struct ScreenCase {
    const char* name;
    const char* scene;
    bool styling;  // a level from the tray on
};

// The ways a screen offers, found by what a press there would reach now.
struct Ways {
    engine::GameObject* on = nullptr;
    engine::GameObject* back = nullptr;
    bool backKey = false;  // the title's way back is the back key and its quit dialog
    bool busy = false;     // a welcome or a sequence that takes every press for a while
    bool Complete() const { return on && (back || backKey); }
};

class RandomChild : public ::testing::TestWithParam<std::tuple<ScreenCase, std::uint32_t>> {
protected:
    Sandbox sandbox;
    std::optional<TestWorld> tw;
    std::mt19937 rng;
    std::vector<std::string> faults;
    int frame = 0;
    std::string startScene;

    // Invariant clocks: when the condition first went bad, or none.
    std::optional<double> heldSince, noWaySince, busySince;
    std::optional<double> resultDue;  // a bright done button was pressed: the result by then, in game time
    int donePresses = 0;
    // The level the done button belonged to: leaving it (the back arrow is hers to press during
    // the finish) takes the promise of a result with it.
    engine::Ref<engine::GameObject> finishOf;
    int leftDuringFinish = 0;
    int results = 0;  // result screens with stars that came
    bool resultShown = false;
    int handToolFrames = 0;  // frames with a hand tool out of the tray
    int liftsWithAToolInPause = 0;
    std::optional<double> lockedSince;  // every tool locked with none in the hand
    size_t logSeen = 0;
    std::vector<std::string> errorLines;
    engine::Log::Sink recorderSink;
    std::set<std::string> reported;
    std::set<std::string> scenesSeen;

    engine::World& w() { return tw->world(); }
    engine::PointerPicker& picker() { return *w().Get<engine::PointerPicker>(); }
    double Now() { return w().time().unscaledTime; }
    const std::string& Scene() { return w().scenes().activeName(); }

    void SetUp() override {
        // Two kept photos, so the album has pages to turn.
        for (const char* name : {"salon-20261224-080000-1.png", "salon-20261224-081000-1.png"})
            ASSERT_TRUE(engine::SavePngFile(engine::Texture2D(8, 12, engine::Color::White()),
                                            sandbox.Folder("pictures") / name));
        RuntimeOptions options;
        options.dataDir = sandbox.Folder("data");
        options.picturesDir = sandbox.Folder("pictures");
        options.cacheDir = sandbox.Folder("cache");
        tw.emplace(options);
        tw->OnEachFrame([this] { Watch(); });
        // The level of each line as well: the recorder keeps only the text.
        recorderSink = engine::Log::SetSink(nullptr);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            // Quoted diagnostics say "error" at the info level for outcomes a desktop expects (no
            // store to review in); a warning or an error that names one is a fault.
            if (level == engine::Log::Level::Error ||
                (level == engine::Log::Level::Warning && Lower(std::string(line)).find("error") != std::string::npos))
                errorLines.emplace_back(line);
            if (recorderSink) recorderSink(level, line);
        });
        rng.seed(std::get<1>(GetParam()));
        const ScreenCase& c = std::get<0>(GetParam());
        startScene = c.scene;
        ASSERT_TRUE(tw->runtime().LoadScene(c.scene)) << c.scene;
        tw->Step();
        if (c.styling) {
            ASSERT_TRUE(content::SkipToTheTray(w()));
            tw->Step();
        }
    }
    void TearDown() override {
        engine::Log::SetSink(std::move(recorderSink));
        tw.reset();
    }

    void Fault(const std::string& kind, const std::string& what) {
        if (!reported.insert(kind).second) return;  // the first of each kind tells the story
        faults.push_back("seed " + std::to_string(std::get<1>(GetParam())) + ", started on " + startScene +
                         ", frame " + std::to_string(frame) + " (" + std::to_string(Now()) + " s) in " + Scene() +
                         ": " + what);
    }

    // Where a finger could press it: its pivot, and points of its collider's area.
    std::vector<engine::Vector2> Spots(const engine::GameObject* o) {
        std::vector<engine::Vector2> out{At(o)};
        const auto* area = o->GetComponent<engine::Collider2D>();
        if (!area || !area->IsLive()) return out;
        const engine::ColliderShape& shape = area->WorldShape();
        if (shape.empty()) return out;
        const b2AABB box = shape.aabb();
        for (float fy : {0.5f, 0.25f, 0.75f})
            for (float fx : {0.5f, 0.25f, 0.75f}) {
                const engine::Vector2 p{box.lowerBound.x + (box.upperBound.x - box.lowerBound.x) * fx,
                                        box.lowerBound.y + (box.upperBound.y - box.lowerBound.y) * fy};
                if (shape.Contains(p)) out.push_back(p);
            }
        return out;
    }
    // A press there reaches it, at one of its spots at least; the spot, or none.
    std::optional<engine::Vector2> PressableAt(const engine::GameObject* o) {
        if (!o || !o->activeInHierarchy() || o->destroying()) return std::nullopt;
        for (const engine::Vector2 p : Spots(o))
            if (Inside(picker().OwnerAt(p), o)) return p;
        return std::nullopt;
    }
    bool Pressable(const engine::GameObject* o) { return PressableAt(o).has_value(); }
    // The first of these names that is pressable now.
    engine::GameObject* FirstPressable(std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (engine::GameObject* o = w().Find(n); Pressable(o)) return o;
        return nullptr;
    }
    engine::GameObject* FirstPressableChild(engine::GameObject* root, const char* name) {
        engine::Transform* t = root ? root->transform()->Find(name) : nullptr;
        return t && Pressable(t->gameObject()) ? t->gameObject() : nullptr;
    }

    // ---- the invariants, after every frame

    std::string HeldTool() {
        for (DrapItem* d : w().FindObjectsOfType<DrapItem>())
            if (d->isActiveAndEnabled() && d->IsMoving_()) return d->gameObject()->name;
        for (HandSweep* h : w().FindObjectsOfType<HandSweep>())
            if (h->isActiveAndEnabled() && h->following()) return h->gameObject()->name;
        return {};
    }

    bool ToolAtWork() {
        for (HandSweep* h : w().FindObjectsOfType<HandSweep>())
            if (h->isActiveAndEnabled() && h->sweeping()) return true;
        return false;
    }
    void LetToolsFinish() {
        for (int i = 0; i < 300 && ToolAtWork(); ++i) tw->Step();
    }

    engine::GameObject* Result() {
        for (CheckCompare* c : w().FindObjectsOfType<CheckCompare>()) {
            engine::SpriteRenderer* stars = c->renderStar.Get();
            if (stars && stars->sprite &&
                std::find(c->imgStar.begin(), c->imgStar.end(), stars->sprite) != c->imgStar.end())
                return c->gameObject();
        }
        return nullptr;
    }
    // Free mode's result: the "done?" card, the cheer, or the photo.
    bool FreeResult() {
        return w().Find("PopupChecklist") || w().Find("PopupFinish") || w().Find("GrCapture");
    }

    Ways WaysHere() {
        Ways ways;
        const std::string& scene = Scene();
        if (engine::GameObject* modal = picker().topModal()) {
            // Only its own keys answer.
            auto key = [&](std::initializer_list<const char*> names) -> engine::GameObject* {
                for (const char* n : names)
                    if (engine::GameObject* o = FirstPressableChild(modal, n)) return o;
                return nullptr;
            };
            if (modal->name == "DialogQuit") {
                ways.on = key({"BtContinue"});
                ways.back = key({"BtQuit", "BtContinue"});
            } else if (modal->name == "GrownUpPanel") {
                ways.on = key({"Answer0", "Answer1", "Answer2"});
                ways.back = key({"GrownUpClose"});
            } else if (modal->name == "MorePanel") {
                ways.on = ways.back = key({"MoreCard/MoreClose", "MoreShield"});
            } else {
                for (const auto& o : w().objects())
                    if (!ways.on && o.get() != modal && Inside(o.get(), modal) &&
                        o->GetComponent<engine::Button>() && Pressable(o.get()))
                        ways.on = ways.back = o.get();
            }
            return ways;
        }
        if (scene == content::kLoadingScene || scene == content::kHomeLoadingScene) {
            ways.busy = true;
        } else if (scene == content::kHomeScene) {
            ways.on = FirstPressable({"BtPlay", "BtAlbum", "BtParents"});
            for (const auto& o : w().objects()) ways.backKey = ways.backKey || o->GetComponent<DialogQuit>();
        } else if (scene == content::kSelectLevelScene) {
            if (w().Find("BlackBG")) {
                ways.busy = true;
            } else if (w().Find("Levels")) {
                ways.back = FirstPressable({"CloseLevels"});
                for (const auto& o : w().objects())
                    if (!ways.on && o->name.rfind("Level_", 0) == 0 && Pressable(o.get())) ways.on = o.get();
            } else {
                ways.on = FirstPressable({"Story", "FreePlay"});
                ways.back = FirstPressable({"Home"});
            }
        } else if (scene == content::kAlbumScene) {
            ways.back = FirstPressable({"BtHome"});
            // An empty album is a leaf: home is its only way.
            ways.on = w().Find("Empty") ? ways.back : FirstPressable({"BtNext", "BtPrevious", "BtDelete"});
        } else if (scene == content::kParentsCornerScene) {
            ways.on = FirstPressable({"BtTerms"});
            ways.back = FirstPressable({"BtBack"});
        } else if (IsLevel(scene) || scene == content::kFreeModeScene) {
            const auto* control = w().FindObjectOfType<ControlLamtoc>();
            if (engine::GameObject* photo = w().Find("GrCapture")) {
                ways.on = FirstPressableChild(photo, "Panel/BtPlayAgain");
                if (!ways.on) ways.on = FirstPressableChild(photo, "Panel/BtClose");
                ways.back = FirstPressableChild(photo, "Panel/BtBack");
                if (!ways.back) ways.back = FirstPressableChild(photo, "Panel/BtClose");
            } else if (engine::GameObject* card = w().Find("PopupChecklist")) {
                // Free mode's "done?" takes every press; its done is the way through.
                ways.on = ways.back = FirstPressableChild(card, "BtDone");
            } else if (engine::GameObject* cheer = w().Find("PopupFinish")) {
                ways.on = ways.back = Pressable(cheer) ? cheer : nullptr;
            } else if (engine::GameObject* wanted = w().Find("Target"); wanted && Target::IsShow) {
                // The target card zoomed up over everything: a press on it sends it back.
                ways.on = ways.back = Pressable(wanted) ? wanted : nullptr;
            } else if ((control && control->finishing() && !w().Find("Canvas")) || ToolAtWork()) {
                // The finish, or a hand tool at its work on the hair: it keeps the pointer meanwhile.
                ways.busy = true;
            } else {
                ways.back = FirstPressable({"BtBack"});
                ways.on = FirstPressable({"BtDone"});
                // The washing's tools and its rubbing, the dryer and the comb, the tray's icons.
                for (const auto& o : w().objects()) {
                    if (ways.on) break;
                    const bool tool = o->GetComponent<DrapItem>() ||
                                      (o->GetComponent<ShowBubble>() && o->GetComponent<ShowBubble>()->enabled()) ||
                                      (o->GetComponent<CleanDauxa>() && o->GetComponent<CleanDauxa>()->enabled());
                    if (tool && Pressable(o.get())) ways.on = o.get();
                }
                for (const char* icon : {content::kIconScissors, content::kIconDye, content::kIconStraightener,
                                         content::kIconSpray, content::kIconCrown})
                    if (!ways.on) ways.on = FirstPressable({icon});
            }
        } else {
            ways.busy = true;  // a screen the child cannot reach from these; it must move on
        }
        return ways;
    }

    // What could have been pressed, and what a press there reaches, for the fault's story.
    std::string Candidates() {
        std::string out;
        for (const auto& o : w().objects())
            if (o->activeInHierarchy() && !o->destroying() &&
                (o->GetComponent<engine::Collider2D>() || o->GetComponent<engine::Button>() ||
                 o->GetComponent<DrapItem>())) {
                const engine::GameObject* owner = picker().OwnerAt(At(o.get()));
                const auto* area = o->GetComponent<engine::Collider2D>();
                out += "; " + o->name + (area && !area->IsLive() ? " (off)" : "") + " -> " +
                       (owner ? owner->name : std::string("nothing"));
            }
        return out;
    }

    // Whether `bad` has held for longer than `limit` seconds; its clock restarts whenever it stops.
    static bool Lasted(std::optional<double>& since, bool bad, double now, double limit) {
        if (!bad) {
            since.reset();
            return false;
        }
        if (!since) since = now;
        return now - *since > limit;
    }
    static std::string For(const std::optional<double>& since, double now) {
        return " for " + std::to_string(now - since.value_or(now)) + " s";
    }

    void Watch() {
        ++frame;
        scenesSeen.insert(Scene());
        for (; logSeen < errorLines.size(); ++logSeen) Fault("log", "an error line: " + errorLines[logSeen]);
        // The child is kept from the quit key, so that every seed plays its whole time.
        if (w().quitRequested()) Fault("quit", "the game quit though the quit key was never pressed");
        WatchTools();
        WatchDone();
        WatchWays();
    }

    // No tool in the hand without a finger; the tools' one lock not left shut.
    void WatchTools() {
        const double now = Now();
        const bool still = picker().pressing() || w().time().paused();
        for (HandSweep* h : w().FindObjectsOfType<HandSweep>())
            if (h->isActiveAndEnabled()) {
                ++handToolFrames;
                break;
            }
        const std::string inHand = HeldTool();
        if (Lasted(heldSince, !still && !inHand.empty(), now, kHeldWithoutFinger))
            Fault("held", inHand + " follows with no finger down" + For(heldSince, now));
        if (Lasted(lockedSince, !still && inHand.empty() && !DrapItem::IsEnableDrag, now, kLockedAtMost))
            Fault("lock", "no tool can be picked up, with none in the hand," + For(lockedSince, now));
    }

    // A bright done button pressed brings a result; one is never bright when it can no more.
    void WatchDone() {
        const bool result = Result() != nullptr;
        if (result && !resultShown) ++results;
        resultShown = result;
        if (resultDue && (result || (Scene() == content::kFreeModeScene && FreeResult()))) resultDue.reset();
        const auto* control = w().FindObjectOfType<ControlLamtoc>();
        // One finish a level: a done button bright again while the stage still counts as finishing
        // takes the press and does nothing.
        if (control && control->finishing() && DoneIsBright())
            Fault("done again",
                  "the done button is bright while the stage is still finishing: pressing it does nothing");
        if (resultDue && !finishOf) {
            resultDue.reset();
            ++leftDuringFinish;
        }
        // Game time: a pause holds the finish, and the promise with it.
        if (resultDue && w().time().time > *resultDue) {
            Fault("done", "the bright done button was pressed and no result came in " + std::to_string(kFinishSeconds) +
                              " s; finishing: " + (control && control->finishing() ? "yes" : "no") +
                              ", photo screen: " + (w().Find("GrCapture") ? "shown" : "none") +
                              ", done button: " + (w().Find("BtDone") ? "shown" : "gone") + Candidates());
            resultDue.reset();
        }
    }

    // A way on and a way back, unless the screen is busy for a bounded while.
    void WatchWays() {
        const double now = Now();
        // A tool in the hand may hide the way back; the lift brings it again.
        const bool finger = picker().pressing();
        const Ways ways = finger ? Ways{} : WaysHere();
        if (Lasted(busySince, !finger && ways.busy, now, kBusyAtMost))
            Fault("busy", "every press taken" + For(busySince, now));
        if (Lasted(noWaySince, !finger && !ways.busy && !ways.Complete(), now, kWithoutAWay))
            Fault("ways", std::string("no way ") + (!ways.on ? "on" : "back") + For(noWaySince, now) + Candidates());
    }

    // ---- the child

    float Unit() { return static_cast<float>(rng() >> 8) / static_cast<float>(1u << 24); }
    int Between(int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<std::uint32_t>(hi - lo + 1)); }
    engine::Vector2 ToWorld(engine::Vector2 screen) {
        const auto* convert = w().Get<engine::ScreenToWorld>();
        return convert ? convert->ToWorld(screen) : screen;
    }
    engine::Vector2 Anywhere() {
        return ToWorld({Unit() * engine::kLogicalScreenWidth, Unit() * engine::kLogicalScreenHeight});
    }
    // Half the time on something that can be pressed, as a child's eye goes to what shows.
    engine::Vector2 Somewhere() {
        if (rng() % 2 == 0) {
            std::vector<engine::GameObject*> targets;
            for (const auto& o : w().objects())
                if (o->activeInHierarchy() && !o->destroying() &&
                    (o->GetComponent<engine::Collider2D>() || o->GetComponent<engine::Button>()))
                    targets.push_back(o.get());
            if (!targets.empty()) {
                const std::vector<engine::Vector2> spots = Spots(targets[rng() % targets.size()]);
                const engine::Vector2 at = spots[rng() % spots.size()];
                return {at.x + (Unit() - 0.5f) * 0.2f, at.y + (Unit() - 0.5f) * 0.2f};
            }
        }
        return Anywhere();
    }
    // Leaving the game ends the run; the child is kept from the quit key so every seed plays on.
    bool Quits(engine::Vector2 at) {
        engine::GameObject* quit = w().Find("BtQuit");
        return quit && Inside(picker().OwnerAt(at), quit);
    }
    engine::Vector2 PressPoint() {
        engine::Vector2 at = Somewhere();
        while (Quits(at)) at = Anywhere();
        return at;
    }

    // Where a press reaches a tool on the table, or an object whose name starts so.
    std::vector<engine::Vector2> ToolSpots() {
        std::vector<engine::Vector2> out;
        for (DrapItem* d : w().FindObjectsOfType<DrapItem>())
            if (const auto at = PressableAt(d->gameObject())) out.push_back(*at);
        return out;
    }
    std::vector<engine::Vector2> Spots(std::string_view prefix) {
        std::vector<engine::Vector2> out;
        for (const auto& o : w().objects())
            if (o->name.rfind(prefix, 0) == 0)
                if (const auto at = PressableAt(o.get())) out.push_back(*at);
        return out;
    }

    bool InTheHand() {
        const engine::GameObject* owner = picker().pressOwner();
        return owner && (owner->GetComponent<DrapItem>() || owner->GetComponent<HandSweep>());
    }

    engine::GameObject* LevelAnchor() {
        if (auto* control = w().FindObjectOfType<ControlLamtoc>()) return control->gameObject();
        return w().Find("Capture_FreeMode");
    }

    bool DoneIsBright() {
        engine::GameObject* done = w().Find("BtDone");
        const auto* button = done ? done->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable && !w().time().paused() && Pressable(done);
    }

    void Tap(engine::Vector2 at, int hold) {
        const bool onDone = DoneIsBright() && Inside(picker().OwnerAt(at), w().Find("BtDone"));
        tw->Press(at);
        tw->Step(hold);
        tw->Release();
        if (onDone && !resultDue) {
            resultDue = w().time().time + kFinishSeconds;
            finishOf = LevelAnchor();
            ++donePresses;
        }
    }

    void Act() {
        const int pick = Between(0, 99);
        if (pick < 30) {
            Tap(PressPoint(), Between(0, 6));
        } else if (pick < 38) {  // a double tap
            const engine::Vector2 at = PressPoint();
            Tap(at, Between(0, 2));
            tw->Step(Between(1, 6));
            Tap(at, Between(0, 2));
        } else if (pick < 60) {  // a drag, often long, sometimes resting before the lift
            tw->Press(PressPoint());
            tw->DragTo(Somewhere(), Between(5, 40));
            tw->Step(Between(0, 20));
            tw->Release();
        } else if (pick < 66) {  // a flick across the screen
            tw->Press(PressPoint());
            tw->DragTo(Anywhere(), Between(2, 4));
            tw->Release();
        } else if (pick < 74) {  // a short swipe, mostly upwards, as a tool is pulled out of the tray
            const std::vector<engine::Vector2> icons = Spots("Icon");
            tw->Press(!icons.empty() && rng() % 2 == 0 ? icons[rng() % icons.size()] : PressPoint());
            const float up = rng() % 4 == 0 ? -1.0f : 1.0f;
            tw->DragBy({(Unit() - 0.5f) * 10, up * (4 + Unit() * 20)}, Between(3, 8));
            if (rng() % 2 == 0) tw->DragTo(Somewhere(), Between(5, 30));
            tw->Step(Between(0, 10));
            tw->Release();
        } else if (pick < 79) {
            tw->Back();
        } else if (pick < 86) {  // the back key with a finger down, the lift while paused
            // Often with a tool: one on the table, or one pulled out of the tray.
            const std::vector<engine::Vector2> tools = ToolSpots(), icons = Spots("Icon");
            if (!tools.empty() && rng() % 2 == 0) {
                tw->Press(tools[rng() % tools.size()]);
            } else if (!icons.empty() && rng() % 2 == 0) {
                tw->Press(icons[rng() % icons.size()]);
                tw->DragBy({0, 8}, 4);
            } else {
                tw->Press(PressPoint());
            }
            tw->DragTo(Somewhere(), Between(3, 15));
            if (InTheHand()) ++liftsWithAToolInPause;
            tw->Back();
            tw->DragTo(Anywhere(), Between(1, 8));
            tw->Release();
            tw->Step(Between(0, 10));
            if (rng() % 2 == 0) tw->Back();
        } else {
            tw->Step(Between(1, 60));
        }
    }

    // ---- the finish

    // Back to a running game: the dialog's "go on", or the back key, until nothing is paused.
    std::string ModalStory() {
        const engine::GameObject* top = picker().topModal();
        const engine::GameObject* go = w().Find("BtContinue");
        const engine::GameObject* owner = go ? picker().OwnerAt(At(go)) : nullptr;
        return std::string("paused: ") + (w().time().paused() ? "yes" : "no") + ", top modal: " +
               (top ? top->name : "none") + ", go on key: " + (go ? "shown" : "none") +
               ", a press on it reaches: " + (owner ? owner->name : "nothing");
    }
    void GoOn() {
        for (int i = 0; i < 6 && (w().time().paused() || picker().topModal()); ++i) {
            engine::GameObject* top = picker().topModal();
            // The pause dialog's "go on", the grown-up check's and the more-games panel's close.
            engine::GameObject* key = nullptr;
            for (const char* name : {"BtContinue", "GrownUpClose", "MoreCard/MoreClose"})
                if (engine::Transform* t = top ? top->transform()->Find(name) : nullptr; !key && t)
                    key = t->gameObject();
            if (const auto at = key ? PressableAt(key) : std::nullopt) {
                tw->Press(*at);
                tw->Release();
            } else {
                tw->Back();
            }
            tw->StepSeconds(0.3);
        }
    }

    void FinishLevel(const std::string& level) {
        GoOn();
        LetToolsFinish();
        ASSERT_FALSE(w().time().paused()) << "the game cannot be made to go on; " << ModalStory();
        if (Scene() != level) {
            // The child went elsewhere: the finish opens the level afresh and ends that.
            ASSERT_TRUE(tw->runtime().LoadScene(level));
            tw->Step();
        }
        if (Result()) return;  // she got there herself
        if (engine::GameObject* card = w().Find("Target"); card && Target::IsShow) {
            tw->StepSeconds(Target::kTurnSeconds + 0.1);
            if (const auto at = PressableAt(card)) Tap(*at, 1);
            tw->StepSeconds(Target::kTurnSeconds + 0.1);
        }
        for (int i = 0; i * 0.1 < kFinishSeconds + 1; ++i) {
            const auto* control = w().FindObjectOfType<ControlLamtoc>();
            if (Result() || (control && control->finishing())) break;
            if (!w().Find("BtDone") && !w().Find("GrCapture") && control && control->GrLamtoc.Get() &&
                !control->GrLamtoc->activeSelf()) {
                ASSERT_TRUE(content::SkipToTheTray(w()));
            }
            if (DoneIsBright()) Tap(*PressableAt(w().Find("BtDone")), 1);
            tw->StepSeconds(0.1);
        }
        const auto* control = w().FindObjectOfType<ControlLamtoc>();
        engine::GameObject* done = w().Find("BtDone");
        const engine::GameObject* reached = done ? picker().OwnerAt(At(done)) : nullptr;
        ASSERT_TRUE(Result() || (control && control->finishing()))
            << "the done button never took the press; it is " << (done ? "shown" : "hidden")
            << ", a press on it reaches " << (reached ? reached->name : std::string("nothing")) << Candidates();
        const double until = Now() + kFinishSeconds;
        while (!Result() && Now() < until) tw->Step();
        EXPECT_NE(Result(), nullptr) << "no result with stars after the done button; results seen before in this run: "
                                     << results;
    }

    void FinishFree() {
        GoOn();
        LetToolsFinish();
        ASSERT_FALSE(w().time().paused()) << "the game cannot be made to go on; " << ModalStory();
        if (Scene() != content::kFreeModeScene) {
            ASSERT_TRUE(tw->runtime().LoadScene(std::string(content::kFreeModeScene)));
            tw->Step();
        }
        // Done, "done?" answered, the cheer tapped: the photo shows.
        const double until = Now() + kFinishSeconds;
        while (!w().Find("GrCapture") && Now() < until) {
            if (engine::GameObject* card = w().Find("PopupChecklist")) {
                engine::Transform* done = card->transform()->Find("BtDone");
                if (done) Tap(At(done->gameObject()), 1);
            } else if (engine::GameObject* cheer = w().Find("PopupFinish")) {
                Tap(At(cheer), 1);
            } else if (DoneIsBright()) {
                Tap(At(w().Find("BtDone")), 1);
            }
            tw->StepSeconds(0.3);
        }
        EXPECT_NE(w().Find("GrCapture"), nullptr) << "free mode's done never reached the photo";
    }

    // Elsewhere the finish takes the way back the screen shows and expects it to lead away.
    void FinishElsewhere() {
        GoOn();
        LetToolsFinish();
        ASSERT_FALSE(w().time().paused()) << "the game cannot be made to go on; " << ModalStory();
        // A way may be missing for a moment (a panel sliding in), as the checks above allow.
        Ways ways = WaysHere();
        for (int i = 0; i * tw->frameSeconds() < kWithoutAWay && !ways.busy && !ways.Complete(); ++i) {
            tw->Step();
            ways = WaysHere();
        }
        const std::string from = Scene();
        if (ways.busy) return;  // the busy clock is the check there
        if (!ways.back && ways.backKey) {
            tw->Back();
            tw->Step(2);
            EXPECT_TRUE(w().time().paused() && w().Find("BtContinue")) << "the back key brings the quit dialog on "
                                                                      << from;
            return;
        }
        ASSERT_NE(ways.back, nullptr) << "no way back on " << from << Candidates();
        const engine::Ref<engine::GameObject> back(ways.back);
        const std::string name = ways.back->name;
        tw->Press(*PressableAt(ways.back));
        const engine::GameObject* owner = picker().pressOwner();
        const std::string took = owner ? owner->name : "nothing";
        // Leaving a level is a deliberate hold, not a tap: a grown finger keeps it down.
        if (ways.back->GetComponent<HoldPress>()) tw->StepSeconds(1.3);
        else tw->Step();
        tw->Release();
        tw->StepSeconds(2.5);
        // Away: another screen, or the key gone, or another way back (a card sent back, a panel shut).
        EXPECT_TRUE(Scene() != from || !back || !back->activeInHierarchy() || WaysHere().back != back.Get())
            << name << " on " << from << " led nowhere; the press went to " << took;
    }
};

TEST_P(RandomChild, PlaysAScreenAndTheGameStaysAChildsGame) {
    const auto started = std::chrono::steady_clock::now();
    const ScreenCase& c = std::get<0>(GetParam());
    int actions = 0;
    while (Now() < kPlaySeconds) {
        Act();
        ++actions;
    }
    if (IsLevel(c.scene)) FinishLevel(c.scene);
    else if (std::string(c.scene) == content::kFreeModeScene) FinishFree();
    else FinishElsewhere();
    tw->Step();

    for (const std::string& stray : sandbox.Strays()) faults.push_back("written outside the game's folders: " + stray);
    std::string seen;
    for (const std::string& s : scenesSeen) seen += " " + s;
    RecordProperty("frames", frame);
    RecordProperty("actions", actions);
    RecordProperty("scenes", seen);
    // What the child reached, so a run that never got to the tools or the done button shows.
    std::printf("[child] %s seed %u: %d frames, %d actions, %.2f s; %d bright done presses (%d left before the "
                "result), %d results, %d frames with a hand tool out, %d lifts in the pause with a tool; scenes:%s\n",
                c.name, std::get<1>(GetParam()), frame, actions,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), donePresses,
                leftDuringFinish, results, handToolFrames, liftsWithAToolInPause, seen.c_str());
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

const ScreenCase kScreens[] = {
    {"Title", "Home", false},
    {"LevelList", "SelectLevel", false},
    {"Washing", "NV_Datrang1", false},
    {"Styling", "NV_Datrang1", true},
    {"FreePlay", "ModeFree", false},
    {"Album", "Album", false},
    {"ParentsCorner", "ParentsCorner", false},
};

// Four seeds a screen in the test command; SALON_CHILD_SEEDS=n plays n of them, to hunt at length.
std::uint32_t Seeds() {
    const char* asked = std::getenv("SALON_CHILD_SEEDS");
    const long n = asked ? std::strtol(asked, nullptr, 10) : 0;
    return n > 0 && n < 100000 ? static_cast<std::uint32_t>(n) : 4u;
}

INSTANTIATE_TEST_SUITE_P(Screens, RandomChild,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Range(1u, Seeds() + 1)),
                         [](const ::testing::TestParamInfo<RandomChild::ParamType>& p) {
                             return std::string(std::get<0>(p.param).name) + "_seed" +
                                    std::to_string(std::get<1>(p.param));
                         });

}  // namespace
}  // namespace salon::testing::child
