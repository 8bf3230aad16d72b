/*
 * Exercises calls by method name. SendMessage offers a name, with an optional argument, to the
 * behaviours of one object, and nobody answering is fine; CallMethod asks a single behaviour and
 * returns whether it has the method. The last test works on MethodTable directly, where names are
 * tied to member functions.
 */
#include "tests/core/CoreFixture.hpp"

#include "platform/core/Log.hpp"

namespace salon::testing::core {
namespace {

using engine::GameObject;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One object carrying two probes and one that answers no method by name.
class Messages : public CoreTest {
protected:
    GameObject* go = nullptr;
    void SetUp() override {
        world.scenes().Build([&](World& w) {
            go = w.CreateGameObject("O");
            Record(go, "R1")->recordUpdate = false;
            // Placed between the two probes, so a message that stopped at the first behaviour
            // without the method would miss R2.
            auto* deaf = go->AddComponent<Deaf>();
            deaf->label = "D";
            deaf->rec = &rec;
            deaf->recordUpdate = false;
            Record(go, "R2")->recordUpdate = false;
        });
        // Gets waking and Start over with before the log is cleared, leaving the tests to see just
        // what their own calls cause.
        world.Step(0.1);
        rec.Clear();
    }
};

TEST_F(Messages, ReachEveryBehaviourThatRegisteredTheMethod) {
    go->SendMessage("Ping");
    go->SendMessage("Score", 7);
    EXPECT_THAT(log, ElementsAre("R1.Ping", "R2.Ping", "R1.Score=7", "R2.Score=7"));
}

TEST_F(Messages, WithoutAReceiverAreNotAnError) {
    Recorder capture{Recorder::CapturingLog{}};
    go->SendMessage("NobodyHasThis");
    go->SendMessage("NobodyHasThis", 3);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(capture.Of(Recorder::Kind::Log), IsEmpty());
}

TEST_F(Messages, TheObserverHearsEveryMessageAnsweredOrNot) {
    rec.WatchMessages(world);
    go->SendMessage("Ping");
    go->SetActive(false);
    // Sent while the object is inactive and with no method to match, yet the observer still hears
    // it.
    go->SendMessage("NobodyHasThis");
    EXPECT_THAT(rec.Of(Recorder::Kind::Message), ElementsAre("O.Ping", "O.NobodyHasThis"));
}

TEST_F(Messages, AnInactiveObjectReceivesNothing) {
    go->SetActive(false);
    rec.Clear();
    go->SendMessage("Ping");
    EXPECT_THAT(log, IsEmpty());

    go->SetActive(true);
    rec.Clear();
    go->SendMessage("Ping");
    EXPECT_THAT(log, ElementsAre("R1.Ping", "R2.Ping"));
}

TEST_F(Messages, CallMethodSaysWhetherTheMethodExists) {
    auto* r1 = go->GetComponent<Probe>();
    auto* deaf = go->GetComponent<Deaf>();
    EXPECT_TRUE(r1->CallMethod("Score", 4));
    EXPECT_FALSE(deaf->CallMethod("Score", 4));
    // Names are matched by case: "score" is not "Score".
    EXPECT_FALSE(r1->CallMethod("score"));
    EXPECT_THAT(log, ElementsAre("R1.Score=4"));
}

TEST(MethodTable, InheritKeepsTheDerivedEntry) {
    struct Counter {
        int base = 0, derived = 0;
    };
    // Static because member functions of a local class cannot use the enclosing function's
    // automatic variables.
    static Counter counter;
    struct Base : engine::Cloneable<Base> {
        void Hit() { ++counter.base; }
        void Other() { ++counter.base; }
    };
    struct Derived : engine::Cloneable<Derived, Base> {
        void Hit() { ++counter.derived; }
    };
    engine::MethodTable base = engine::MethodTable::Of<Base>({{"Hit", &Base::Hit}, {"Other", &Base::Other}});
    engine::MethodTable derived;
    // Inherit adds the names still missing and keeps those present: "Hit" stays with Derived,
    // "Other" comes from Base. Had it overwritten, the counts below would be derived 0 and base 2.
    derived.Add<Derived>("Hit", &Derived::Hit).Inherit(base);

    Derived d;
    (*derived.Find("Hit"))(d, {});
    (*derived.Find("Other"))(d, {});
    EXPECT_EQ(counter.derived, 1);
    EXPECT_EQ(counter.base, 1);
    EXPECT_EQ(derived.Find("Missing"), nullptr);
}

}  // namespace
}  // namespace salon::testing::core
