/*
 * Gives the hand tool tests a world with six pieces of hair and five tools, built by hand instead
 * of from the scenes' tool prefabs. SetUp makes the pieces, icon and canvas first, because
 * MakeTool stores pointers to them in the tools and their probes. A test starts a tool with
 * Launch, moves or lifts the finger through tw, then asks Changed which pieces were altered and
 * PutAway whether the menu is back. ResetPieces restores the hair between rounds within one test.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/hair/BoxCheckHairSelect.hpp"
#include "game/hair/DragKeo.hpp"
#include "game/handtools/ClampTool.hpp"
#include "game/handtools/DragBinhmoctoc.hpp"
#include "game/handtools/Thuocnhuom.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "tests/game/HairFixture.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::handtools {

using salon::testing::game::MakePiece;

// The six pieces side by side on y = 2 (slot s at x = s - 3.5), all curly style 1, length 2,
// colour 2, and every hand tool waiting inactive with its probe as its last child. Each tool's
// list has the top pair first and last: L1, L2, L3, R2, R3, R1.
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
                // MakePiece gives a straight piece of length 4. These values replace that before
                // the first step.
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
            dye = MakeTool<Thuocnhuom>(w, "Thuocnhuom", 0);
            dye->audioeff = engine::AudioClip::Silent("dye", 0.3f);
            dye->renderMaunhuom = dye->gameObject()->AddComponent<engine::SpriteRenderer>();
            dye->spriteMaunhuom = dyeSprites;
            Paths(*dye);
            straightener = MakeTool<DungcuLamthangtoc>(w, "Lamthang", 2);
            straightener->audioeff = engine::AudioClip::Silent("iron", 0.3f);
            Paths(*straightener);
            curler = MakeTool<DungcuLamxoan>(w, "Lamxoan", 2);
            curler->audioeff = engine::AudioClip::Silent("curl", 0.3f);
            Paths(*curler);
            spray = MakeTool<DragBinhmoctoc>(w, "Binhmoctoc", 0);
            spray->audioBinhxit = engine::AudioClip::Silent("spray", 0.3f);
            spray->gameObject()->AddComponent<engine::Animator>();
            scissors = MakeTool<DragKeo>(w, "Keo", 0);
            // The scissors keep their list and icon in fields with names of their own, so they are
            // filled here by hand.
            scissors->HairComponents = HairList();
            scissors->KeoIcon = icon;
            scissors->Canvas = canvas;
        });
        tw.Step();
    }

    // Not in Slot order: entry 3 here is R2, while pieces[3] is R1. Do not use a Slot to index
    // this list.
    std::vector<engine::Ref<HairComponent>> HairList() const {
        return {pieces[L1], pieces[L2], pieces[L3], pieces[R2], pieces[R3], pieces[R1]};
    }

    // Builds a tool from its halves, its probe and the component T. Pieces, icon and canvas have
    // to exist already, since their pointers are stored here.
    template <class T>
    T* MakeTool(engine::World& w, const std::string& name, int halves) {
        engine::GameObject* go = w.CreateGameObject(name);
        go->AddComponent<engine::AudioSource>();
        for (int h = 0; h < halves; ++h) {
            auto* half = w.CreateGameObject(name + "_half" + std::to_string(h), go->transform());
            auto* r = half->AddComponent<engine::SpriteRenderer>();
            r->sortingLayerName = "Item";
            // The first half gets order 1 and the second 0, so the first is drawn on top.
            r->sortingOrder = 1 - h;
        }
        // Created after the halves so that it is the last child, which is how Probe finds it.
        engine::GameObject* probe = w.CreateGameObject(name + "_probe", go->transform());
        auto* area = probe->AddComponent<engine::BoxCollider2D>();
        area->isTrigger = true;
        area->size = {0.2f, 0.2f};
        auto* select = probe->AddComponent<BoxCheckHairSelect>();
        select->HairL1 = pieces[L1];
        select->HairL2 = pieces[L2];
        select->HairL3 = pieces[L3];
        select->HairR1 = pieces[R1];
        select->HairR2 = pieces[R2];
        select->HairR3 = pieces[R3];
        T* tool = go->AddComponent<T>();
        // if constexpr drops this block for a T that is not a SweepTool, so such a type need not
        // have these members.
        if constexpr (std::is_base_of_v<SweepTool, T>) {
            tool->Icon = icon;
            tool->Canvas = canvas;
            tool->BoxCheck = probe;
            tool->Hair = HairList();
        }
        // Switched off before SetUp takes its first step, so a tool stays idle until Launch.
        go->SetActive(false);
        return tool;
    }

    // Fills both lists in step: entry i of the one belongs to entry i of the other. They are
    // appended to, so a second call on the same tool would leave ten paths.
    template <class T>
    static void Paths(T& tool) {
        for (size_t i = 0; i < 5; ++i) {
            tool.PosRunEffBegin.push_back(Begin(i));
            tool.PosRunEffEnd.push_back(End(i));
        }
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
