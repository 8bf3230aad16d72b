/*
 * Checks the components that pass a choice on to dress-up slots or faces. A dress button sets or
 * advances a list of slots and may then message a receiver; a crown button sends its index to one
 * slot; a head helper shows one face of several. The tests set the fields, call the method a tap
 * would lead to, and read the slot's index, the remembered choice, the listener's list or the log.
 * The last test joins the two sides: a slot drives the head helper by message name.
 */
#include "game/dressup/ChangeModelWithIndex.hpp"
#include "game/dressup/HeadHelper.hpp"
#include "game/dressup/Vuongmien.hpp"
#include "tests/dressup/SlotFixture.hpp"

namespace salon::testing::dressup {
namespace {

class DressButtonsTest : public SlotFixture {
protected:
    ItemManager* top = nullptr;
    ItemManager* skirt = nullptr;
    ChangeModelWithIndex* button = nullptr;

    // The base SetUp comes first, since it builds the scene that the slots join. The button's
    // fields are filled in before FlushAwake, so it wakes fully wired.
    void SetUp() override {
        SlotFixture::SetUp();
        top = Slot("Top", 4);
        skirt = Slot("Skirt", 4);
        button = w.CreateGameObject("DressButton")->AddComponent<ChangeModelWithIndex>();
        button->Model = {top, skirt};
        engine::GameObject* receiver = w.CreateGameObject("Receiver");
        auto* ear = receiver->AddComponent<Listener>();
        ear->label = "receiver";
        ear->heard = &heard;
        button->OJReceiveMess = receiver;
        // Sent by name to the receiver, where Listener answers with its label and "done", giving
        // "receiverdone".
        button->mess = "Done";
        w.FlushAwake();
    }
};

TEST_F(DressButtonsTest, ADressButtonSetsOrAdvancesEverySlotThenTellsItsReceiver) {
    const struct {
        bool autoChange, tell;
        // Setting puts index 2 on both slots. Advancing steps each slot from its own index: top
        // goes from 1 to 2, skirt from 3, the last of 4 pictures, round to 0.
        int topAfter, skirtAfter;
    } cases[] = {{false, true, 2, 2}, {true, true, 2, 0}, {false, false, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.autoChange ? "advance" : "set") + (c.tell ? ", tell" : ""));
        heard.clear();
        // The cases share the same slots and button, so their state is put back before each one.
        top->index = 1;
        skirt->index = 3;
        button->IsAutoChange = c.autoChange;
        button->index = 2;
        button->IsSendMessWhenDone = c.tell;
        button->ChangeModel();
        EXPECT_EQ(top->index, c.topAfter);
        EXPECT_EQ(skirt->index, c.skirtAfter);
        EXPECT_EQ(heard, c.tell ? std::vector<std::string>{"receiverdone"} : std::vector<std::string>{});
    }
}

TEST_F(DressButtonsTest, AGoneSlotIsSkippedAndTheOthersStillChange) {
    button->index = 2;
    w.Destroy(top->gameObject());
    // The step lets the destruction finish, so the button meets an entry whose slot no longer
    // exists.
    tw.Step();
    button->ChangeModel();
    EXPECT_EQ(skirt->index, 2);
    EXPECT_TRUE(tw.log().Contains("dress button 'DressButton': slot 0 is gone"));
}

TEST_F(DressButtonsTest, ACrownButtonPutsItsCrownOnTheSlot) {
    auto* crown = w.CreateGameObject("Crown2")->AddComponent<Vuongmien>();
    crown->item = top;
    crown->index = 2;
    crown->ChangeVuongmien();
    EXPECT_EQ(top->index, 2);
    // The choice is stored too, which shows that the button goes through the slot's own change and
    // does not merely write its index.
    EXPECT_EQ(Remembered("Top"), 2);

    auto* loose = w.CreateGameObject("Loose")->AddComponent<Vuongmien>();
    // With no slot assigned the call writes a log line and returns.
    loose->ChangeVuongmien();
    EXPECT_TRUE(tw.log().Contains("crown button 'Loose': no crown slot"));
}

TEST_F(DressButtonsTest, WhilePausedNoButtonChangesAnything) {
    auto* crown = w.CreateGameObject("Crown3")->AddComponent<Vuongmien>();
    crown->item = top;
    crown->index = 3;
    button->index = 2;
    button->IsSendMessWhenDone = false;
    w.SetTimeScale(0);
    crown->ChangeVuongmien();
    button->ChangeModel();
    // The second call tries the advancing path, so the pause is checked for both ways of changing.
    button->IsAutoChange = true;
    button->ChangeModel();
    EXPECT_EQ(top->index, 0);
    EXPECT_EQ(skirt->index, 0);
    // -99 is what Remembered gives when nothing is stored: the pause also kept the choice from
    // being saved.
    EXPECT_EQ(Remembered("Top"), -99);
}

class HeadHelperTest : public SlotFixture {
protected:
    HeadHelper* helper = nullptr;
    std::vector<engine::GameObject*> faces;

    void SetUp() override {
        SlotFixture::SetUp();
        helper = w.CreateGameObject("Faces")->AddComponent<HeadHelper>();
        for (int i = 0; i < 3; ++i) {
            faces.push_back(w.CreateGameObject("Face" + std::to_string(i), helper->transform()));
            // The list order is the index order: ChangeItem(1) shows Face1 and hides the other
            // two.
            helper->faceList.emplace_back(faces.back());
        }
        w.FlushAwake();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (engine::GameObject* f : faces) out.push_back(f->activeSelf());
        return out;
    }
};

TEST_F(HeadHelperTest, ShowsOnlyTheChosenVariant) {
    helper->ChangeItem(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(tw.log().Contains("ChangeItem1"));
    // One past the end and one below the start; both leave the face that was showing.
    for (int bad : {3, -1}) {
        helper->ChangeItem(bad);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false})) << bad;
    }
    w.SetTimeScale(0);
    helper->ChangeItem(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false})) << "paused";
    EXPECT_TRUE(tw.log().Contains("ChangeItem2")) << "the line is written even while paused";
}

// A slot reaches its receiver by message name with the index: the way a head follows a skin slot.
TEST_F(HeadHelperTest, ASlotDrivesItByMessageName) {
    // The receiver and the message name are set before the slot wakes, and the slot has as many
    // pictures as there are faces.
    ItemManager* skin = Slot("Skin", Pictures(3), [&](ItemManager& s) {
        s.ChildObject = helper->gameObject();
        s.message = "ChangeItem";
    });
    skin->ChangeItem(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // The message carries 2, then the slot wraps from 2 to 0 of 3 pictures, so slot and face
    // differ until the next change.
    skin->AutoChange();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true})) << "AutoChange passes the index before its step";
    EXPECT_EQ(skin->index, 0);
    // And a slot answers the same name itself.
    skin->gameObject()->SendMessage("ChangeItem", 1);
    // The message reaches the slot's ChangeItem, which in turn messages the helper, so the face
    // follows as well.
    EXPECT_EQ(skin->index, 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace salon::testing::dressup
