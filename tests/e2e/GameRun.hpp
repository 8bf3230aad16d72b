#pragma once
// What the long runs through the game share: fresh folders for the preferences and the photos,
// the scenes in the order they came, and the level list's doors read as a child sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "game/select/CheckActive.hpp"
#include "game/select/LevelPages.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/e2e/ScriptedRun.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::e2e {

class GameRun : public ::testing::Test {
protected:
    Recorder log{Recorder::CapturingLog{}};
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("salon-run-" + std::to_string(::getpid()));
    ScriptedRun run;
    std::vector<std::string> visited;

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        run.dataDir = root / "data";
        run.picturesDir = root / "pictures";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    engine::PlayerPrefs& prefs() { return *run.world().Get<engine::PlayerPrefs>(); }
    const std::string& scene() { return run.world().scenes().activeName(); }

    // Plays to the script's end, noting every scene as it is reached and handing each screenshot on;
    // with SALON_E2E_SHOTS naming a folder, the screenshots are also written there to be looked at.
    template <class OnShot>
    void Play(OnShot onShot) {
        const char* keep = std::getenv("SALON_E2E_SHOTS");
        while (run.world().time().unscaledTime < run.EndTime() + 0.5) {
            for (const std::string& name : run.Frame()) {
                onShot(name);
                if (keep) {
                    EXPECT_TRUE(engine::SavePngFile(run.shots[name], std::filesystem::path(keep) / name)) << name;
                }
            }
            if (visited.empty() || visited.back() != scene()) visited.push_back(scene());
        }
    }

    std::vector<std::filesystem::path> Photos() {
        std::vector<std::filesystem::path> out;
        if (std::filesystem::exists(run.picturesDir))
            for (const auto& e : std::filesystem::recursive_directory_iterator(run.picturesDir))
                if (e.is_regular_file() && e.path().extension() == ".png") out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }

    void ExpectNoErrorLogged() {
        for (const auto& line : log.Of(Recorder::Kind::Log)) EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }

    // A door on the level list, as it shows.
    struct Door {
        bool found = false, open = false;
        int stars = -1;  // the star picture shown, 0..3; -1 when it is none of them
    };
    Door ReadDoor(std::string_view level) {
        Door d;
        engine::GameObject* o = run.world().Find("Level_" + std::string(level));
        if (!o) return d;
        const auto* check = o->GetComponent<CheckActive>();
        const auto* area = o->GetComponent<engine::BoxCollider2D>();
        const auto* picture = o->GetComponent<engine::SpriteRenderer>();
        if (!check || !area || !picture || o->transform()->childCount() == 0) return d;
        d.found = true;
        // Open: it can be pressed and wears its open picture.
        d.open = area->enabled() && check->imgActive && picture->sprite == check->imgActive;
        const auto* stars = o->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
        for (int i = 0; i < 4 && stars; ++i)
            if (stars->sprite && stars->sprite == check->imgStars[static_cast<size_t>(i)]) d.stars = i;
        return d;
    }

    // The page of the list in view (-1 without a list), only once the list has come to rest on it.
    int ListPage() {
        engine::GameObject* list = run.world().Find("List");
        const auto* pages = list ? list->GetComponent<LevelPages>() : nullptr;
        if (!pages || pages->page_() < 0 || static_cast<size_t>(pages->page_()) >= pages->pages.size()) return -1;
        const engine::Vector3 at = list->transform()->localPosition();
        const engine::Vector3 want = pages->pages[static_cast<size_t>(pages->page_())];
        return std::abs(at.x - want.x) < 0.01f && std::abs(at.y - want.y) < 0.01f ? pages->page_() : -1;
    }
};

}  // namespace salon::testing::e2e
