#include "tests/core/CoreFixture.hpp"

namespace salon::testing::core {
namespace {

using engine::GameObject;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Brushes in every state an object can be in.
class Find : public CoreTest {
protected:
    GameObject *shown = nullptr, *hidden = nullptr, *underHidden = nullptr, *doomed = nullptr, *child = nullptr;
    GameObject* shelf = nullptr;
    void SetUp() override {
        world.scenes().Build([&](World& w) {
            auto make = [&](const char* name, const char* tag, engine::Transform* parent = nullptr) {
                GameObject* go = w.CreateGameObject(name, parent);
                go->tag = tag;
                return go;
            };
            hidden = make("Hidden", "Brush");
            hidden->SetActive(false);
            shelf = make("Shelf", "Untagged");
            shelf->SetActive(false);
            underHidden = make("UnderHidden", "Brush", shelf->transform());
            shown = make("Shown", "Brush");
            doomed = make("Doomed", "Brush");
            child = make("Child", "Brush", shown->transform());
        });
        world.Destroy(doomed);
    }
};

TEST_F(Find, ByNameSeesOnlyActiveObjectsNotBeingDestroyed) {
    EXPECT_EQ(world.Find("Shown"), shown);
    EXPECT_EQ(world.Find("Child"), child);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(world.Find("UnderHidden"), nullptr);
    EXPECT_EQ(world.Find("Doomed"), nullptr);
    EXPECT_EQ(world.Find("Nobody"), nullptr);

    // UnderHidden was never switched off itself, so activating its shelf is enough to make it
    // findable.
    hidden->SetActive(true);
    shelf->SetActive(true);
    EXPECT_EQ(world.Find("Hidden"), hidden);
    EXPECT_EQ(world.Find("UnderHidden"), underHidden);
}

TEST_F(Find, ByTagSeesOnlyActiveObjectsNotBeingDestroyed) {
    EXPECT_EQ(world.FindWithTag("Brush"), shown);
    EXPECT_THAT(world.FindGameObjectsWithTag("Brush"), ElementsAre(shown, child));
    EXPECT_THAT(world.FindGameObjectsWithTag("Comb"), IsEmpty());
    EXPECT_EQ(world.FindWithTag("Comb"), nullptr);

    // No brush is left to find: Hidden and UnderHidden are still inactive, Child loses its active
    // parent and Doomed is being destroyed.
    shown->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Brush"), nullptr) << "the child went with its parent";
    shelf->SetActive(true);
    EXPECT_THAT(world.FindGameObjectsWithTag("Brush"), ElementsAre(underHidden));
    EXPECT_TRUE(underHidden->CompareTag("Brush"));
}

TEST_F(Find, ObjectsOfTypeSkipInactiveAndDoomedOnes) {
    Record(shown, "S");
    Record(hidden, "H");
    Record(doomed, "D");
    Record(child, "C");
    // Used in place of a step, which would really destroy Doomed and leave nothing to skip.
    world.FlushAwake();
    auto found = world.FindObjectsOfType<Probe>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->label, "S");
    EXPECT_EQ(found[1]->label, "C");
    EXPECT_EQ(world.FindObjectOfType<Probe>()->label, "S");
}

TEST_F(Find, ComponentsUpAndDownTheTree) {
    GameObject* leaf = world.CreateGameObject("Leaf", child->transform());
    GameObject* tip = world.CreateGameObject("Tip", leaf->transform());
    Record(leaf, "L");
    Record(underHidden, "U");
    EXPECT_EQ(shown->GetComponentInChildren<Probe>()->label, "L");
    EXPECT_EQ(tip->GetComponentInParent<Probe>()->label, "L");
    // The upward search doesn't look below its start, where Leaf holds a Probe.
    EXPECT_EQ(child->GetComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(shelf->GetComponentInChildren<Probe>(), nullptr);
    // Passing true lets the search enter inactive objects.
    EXPECT_EQ(shelf->GetComponentInChildren<Probe>(true)->label, "U");
}

}  // namespace
}  // namespace salon::testing::core
