#pragma once
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/HandTool.hpp"
#include "game/hair/BoxCheckHairSelect.hpp"
#include "game/handtools/ClampTool.hpp"
#include "game/handtools/DragBinhmoctoc.hpp"
#include "game/handtools/DragKeo.hpp"
#include "game/handtools/Thuocnhuom.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "tests/game/HairFixture.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::handtools {

using salon::testing::game::MakePiece;

// The six pieces side by side on y = 2 (slot s at x = s - 3.5), all curly style 1, length 2,
// colour 2, and every hand tool made by the scenes' prefabs, waiting inactive. Each tool's list
// has the top pair first and last: L1, L2, L3, R2, R3, R1, and its probe as its last child; the
// curler makes curl 2.
class HandToolFixture : public ::testing::Test {
protected:
    // Indexes pieces, so the order has to follow kPieceNames. It counts from 0, whereas the slot
    // handed to MakePiece counts from 1.
    enum Slot { L1, L2, L3, R1, R2, R3 };

    TestWorld tw{1.0 / 50.0};
    std::array<HairComponent*, 6> pieces{};
    engine::GameObject* icon = nullptr;
    engine::GameObject* canvas = nullptr;
    Thuocnhuom* dye = nullptr;
    DungcuLamthangtoc* straightener = nullptr;
    DungcuLamxoan* curler = nullptr;
    DragBinhmoctoc* spray = nullptr;
    DragKeo* scissors = nullptr;
    // One sprite per hair colour, named after its index, so a test can tell from the name which
    // colour a tool shows.
    std::vector<std::shared_ptr<const engine::Sprite>> dyeSprites;

    // Five units below the row of hair, out of reach of the 0.2 probe.
    static constexpr engine::Vector2 kNoHair{0, -3};
    // L1 is 0 and gives x = -2.5; R3 is 5 and gives x = 2.5.
    static engine::Vector2 Over(Slot s) { return {static_cast<float>(s) - 2.5f, 2}; }
    // Path i runs straight down at x = i, from y = -6 to y = -8, so an x position tells which path
    // an effect took.
    static engine::Vector3 Begin(size_t i) { return {static_cast<float>(i), -6, 0}; }
    static engine::Vector3 End(size_t i) { return {static_cast<float>(i), -8, 0}; }

    void SetUp() override {
        tw.Build([&](engine::World& w) {
            for (size_t i = 0; i < 6; ++i) {
                pieces[i] = MakePiece(w, std::string(kPieceNames[i]), static_cast<int>(i) + 1,
                                      std::string(kPieceTags[i]), {-2.5f + static_cast<float>(i), 2});
                pieces[i]->DefaultType = 1;
                pieces[i]->DefaultSize = 2;
            }
            icon = w.CreateGameObject("Icon");
            canvas = w.CreateGameObject("Canvas");
            for (int c = 0; c < 15; ++c) {
                auto s = std::make_shared<engine::Sprite>();
                s->name = "dye" + std::to_string(c);
                dyeSprites.push_back(s);
            }
            content::SceneBuilder b(w);
            dye = content::MakeDyeBottle(b, Config("Thuocnhuom", "dye"), {.windows = dyeSprites})->GetComponent<Thuocnhuom>();
            straightener = content::MakeClampTool(b, Config("Lamthang", "iron"), {})->GetComponent<DungcuLamthangtoc>();
            curler = Curler(b, "Lamxoan", 2, true);
            spray = content::MakeGrowSpray(b, Config("Binhmoctoc", "spray", false), {})->GetComponent<DragBinhmoctoc>();
            scissors = content::MakeScissors(b, {.probeSize = 0.2f, .pieces = pieces},
                                             {.canvas = canvas, .scissorsIcon = icon})
                           ->GetComponent<DragKeo>();
        });
        tw.Step();
    }

    // A styling tool as the scenes make it, at the origin with a small probe at its pivot, its
    // clip silent and, when `paths`, a sweep path per entry of its list.
    content::StylingToolConfig Config(const std::string& name, const std::string& clip, bool paths = true) const {
        content::StylingToolConfig config{
            .name = name,
            .pieces = pieces,
            .probeSize = {0.2f, 0.2f},
            .sound = engine::AudioClip::Silent(clip, 0.3f),
            .icon = icon,
            .canvas = canvas,
        };
        for (size_t i = 0; paths && i < 5; ++i) {
            config.sweepBegin.push_back(Begin(i));
            config.sweepEnd.push_back(End(i));
        }
        return config;
    }

    DungcuLamxoan* Curler(content::SceneBuilder& b, const std::string& name, int curl, bool paths) const {
        return content::MakeClampTool(b, Config(name, "curl", paths), {.curl = curl})->GetComponent<DungcuLamxoan>();
    }

    // With two halves the probe is child 2, with none it is child 0. A child added to the tool
    // later would be returned in its place.
    static engine::GameObject* Probe(HandSweep& tool) {
        engine::Transform* t = tool.transform();
        return t->GetChild(t->childCount() - 1)->gameObject();
    }

    // What a launcher does: menu and icon hidden, the tool under the finger.
    void Launch(HandSweep& tool, engine::Vector2 at) {
        icon->SetActive(false);
        canvas->SetActive(false);
        // The finger is down before the tool wakes. The three steps then give the probe time to
        // find the piece below it.
        tw.Press(at);
        tool.gameObject()->SetActive(true);
        tw.Step(3);
    }

    // Which pieces differ from the fixture's colour 2, style 1, length 2.
    std::vector<bool> Changed() const {
        // One flag per piece in Slot order; a difference in any one of the three values sets it.
        std::vector<bool> out;
        for (auto* p : pieces) out.push_back(p->ColorValue != 2 || p->DefaultType != 1 || p->DefaultSize != 2);
        return out;
    }

    void ResetPieces() {
        for (auto* p : pieces) {
            p->ColorValue = 2;
            p->DefaultType = 1;
            p->DefaultSize = 2;
            // Called after the fields are written, so that it works from the restored values.
            p->SetColor_IsNormal();
        }
    }

    // The reverse of Launch, and all three parts must hold: a tool that is gone while the menu is
    // still hidden does not count.
    bool PutAway(const HandSweep& tool) const {
        return !tool.gameObject()->activeSelf() && icon->activeSelf() && canvas->activeSelf();
    }
};

}  // namespace salon::testing::handtools
