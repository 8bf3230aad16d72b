#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/levels/LevelFile.hpp"
#include "content/SceneRegistry.hpp"
#include "content/scenes/LevelSelectScene.hpp"
#include "content/scenes/SceneNames.hpp"
#include "content/scenes/HairPalette.hpp"
#include "game/flow/btclose.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/select/CheckActive.hpp"
#include "game/select/LevelPages.hpp"
#include "game/select/showgrcoymode.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/SaveUltil.hpp"
#include "game/sound/SoundNames.hpp"
#include "tests/support/GameStatics.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/WalkTree.hpp"

namespace salon::testing {
namespace {

// The doors' customers as the game reads them from the level files at start.
content::LevelDoorLooks DoorLooks() {
    content::LevelDoorLooks looks{};
    for (size_t i = 0; i < kLevelScenes.size(); ++i) looks[i] = content::LoadLevelLook(SALON_ASSET_DIR, std::string(kLevelScenes[i]));
    return looks;
}

void BuildList(engine::World& w) { content::BuildLevelSelectScene(w, DoorLooks()); }

// The real screen with the generated art; the levels it opens are empty stand-ins.
class LevelSelectSceneTest : public ::testing::Test {
protected:
    TestWorld tw{0.05};

    void SetUp() override {
        for (std::string_view level : kLevelScenes)
            tw.world().scenes().Register(std::string(level), [](engine::World&) {});
    }
    engine::PlayerPrefs& prefs() { return *tw.world().Get<engine::PlayerPrefs>(); }
    void Open() {
        tw.Build(BuildList);
        tw.Step(2);
    }
    // The doors' group, found through its opener: Find does not see it while it is closed.
    engine::GameObject* Part(const std::string& path) {
        engine::GameObject* opener = tw.world().Find("GrCoyMode");
        engine::GameObject* group = opener ? opener->GetComponent<showgrcoymode>()->gr.Get() : nullptr;
        if (!group || path.empty()) return group;
        engine::Transform* t = group->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    engine::GameObject* Door(std::string_view level) { return Part("List/Level_" + std::string(level)); }
    engine::Vector2 At(engine::GameObject* o) {
        const engine::Vector3 p = o->transform()->position();
        return {p.x, p.y};
    }
    void Tap(engine::GameObject* o) {
        tw.Press(At(o));
        tw.Release();
    }
    std::string Picture(engine::GameObject* o) {
        auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
        return r && r->sprite ? r->sprite->name : "";
    }
};

TEST_F(LevelSelectSceneTest, FromTheTitleTheWelcomePlaysAndTheStoryOpensTheDoors) {
    prefs().SetInt("NV_Datrang2", 1);
    prefs().SetInt(StarKey("NV_Datrang1"), 3);
    prefs().SetInt(StarKey("NV_Davang1"), 2);  // a closed level still shows its stars
    Open();
    ASSERT_TRUE(Part(""));
    EXPECT_FALSE(Part("")->activeSelf()) << "from the title the doors wait for the story tile";
    EXPECT_TRUE(tw.world().Find("BlackBG"));
    tw.StepSeconds(5);
    EXPECT_FALSE(tw.world().Find("BlackBG")) << "the welcome ends and its backdrop goes";

    Tap(tw.world().Find("Story"));
    tw.StepSeconds(0.5);
    ASSERT_TRUE(Part("")->activeSelf());
    for (std::string_view level : kLevelScenes) {
        auto* check = Door(level)->GetComponent<CheckActive>();
        const bool open = level == "NV_Datrang1" || level == "NV_Datrang2";
        EXPECT_EQ(check->open_(), open) << level;
    }
    EXPECT_EQ(Picture(Door("NV_Datrang1")->transform()->GetChild(0)->gameObject()), "ui/level_stars_3");
    EXPECT_EQ(Picture(Door("NV_Davang1")->transform()->GetChild(0)->gameObject()), "ui/level_stars_2");
    EXPECT_EQ(Picture(Door("NV_Daden3")->transform()->GetChild(0)->gameObject()), "ui/level_stars_0");
    EXPECT_EQ(Picture(Door("NV_Datrang2")), "ui/level_frame");
    EXPECT_EQ(Picture(Door("NV_Davang2")), "ui/level_locked");
    EXPECT_TRUE(Part("List/Level_NV_Datrang1/Help")->activeSelf()) << "first open visit shows the hand";
}

// The welcome is for the first visit of a run: back on the list later, the child goes straight on.
TEST_F(LevelSelectSceneTest, TheWelcomePlaysOncePerRun) {
    auto voices = [&] {
        const auto& played = tw.playedClips();
        return std::count_if(played.begin(), played.end(), [](const std::string& clip) {
            return clip.find(sounds::kVoiceOoh) != std::string::npos || clip.find(sounds::kVoiceGiggle) != std::string::npos;
        });
    };
    Open();
    EXPECT_TRUE(tw.world().Find("BlackBG"));
    tw.StepSeconds(5);
    const auto welcomed = voices();
    EXPECT_GT(welcomed, 0) << "the first visit is welcomed";

    tw.world().scenes().Load("NV_Datrang1");  // through the title or a level's back arrow, not the result
    tw.Step(2);
    Open();
    EXPECT_FALSE(tw.world().Find("BlackBG"));
    EXPECT_FALSE(tw.world().Find("IntroText"));
    Tap(tw.world().Find("Story"));  // nothing dark in front of it
    tw.StepSeconds(0.5);
    EXPECT_TRUE(Part("")->activeSelf());
    tw.StepSeconds(3);
    EXPECT_EQ(voices(), welcomed) << "and not voiced again";

    ResetGameStatics();  // a new run
    Open();
    EXPECT_TRUE(tw.world().Find("BlackBG")) << "welcomes again";
}

// The page counts from 0 and indexes LevelPages::pages.
struct BackCase {
    const char* last;
    int page;
};

class BackFromALevelTest : public LevelSelectSceneTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackFromALevelTest, OpensItsPageAtOnceWithoutTheWelcome) {
    const BackCase c = GetParam();
    SaveUltil::ShowWhenBackMenusValue = true;
    SaveUltil::ShowWhenBackMenusValue_MoveTo = true;
    SaveUltil::LastSelectedScene = c.last;
    Open();
    EXPECT_FALSE(tw.world().Find("BlackBG"));
    ASSERT_TRUE(Part("")->activeSelf());
    tw.StepSeconds(1);
    auto* pages = Part("List")->GetComponent<LevelPages>();
    EXPECT_EQ(pages->page_(), c.page);
    EXPECT_NEAR(Part("List")->transform()->localPosition().x, pages->pages[static_cast<size_t>(c.page)].x, 1e-3f);
    EXPECT_EQ(Part("PagePrev")->activeSelf(), c.page > 0) << "the arrows follow the page it opened on";
    EXPECT_EQ(Part("PageNext")->activeSelf(), c.page < 2);
    EXPECT_FALSE(SaveUltil::ShowWhenBackMenusValue_MoveTo);
}

// The page does not follow the name's prefix: NV_Datrang2 is on page 0, while the arrows test
// finds NV_Datrang6 on page 2. ModeFree carries no level number and gets page 0.
INSTANTIATE_TEST_SUITE_P(Levels, BackFromALevelTest,
                         ::testing::Values(BackCase{"NV_Davang4", 1}, BackCase{"NV_Daden6", 2},
                                           BackCase{"NV_Datrang2", 0}, BackCase{"ModeFree", 0}));

TEST_F(LevelSelectSceneTest, TapOpensAnOpenLevelAndASlideOrAClosedDoorDoesNot) {
    prefs().SetInt("NV_Datrang2", 1);
    SaveUltil::ShowWhenBackMenusValue = true;
    Open();
    const std::string here = tw.world().scenes().activeName();

    // Slide more than a tap's slop, whichever way: the list is being dragged, not the door pressed.
    // The diagonal slide stays within the slop along each axis alone.
    const struct {
        const char* way;
        engine::Vector2 slide;
    } slides[] = {{"down", {0, -0.9f}}, {"up", {0, 0.9f}}, {"diagonally", {0.33f, 0.33f}}, {"across", {0.9f, 0}}};
    for (const auto& s : slides) {
        SCOPED_TRACE(s.way);
        engine::GameObject* door = Door("NV_Datrang2");
        tw.Press(At(door));
        tw.DragTo(At(door) + s.slide);
        tw.Release();
        tw.StepSeconds(0.5);
        EXPECT_EQ(tw.world().scenes().activeName(), here) << "no level loaded";
    }
    Tap(Door("NV_Davang1"));
    tw.StepSeconds(0.5);
    EXPECT_EQ(tw.world().scenes().activeName(), here) << "a closed door opens nothing";

    Tap(Door("NV_Datrang2"));
    tw.StepSeconds(2.0);  // through the loading screen
    EXPECT_EQ(tw.world().scenes().activeName(), "NV_Datrang2");
    EXPECT_FALSE(tw.log().Contains("has no audio source")) << "the door clicks";
}

// The list's close button is the game's one close button: it shuts its own group, and the
// choice under it can open the list again.
TEST_F(LevelSelectSceneTest, TheCloseButtonShutsTheListBackToTheChoice) {
    SaveUltil::ShowWhenBackMenusValue = true;
    Open();
    engine::GameObject* close = Part("CloseLevels");
    ASSERT_NE(close, nullptr);
    const btclose* closer = close->GetComponent<btclose>();
    ASSERT_NE(closer, nullptr);
    EXPECT_EQ(closer->Gr.Get(), Part(""));
    Tap(close);
    tw.StepSeconds(0.5);
    EXPECT_FALSE(Part("")->activeSelf());
    Tap(tw.world().Find("Story"));
    tw.StepSeconds(0.5);
    EXPECT_TRUE(Part("")->activeSelf());
}

// The open page, read off what the child sees: the bright dot, and which arrows are there.
struct PageShown {
    int brightDot = -1;
    bool prev = false, next = false;
    bool operator==(const PageShown&) const = default;
};

TEST_F(LevelSelectSceneTest, ArrowsTurnThePagesShowOnlyWhereTheyLeadAndTheDotsFollow) {
    SaveUltil::ShowWhenBackMenusValue = true;
    Open();
    auto* pages = Part("List")->GetComponent<LevelPages>();
    auto shown = [&] {
        PageShown s;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* dot = Part("PageDot" + std::to_string(i));
            if (!dot) continue;
            const engine::Color c = dot->GetComponent<engine::SpriteRenderer>()->color;
            if (c.r == pages->dotOpen.r && c.g == pages->dotOpen.g && c.b == pages->dotOpen.b) {
                EXPECT_EQ(s.brightDot, -1) << "one bright dot";
                s.brightDot = i;
            }
        }
        s.prev = Part("PagePrev")->activeSelf();
        s.next = Part("PageNext")->activeSelf();
        return s;
    };
    EXPECT_EQ(shown(), (PageShown{0, false, true})) << "the first page has no way back";
    const struct {
        const char* arrow;
        int page;
        PageShown seen;
    } taps[] = {{"PageNext", 1, {1, true, true}},
                {"PageNext", 2, {2, true, false}},
                {"PageNext", 2, {2, true, false}},  // where the hidden arrow was: the panel
                {"PagePrev", 1, {1, true, true}}};
    for (const auto& t : taps) {
        SCOPED_TRACE(std::string(t.arrow) + " to page " + std::to_string(t.page));
        Tap(Part(t.arrow));
        tw.StepSeconds(1);
        EXPECT_EQ(pages->page_(), t.page);
        EXPECT_NEAR(Part("List")->transform()->localPosition().x, pages->pages[static_cast<size_t>(t.page)].x, 1e-3f);
        EXPECT_EQ(shown(), t.seen);
    }
    Tap(Part("PageNext"));
    tw.StepSeconds(1);
    // The last page's doors sit in view, where a tap reaches them.
    EXPECT_NEAR(At(Door("NV_Datrang6")).x, 1.55f, 0.01f);
}

TEST_F(LevelSelectSceneTest, TwoQuickTapsOnAnArrowTurnTwoPages) {
    SaveUltil::ShowWhenBackMenusValue = true;
    Open();
    auto* pages = Part("List")->GetComponent<LevelPages>();
    for (const auto& [arrow, page] : {std::pair{"PageNext", 2}, std::pair{"PagePrev", 0}}) {
        SCOPED_TRACE(arrow);
        Tap(Part(arrow));
        tw.Step();  // the second tap comes while the page is still sliding
        Tap(Part(arrow));
        tw.StepSeconds(1);
        EXPECT_EQ(pages->page_(), page);
        EXPECT_NEAR(Part("List")->transform()->localPosition().x, pages->pages[static_cast<size_t>(page)].x, 1e-3f);
    }
}

// A level file's lines by their first word, read here apart from the game's own reader.
std::map<std::string, std::vector<std::string>> LevelLines(std::string_view level) {
    std::ifstream in(std::string(SALON_SOURCE_DIR) + "/content/levels/" + std::string(level) + ".level");
    EXPECT_TRUE(in) << level;
    std::map<std::string, std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string key, word;
        if (!(words >> key)) continue;
        if (key == "target") continue;  // the wanted look, not hers as she comes in
        while (words >> word) lines[key].push_back(word);
    }
    return lines;
}

// Where a picture lands in the world, as the renderer draws it: x0, y0, x1, y1.
std::array<float, 4> WorldBounds(const engine::SpriteRenderer& r) {
    std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
    if (!r.sprite) return b;
    const engine::Affine2D m = r.transform()->LocalToWorld() * r.sprite->PixelToLocal();
    const auto w = static_cast<float>(r.sprite->rect.w), h = static_cast<float>(r.sprite->rect.h);
    for (engine::Vector2 corner : {engine::Vector2{0, 0}, {w, 0}, {0, h}, {w, h}}) {
        const engine::Vector2 p = m.Apply(corner);
        b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    }
    return b;
}

// Each door shows her as her level's file has her come in, so no two doors look alike.
TEST_F(LevelSelectSceneTest, EachDoorShowsItsOwnCustomerAsSheComesIn) {
    SaveUltil::ShowWhenBackMenusValue = true;
    // Through the game's own registration: the doors get the looks it read from the files at start.
    content::RegisterScenes(tw.world());
    for (std::string_view level : kLevelScenes) tw.world().scenes().Register(std::string(level), [](engine::World&) {});
    ASSERT_TRUE(tw.world().scenes().LoadNow(content::kSelectLevelScene));
    tw.Step(2);
    const auto colours = content::HairColours();
    std::set<std::string> looks;
    for (std::string_view level : kLevelScenes) {
        SCOPED_TRACE(level);
        auto lines = LevelLines(level);
        ASSERT_EQ(lines["skin"].size(), 1u);
        const std::string skin = lines["skin"][0];
        auto part = [&](const std::string& path) {
            engine::Transform* t = Door(level)->transform()->Find("Portrait/" + path);
            return t ? t->gameObject() : nullptr;
        };
        EXPECT_EQ(Picture(part("Bust")), "ui/target_bust_" + skin);
        const std::string face = lines.count("face") ? lines["face"][0] : "1";
        EXPECT_EQ(Picture(part("Head")), face == "1" ? "customer/head_" + skin : "customer/head_" + face);
        const std::string iris = lines.count("iris") ? lines["iris"][0] : "brown";
        EXPECT_EQ(Picture(part("Face/PupilL")), iris == "brown" ? "customer/pupil" : "customer/pupil_" + iris);
        std::string look = skin + face + iris;
        for (size_t i = 0; i < kPieceNames.size(); ++i) {
            const std::string name(kPieceNames[i]);
            const std::vector<std::string>& v = lines[name];
            ASSERT_EQ(v.size(), 3u) << name;
            engine::GameObject* piece = part(name);
            ASSERT_TRUE(piece) << name;
            const std::string picture = HairSpritePath(std::stoi(v[0]), static_cast<int>(i) + 1, std::stoi(v[1]));
            EXPECT_EQ(Picture(piece), picture) << name;
            EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->color, colours[static_cast<size_t>(std::stoi(v[2]))])
                << name;
            look += "|" + picture + "/" + v[2];
        }
        looks.insert(look);
        // Her hair stays inside the door's window (188 px of its 240), and the bust's cut edge
        // under the frame round it (216 px), clear of the stars below.
        const engine::Vector3 c = Door(level)->transform()->position();
        WalkTree(Door(level)->transform()->Find("Portrait"), [&](engine::GameObject* o) {
            const auto* r = o->GetComponent<engine::SpriteRenderer>();
            if (!r || !r->sprite) return;
            const float reach = o->name == "Bust" ? 1.08f : 0.94f;
            const auto b = WorldBounds(*r);
            EXPECT_TRUE(b[0] >= c.x - reach && b[2] <= c.x + reach && b[1] >= c.y - reach && b[3] <= c.y + reach)
                << o->name << " pokes out of the door: " << b[0] - c.x << ".." << b[2] - c.x << ", " << b[1] - c.y
                << ".." << b[3] - c.y;
        });
    }
    EXPECT_EQ(looks.size(), kLevelScenes.size()) << "a child tells the doors apart by who is on them";
    EXPECT_FALSE(tw.log().Contains("resource not found")) << "every picture a door asks for exists";
    EXPECT_FALSE(tw.log().Contains("door ")) << "no door has anything to complain about";
}

// Closed, the door's own picture (the one CheckActive swaps) is a pane and a lock in front of her
// and greyed; open, it is the frame, untinted, and she is not dimmed.
TEST_F(LevelSelectSceneTest, AClosedDoorDimsHerBehindTheLockAndAnOpenOneShowsHerBright) {
    prefs().SetInt("NV_Datrang2", 1);
    SaveUltil::ShowWhenBackMenusValue = true;
    Open();
    for (const auto& [level, open] : {std::pair{"NV_Datrang1", true}, std::pair{"NV_Datrang2", true},
                                      std::pair{"NV_Davang1", false}, std::pair{"NV_Daden6", false}}) {
        SCOPED_TRACE(level);
        engine::GameObject* door = Door(level);
        const auto* front = door->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(Picture(door), open ? "ui/level_frame" : "ui/level_locked");
        const engine::Color tint = front->color;
        EXPECT_EQ(tint.r < 0.9f && tint.g < 0.9f && tint.b < 0.9f, !open) << "closed greys the pane and lock";
        const auto* back = door->transform()->Find("Door")->gameObject()->GetComponent<engine::SpriteRenderer>();
        int pictures = 0;
        WalkTree(door->transform()->Find("Portrait"), [&](engine::GameObject* o) {
            const auto* r = o->GetComponent<engine::SpriteRenderer>();
            if (!r) return;
            ++pictures;
            EXPECT_EQ(r->sortingLayerName, front->sortingLayerName) << o->name;
            EXPECT_LT(r->sortingOrder, front->sortingOrder) << o->name << " in front of the lock or frame";
            EXPECT_GT(r->sortingOrder, back->sortingOrder) << o->name << " behind the door";
        });
        EXPECT_GE(pictures, 12) << "head, face and hair";
    }
}

// What the child sees: the same customer, her door open in one visit and closed in another.
class DoorPictureTest : public ::testing::Test {
protected:
    engine::SoftwareRenderer renderer;
    TestWorld rendered{1.0 / 60.0, &renderer};

    // Mean brightness (0..1) of the upper half of a door's window, where her face and hair are
    // and the lock is not.
    double UpperWindowBrightness(bool open) {
        engine::World& w = rendered.world();
        for (std::string_view level : kLevelScenes) w.scenes().Register(std::string(level), [](engine::World&) {});
        w.Get<engine::PlayerPrefs>()->SetInt("NV_Datrang2", open ? 1 : 0);
        SaveUltil::ShowWhenBackMenusValue = true;
        rendered.Build(BuildList);
        rendered.Step(2);
        engine::GameObject* opener = w.Find("GrCoyMode");
        engine::Transform* door = opener->GetComponent<showgrcoymode>()->gr.Get()->transform()->Find("List/Level_NV_Datrang2");
        EXPECT_TRUE(door);
        if (!door) return 0;
        engine::Texture2D shot;
        auto* system = w.Get<engine::RenderSystem>();
        EXPECT_TRUE(system && system->RenderToTexture(w, engine::Camera::Main(w), 720, 1200, shot));
        const engine::Vector3 c = door->position();
        const int x0 = static_cast<int>(360 + (c.x - 0.7f) * 100), x1 = static_cast<int>(360 + (c.x + 0.7f) * 100);
        const int y0 = static_cast<int>(600 - (c.y + 0.85f) * 100), y1 = static_cast<int>(600 - (c.y - 0.1f) * 100);
        double sum = 0;
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const uint8_t* p = shot.RowFromTop(y) + x * 4;
                sum += (p[0] + p[1] + p[2]) / (3 * 255.0);
            }
        return n ? sum / static_cast<double>(n) : 0;
    }
};

TEST_F(DoorPictureTest, ClosedSheIsDarkerThanOpen) {
    const double open = UpperWindowBrightness(true), closed = UpperWindowBrightness(false);
    EXPECT_GT(open, 0.55) << "open, her window is bright";
    EXPECT_LT(closed, open * 0.65) << "closed, the pane dims her";
    EXPECT_GT(closed, 0.15) << "but she still shows through";
}

}  // namespace
}  // namespace salon::testing
