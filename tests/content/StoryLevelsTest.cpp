// The eighteen story levels as data: every file reads with its pictures, the unlock chain runs
// through all of them, and every target can be reached with the tools the tray holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/levels/LevelFile.hpp"
#include "content/scenes/SalonScene.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/handtools/ClampTool.hpp"
#include "game/handtools/DragBinhmoctoc.hpp"
#include "game/handtools/DragKeo.hpp"
#include "game/handtools/Thuocnhuom.hpp"
#include "game/pickers/ColorSelect.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::content {
namespace {
using namespace salon::content;

std::map<std::string, LevelData> ReadStoryLevels() {
    const HasPicture built = [](const std::string& path) {
        return std::filesystem::is_regular_file(SALON_ASSET_DIR "/" + path + ".png");
    };
    std::map<std::string, LevelData> levels;
    for (std::string_view name : kLevelScenes) {
        const std::string file = SALON_SOURCE_DIR "/content/levels/" + std::string(name) + ".level";
        std::ifstream in(file);
        EXPECT_TRUE(in) << file << " is missing";
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> errors;
        auto data = ParseLevelData(text.str(), file, errors, built);
        EXPECT_TRUE(data) << (errors.empty() ? "" : errors.front());
        if (data) levels.emplace(name, *data);
    }
    return levels;
}

// Every behaviour of a kind in the scene, waiting tools and closed panels too.
template <class T>
std::vector<T*> AllOf(const engine::World& w) {
    std::vector<T*> out;
    for (const auto& o : w.objects())
        if (!o->destroying())
            for (T* c : o->GetComponents<T>()) out.push_back(c);
    return out;
}

// What the tray of a built level can do to a piece, found on the tools themselves and carried
// out by a real piece's own operations.
struct TrayTools {
    bool cut = false, grow = false, dye = false;
    std::set<int> styles;   // the styles its irons write
    std::set<int> colours;  // the colour indices its dye gives
    int crowns = 0;         // crowns 1..crowns on the crown panel
    std::map<int, std::string> ironForStyle;

    // The lengths a piece at `from` can be brought to, one cut or one spray at a time.
    std::set<int> Lengths(HairComponent& piece, int from) const {
        std::set<int> seen{from};
        std::vector<int> open{from};
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            for (bool shorter : {true, false}) {
                if (shorter ? !cut : !grow) continue;
                piece.DefaultSize = at;
                if (shorter) {
                    piece.SetColor_IsSelect();
                    piece.Cattoc();
                } else {
                    piece.Moctoc();
                }
                if (seen.insert(piece.DefaultSize).second) open.push_back(piece.DefaultSize);
            }
        }
        return seen;
    }
};

class StoryLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { levels_ = new std::map<std::string, LevelData>(ReadStoryLevels()); }
    static void TearDownTestSuite() {
        delete levels_;
        levels_ = nullptr;
    }
    static const std::map<std::string, LevelData>& Levels() { return *levels_; }

    TestWorld tw;
    HairComponent* piece = nullptr;

    TrayTools ReadTray() {
        SalonSceneConfig config;
        config.look = Levels().at(std::string(kFirstLevel)).start;
        tw.Build([config](engine::World& w) { BuildSalonScene(w, config); });
        SkipToTheTray(tw.world());
        tw.Step();
        engine::World& w = tw.world();
        piece = w.Find(std::string(kPieceNames[0]))->GetComponent<HairComponent>();
        TrayTools t;
        t.cut = !AllOf<DragKeo>(w).empty();
        t.grow = !AllOf<DragBinhmoctoc>(w).empty();
        t.dye = !AllOf<Thuocnhuom>(w).empty();
        if (!AllOf<DungcuLamthangtoc>(w).empty()) {
            piece->Lamthangtoc();
            t.styles.insert(piece->DefaultType);
            t.ironForStyle[piece->DefaultType] = "straightener";
        }
        for (DungcuLamxoan* curler : AllOf<DungcuLamxoan>(w)) {
            const bool flags[] = {curler->IsDungcu1, curler->IsDungcu2, curler->IsDungcu3, curler->IsDungcu4};
            // Plain functions, not member pointers: GCC 12 under the sanitizers with -Og takes a
            // call through an array of member pointers for a read of an unset value.
            void (*const curls[])(HairComponent&) = {
                [](HairComponent& h) { h.Lamxoan1(); }, [](HairComponent& h) { h.Lamxoan2(); },
                [](HairComponent& h) { h.Lamxoan3(); }, [](HairComponent& h) { h.Lamxoan4(); }};
            for (size_t n = 0; n < 4; ++n)
                if (flags[n]) {
                    curls[n](*piece);
                    t.styles.insert(piece->DefaultType);
                    t.ironForStyle[piece->DefaultType] = "curler " + std::to_string(n + 1);
                    break;
                }
        }
        if (t.dye)
            for (ColorSelect* swatch : AllOf<ColorSelect>(w)) {
                piece->SetColor(swatch->value);
                t.colours.insert(piece->ColorValue);
            }
        std::set<std::string> names;
        for (const auto& o : w.objects()) names.insert(o->name);
        while (names.count("Crown" + std::to_string(t.crowns + 1))) ++t.crowns;
        return t;
    }

private:
    static std::map<std::string, LevelData>* levels_;
};
std::map<std::string, LevelData>* StoryLevels::levels_ = nullptr;

TEST_F(StoryLevels, EveryLevelReadsWithItsPictures) { EXPECT_EQ(Levels().size(), kLevelScenes.size()); }

// Each result unlocks the next level of the story, and the last one unlocks none.
TEST_F(StoryLevels, NextLinksAllEighteenInPlayOrder) {
    std::vector<std::string> chain;
    std::string at(kFirstLevel);
    while (!at.empty() && chain.size() <= kLevelScenes.size()) {
        chain.push_back(at);
        const auto it = Levels().find(at);
        ASSERT_NE(it, Levels().end()) << at;
        ASSERT_TRUE(it->second.next) << at << " has no next line";
        at = *it->second.next;
    }
    EXPECT_EQ(chain, std::vector<std::string>(kLevelScenes.begin(), kLevelScenes.end()));
}

TEST_F(StoryLevels, EveryTargetCanBeReachedWithTheTrayTools) {
    const TrayTools tray = ReadTray();
    ASSERT_NE(piece, nullptr);
    // The tray as it is meant: cut, spray, dye in every colour, straight and four curls, three crowns.
    EXPECT_TRUE(tray.cut && tray.grow && tray.dye);
    EXPECT_EQ(tray.styles, (std::set<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(tray.colours.size(), 15u);
    EXPECT_EQ(tray.crowns, 3);
    for (const auto& [name, level] : Levels()) {
        const CustomerLook& from = level.start;
        const TargetLook& to = level.target;
        for (size_t i = 0; i < 6; ++i) {
            const std::string where = name + " " + std::string(kPieceNames[i]);
            EXPECT_TRUE(tray.Lengths(*piece, from.length[i]).count(to.length[i]))
                << where << ": length " << from.length[i] << " cannot become " << to.length[i];
            EXPECT_TRUE(to.style[i] == from.style[i] || tray.styles.count(to.style[i]))
                << where << ": no tool makes style " << to.style[i];
            EXPECT_TRUE(to.colour[i] == from.colour[i] || tray.colours.count(to.colour[i]))
                << where << ": no dye gives colour " << to.colour[i];
        }
        // Every tool works on L1 and R1 together: they start alike and must end alike.
        EXPECT_TRUE(from.style[0] == from.style[3] && from.length[0] == from.length[3] && from.colour[0] == from.colour[3])
            << name << ": the top pair starts different";
        EXPECT_TRUE(to.style[0] == to.style[3] && to.length[0] == to.length[3] && to.colour[0] == to.colour[3])
            << name << ": the top pair is asked to end different";
        EXPECT_TRUE(to.crown == TargetLook::kNoCrown || (to.crown >= 1 && to.crown <= tray.crowns))
            << name << ": crown " << to.crown << " is not on the panel";
    }
}

// The tools a target needs; a level asks more of the child the later it comes.
TEST_F(StoryLevels, TargetsAskForMoreToolsUpToEveryOne) {
    const TrayTools tray = ReadTray();
    auto needs = [&](const LevelData& level) {
        std::set<std::string> tools;
        for (size_t i = 0; i < 6; ++i) {
            if (level.target.length[i] < level.start.length[i]) tools.insert("scissors");
            if (level.target.length[i] > level.start.length[i]) tools.insert("spray");
            if (level.target.colour[i] != level.start.colour[i]) tools.insert("dye");
            if (level.target.style[i] != level.start.style[i]) {
                const auto iron = tray.ironForStyle.find(level.target.style[i]);
                tools.insert(iron == tray.ironForStyle.end() ? "no tool" : iron->second);
            }
        }
        if (level.target.crown != TargetLook::kNoCrown) tools.insert("crown");
        return tools;
    };
    size_t before = 0;
    for (size_t n = 1; n < kLevelScenes.size(); ++n) {
        const std::string name(kLevelScenes[n]);
        const size_t count = needs(Levels().at(name)).size();
        EXPECT_GE(count, before) << name << " asks for fewer tools than the level before it";
        before = count;
    }
    EXPECT_LE(needs(Levels().at(std::string(kLevelScenes[1]))).size(), 2u) << "the second level is a gentle start";
    const auto last = needs(Levels().at(std::string(kLevelScenes.back())));
    EXPECT_EQ(last.size(), 9u) << "the last level asks for every tool: scissors, spray, dye, five irons, crown";

    // Nobody walks in already looking like her target: as she comes in she has at most two stars.
    for (const auto& [name, level] : Levels()) {
        double score = 0;
        for (size_t i = 0; i < 6; ++i) {
            const int same = (level.start.style[i] == level.target.style[i]) + (level.start.length[i] == level.target.length[i]) +
                             (level.start.colour[i] == level.target.colour[i]);
            score += same == 3 ? 1.0 : 0.333 * same;
        }
        EXPECT_LT(score, 6.0) << name;
    }
}

}  // namespace
}  // namespace salon::testing::content
