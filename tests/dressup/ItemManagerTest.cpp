/*
 * Drives slots through ItemManager's three entry points, ChangeItem, AutoChange and
 * ChangeSpriteDefault, and through waking with a remembered choice. Each call is judged by the
 * traces it leaves: the slot's index, the picture on its renderer, the number stored under its
 * object name, and what its listener heard. Slots joined by ChildOJ pass a call on, so several
 * tests compare the order in which the listeners spoke. Slot() wakes the object before it returns,
 * so whatever waking should see has to be set in the configure lambda.
 */
#include "tests/dressup/SlotFixture.hpp"

namespace salon::testing::dressup {
namespace {

using ItemManagerTest = SlotFixture;

TEST_F(ItemManagerTest, AChangeShowsRemembersAndCheersOnce) {
    auto imgs = Pictures(4);
    ItemManager* slot = Slot("Ao", imgs, [&](ItemManager& s) { Cheering(s); });
    Hear(*slot, "ear");
    // The change may draw a random number for the smile; seeding keeps the run repeatable, though
    // no smile is checked here.
    w.random().seed(7);

    slot->ChangeItem(2);

    EXPECT_EQ(slot->index, 2);
    EXPECT_EQ(Shown(*slot), imgs[2].get());
    EXPECT_EQ(slot->GetSprite(), imgs[2]);
    EXPECT_EQ(Remembered("Ao"), 2) << "remembered under the object's name";
    EXPECT_TRUE(tw.log().Contains("ChangeItem 2"));
    // Comparing the whole list also fails on a second message, which a search for "ear2" would
    // miss.
    EXPECT_EQ(heard, std::vector<std::string>{"ear2"});
    EXPECT_EQ(Bursts(), 1);
    EXPECT_EQ(Chimes(), 1);
}

TEST_F(ItemManagerTest, TheCustomerSmilesAtAboutHalfTheChanges) {
    ItemManager* slot = Slot("Ao", Pictures(3), [&](ItemManager& s) { s.charcontrol = customer; });
    w.random().seed(11);
    int smiles = 0;
    for (int n = 0; n < 200; ++n) {
        // Back to standing before each change; otherwise a smile left from an earlier round would
        // be counted again.
        mood->SetInteger(engine::Animator::kState, CharControl::kStand);
        slot->ChangeItem(n % 3);
        smiles += Smiling();
    }
    // With an even chance, 200 changes give about 100 smiles with a standard deviation near 7, so
    // 60 and 140 lie more than five deviations out and only a changed probability should cross
    // them.
    EXPECT_GT(smiles, 60);
    EXPECT_LT(smiles, 140);
}

// An empty picture takes the item off: no sound, no effect, but the smile is still drawn for.
// A slot out of the scene changes quietly, without even the draw.
TEST_F(ItemManagerTest, AnEmptyPictureOrAHiddenSlotChangesWithoutCheering) {
    struct Case {
        const char* name;
        bool emptyPicture, hidden;
        bool draws;
    } cases[] = {{"empty", true, false, true}, {"hidden", false, true, false}, {"both", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto imgs = Pictures(3);
        if (c.emptyPicture) imgs[1] = nullptr;
        ItemManager* slot = Slot(c.name, imgs, [&](ItemManager& s) { Cheering(s); });
        // Hidden after Slot() has woken it, so the slot is an ordinary one that left the scene
        // later.
        if (c.hidden) slot->gameObject()->SetActive(false);
        // Taken before the seeding because Chimes() steps the world, and a draw made during that
        // frame would spoil the comparison below.
        const int chimesBefore = Chimes(), burstsBefore = Bursts();
        w.random().seed(3);
        slot->ChangeItem(1);
        // Shows whether ChangeItem used the random source. If it drew nothing, this is the first
        // number after seed 3 and equals the first number after seeding again; if it drew, this is
        // a later number and differs.
        const auto after = w.random()();
        w.random().seed(3);
        EXPECT_EQ(after != w.random()(), c.draws) << "the smile is drawn for, or not";
        EXPECT_EQ(slot->index, 1);
        // Null in the "empty" and "both" cases: the old picture must go, while the index and the
        // stored number still move to 1.
        EXPECT_EQ(Shown(*slot), imgs[1].get());
        EXPECT_EQ(Remembered(c.name), 1);
        EXPECT_EQ(Bursts(), burstsBefore);
        EXPECT_EQ(Chimes(), chimesBefore);
    }
}

TEST_F(ItemManagerTest, AutoChangeStepsOnAndWrapsToTheFirstPicture) {
    // From 4 of 5 the step wraps to 0, and a single picture steps onto itself. From 7 of 3 the
    // result is 0 and not (7 + 1) % 3 = 2: a start outside the list goes back to the first
    // picture.
    const struct {
        int pictures, from, to;
    } cases[] = {{5, 4, 0}, {5, 3, 4}, {5, 0, 1}, {1, 0, 0}, {3, 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pictures) + " pictures from " + std::to_string(c.from));
        heard.clear();
        auto imgs = Pictures(c.pictures);
        ItemManager* slot = Slot("Auto", imgs, [&](ItemManager& s) { s.index = c.from; });
        Hear(*slot, "ear");
        slot->AutoChange();
        EXPECT_EQ(slot->index, c.to);
        EXPECT_EQ(Shown(*slot), imgs[static_cast<size_t>(c.to)].get());
        EXPECT_EQ(Remembered("Auto"), c.to);
        // The listener is told the index being left: stepping from 4 of 5 gives "ear4" although
        // the slot ends at 0.
        EXPECT_EQ(heard, std::vector<std::string>{"ear" + std::to_string(c.from)}) << "the index before the step";
    }
}

// AutoChange shows a hidden picture; ChangeItem leaves the switch as it is.
TEST_F(ItemManagerTest, OnlyAutoChangeSwitchesAHiddenRendererOn) {
    ItemManager* slot = Slot("Ao", 3);
    auto* renderer = slot->gameObject()->GetComponent<engine::SpriteRenderer>();
    renderer->SetEnabled(false);
    slot->ChangeItem(2);
    EXPECT_FALSE(renderer->enabled());
    slot->AutoChange();
    EXPECT_TRUE(renderer->enabled());
    // 2 is the last of three pictures, so the step wraps to 0.
    EXPECT_EQ(slot->index, 0);
}

TEST_F(ItemManagerTest, TheDefaultPictureShowsWhileTheChoiceIsKept) {
    // Separate lists and different defaults, 1 for the child and 0 for the slot, so a default or
    // picture taken from the wrong slot shows up.
    auto imgs = Pictures(4), childImgs = Pictures(4);
    ItemManager* child = Slot("Child", childImgs, [](ItemManager& s) { s.IndexDefault = 1; });
    ItemManager* slot = Slot("Ao", imgs, [&](ItemManager& s) {
        s.IndexDefault = 0;
        s.ChildOJ = child;
        Cheering(s);
    });
    Hear(*slot, "ear");
    slot->ChangeItem(3);
    // ChangeItem(3) has already put "ear3" in the list; clearing it makes the "ear3" expected
    // below come from the default call.
    heard.clear();
    const int bursts = Bursts(), chimes = Chimes();
    slot->gameObject()->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);

    slot->ChangeSpriteDefault();

    EXPECT_EQ(Shown(*slot), imgs[0].get());
    EXPECT_TRUE(slot->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(Remembered("Ao"), 0);
    // From here the two records differ on purpose: the stored number is the default 0, while index
    // and GetSprite() stay with choice 3, and the listener is told 3 as well.
    EXPECT_EQ(slot->index, 3) << "the choice stays";
    EXPECT_EQ(slot->GetSprite(), imgs[3]);
    EXPECT_EQ(Shown(*child), childImgs[1].get()) << "the linked slot shows its own default";
    EXPECT_EQ(Remembered("Child"), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"ear3"});
    EXPECT_EQ(Bursts(), bursts);
    EXPECT_EQ(Chimes(), chimes);
}

// Each change runs down the chain first, the farthest slot first, then the slot's own.
TEST_F(ItemManagerTest, ALinkedChainChangesDepthFirst) {
    // Built from the far end, since each configure lambda needs the slot it links to.
    ItemManager* last = Slot("Last", 4);
    ItemManager* middle = Slot("Middle", Pictures(4), [&](ItemManager& s) { s.ChildOJ = last; });
    ItemManager* first = Slot("First", Pictures(4), [&](ItemManager& s) { s.ChildOJ = middle; });
    Hear(*first, "first");
    Hear(*middle, "middle");
    Hear(*last, "last");

    first->ChangeItem(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"last2", "middle2", "first2"}));
    for (ItemManager* s : {first, middle, last}) EXPECT_EQ(s->index, 2) << s->gameObject()->name;

    heard.clear();
    // Set directly so that the chain no longer agrees. AutoChange then takes last from 2 to 3,
    // middle from 0 to 1 and first from 2 to 3, and the messages carry the old numbers 2, 0 and 2.
    middle->index = 0;
    first->AutoChange();
    EXPECT_EQ(heard, (std::vector<std::string>{"last2", "middle0", "first2"}));
    EXPECT_EQ(last->index, 3);
    EXPECT_EQ(middle->index, 1) << "each advances from its own index";
    EXPECT_EQ(first->index, 3);
}

// Slots linked round in a ring: every walk down the links stops where it came in.
TEST_F(ItemManagerTest, LinksThatLeadBackAreWalkedOnceAndNamed) {
    ItemManager* self = Slot("Self", 4);
    self->ChildOJ = self;
    ItemManager* b = Slot("B", 4);
    ItemManager* a = Slot("A", Pictures(4), [&](ItemManager& s) { s.ChildOJ = b; });
    // Closes the ring once both slots exist. A walk that enters at a reaches b, finds a again and
    // stops, so b changes first and then a, once each.
    b->ChildOJ = a;
    Hear(*a, "a");
    Hear(*b, "b");

    a->ChangeItem(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"b2", "a2"}));
    a->AutoChange();
    // Enters at b, which makes A the slot whose link closes the ring; the two walks from a above
    // make it B. The indexes stay at 3 because showing the default does not move them.
    b->ChangeSpriteDefault();
    EXPECT_EQ(a->index, 3);
    EXPECT_EQ(b->index, 3);
    EXPECT_EQ(Remembered("B"), 0) << "the default is shown and remembered";
    self->ChangeItem(1);
    self->AutoChange();
    // One step on from 1; a walk that went round twice would end at 3.
    EXPECT_EQ(self->index, 2);

    // The slot whose link closes the ring names it, once however often it is walked.
    for (const char* line : {"item 'B': its linked slots lead back to 'A'", "item 'A': its linked slots lead back to 'B'",
                             "item 'Self': its linked slots lead back to 'Self'"})
        EXPECT_EQ(tw.recorder().Only(Recorder::Kind::Log, line).size(), 1u) << line;

    // A slot made with a remembered choice walks its ring when it wakes, too.
    prefs().SetInt(ItemIndexKey("Woken"), 1);
    ItemManager* partner = Slot("Partner", 4);
    // The ring is closed inside the lambda, before this slot wakes, so the walk started by the
    // remembered 1 already meets it and carries the 1 to the partner.
    ItemManager* woken = Slot("Woken", Pictures(4), [&](ItemManager& s) {
        s.CheckSpriteAwake = true;
        s.ChildOJ = partner;
        partner->ChildOJ = &s;
    });
    EXPECT_EQ(woken->index, 1);
    EXPECT_EQ(partner->index, 1);
}

TEST_F(ItemManagerTest, AnIndexOutsideTheListChangesNothingOnThatSlot) {
    auto imgs = Pictures(3), longer = Pictures(8);
    ItemManager* child = Slot("Longer", longer, [](ItemManager&) {});
    ItemManager* slot = Slot("Ao", imgs, [&](ItemManager& s) {
        s.ChildOJ = child;
        Cheering(s);
    });
    slot->ChangeItem(1);
    const int chimes = Chimes(), bursts = Bursts();
    // 3 is the first index past the end of three pictures, 7 is valid only for the child's eight,
    // and -1 is valid for neither.
    for (int bad : {3, 7, -1}) {
        SCOPED_TRACE(bad);
        slot->ChangeItem(bad);
        EXPECT_EQ(slot->index, 1);
        EXPECT_EQ(Shown(*slot), imgs[1].get());
        EXPECT_EQ(Remembered("Ao"), 1);
        EXPECT_EQ(Chimes(), chimes);
        EXPECT_EQ(Bursts(), bursts);
    }
    // 7 is the last index the child could take, so this also shows that -1, sent afterwards, left
    // it alone.
    EXPECT_EQ(child->index, 7) << "a linked slot with more pictures takes what is its own";
    EXPECT_TRUE(tw.log().Contains("item 'Ao': no picture 7 of 3"));
}

TEST_F(ItemManagerTest, NothingChangesWhilePaused) {
    auto imgs = Pictures(4);
    ItemManager* slot = Slot("Ao", imgs, [&](ItemManager& s) {
        // Each call would leave its own mark if it got through: ChangeItem and AutoChange would
        // move to 2, and the default would show picture 3.
        s.IndexDefault = 3;
        Cheering(s);
    });
    Hear(*slot, "ear");
    slot->ChangeItem(1);
    heard.clear();
    w.SetTimeScale(0);
    slot->ChangeItem(2);
    slot->AutoChange();
    slot->ChangeSpriteDefault();
    EXPECT_EQ(slot->index, 1);
    EXPECT_EQ(Shown(*slot), imgs[1].get());
    EXPECT_EQ(Remembered("Ao"), 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(tw.log().Contains("ChangeItem 2"));
}

// What a new slot object shows, by what is remembered under its name.
TEST_F(ItemManagerTest, ARememberedChoiceComesBackWhenTheSlotIsCreated) {
    const struct {
        const char* name;
        bool check;
        int remembered;  // -99: nothing stored (a fresh install)
        int indexDefault;
        bool emptyAtRemembered;
        int shows;  // -1: the configured picture
    } cases[] = {
        {"fresh", true, -99, 2, false, -1},     // nothing stored reads as the default: as configured
        {"chosen", true, 3, 0, false, 3},
        {"negative", true, -1, 0, false, -1},
        {"default", true, 2, 2, false, -1},
        {"outside", true, 9, 0, false, -1},
        {"empty", true, 1, 0, true, -1},
        {"off", false, 3, 0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Stored before the slot is made, because the number is read when the slot wakes.
        if (c.remembered != -99) prefs().SetInt(ItemIndexKey(c.name), c.remembered);
        auto imgs = Pictures(4), childImgs = Pictures(4);
        if (c.emptyAtRemembered) imgs[static_cast<size_t>(c.remembered)] = nullptr;
        // Not part of imgs, so a slot left as configured cannot be mistaken for one showing a
        // picture from its list.
        const auto configured = Picture();
        ItemManager* child = Slot(std::string(c.name) + "Child", childImgs, [](ItemManager&) {});
        ItemManager* slot = Slot(c.name, imgs, [&](ItemManager& s) {
            s.CheckSpriteAwake = c.check;
            s.IndexDefault = c.indexDefault;
            s.index = c.indexDefault;
            s.ChildOJ = child;
            s.gameObject()->GetComponent<engine::SpriteRenderer>()->sprite = configured;
            // Wired here and not with Hear(), which runs after Slot() and would miss a message
            // sent during waking.
            engine::GameObject* ear = w.CreateGameObject("Ear");
            auto* l = ear->AddComponent<Listener>();
            l->label = "ear";
            l->heard = &heard;
            s.ChildObject = ear;
            s.message = "ChangeItem";
        });
        // Here the remembered number must leave no trace: the linked slot stays without a picture
        // and nothing is heard. In the "chosen" case 3 replaces the default 0, the child shows its
        // own picture 3 and the listener gets "ear3".
        if (c.shows < 0) {
            EXPECT_EQ(Shown(*slot), configured.get());
            EXPECT_EQ(slot->index, c.indexDefault);
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(Shown(*child), nullptr);
        } else {
            EXPECT_EQ(Shown(*slot), imgs[static_cast<size_t>(c.shows)].get());
            EXPECT_EQ(slot->index, c.shows);
            EXPECT_EQ(Shown(*child), childImgs[static_cast<size_t>(c.shows)].get()) << "the linked slot follows";
            EXPECT_EQ(heard, std::vector<std::string>{"ear" + std::to_string(c.shows)});
        }
    }
}

TEST_F(ItemManagerTest, SlotsOfOneNameShareTheirRememberedChoice) {
    Slot("Ao", 4)->ChangeItem(3);
    // A second object, not the first one again: the two share only the name, and so the stored
    // number.
    ItemManager* again = Slot("Ao", Pictures(4), [](ItemManager& s) { s.CheckSpriteAwake = true; });
    EXPECT_EQ(again->index, 3);
}

}  // namespace
}  // namespace salon::testing::dressup
