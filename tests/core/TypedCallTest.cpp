/*
 * Checks calling component methods through a table that ties each name to a member function. A
 * delayed call is given as a member pointer, looked up in the table and from then on known by its
 * registered name, which is what querying and cancelling use. A message goes the other way, from a
 * name and a loosely typed argument to the method's own parameter type. The test component notes
 * each call with the value it received, so the log shows both that a method ran and what reached
 * it.
 */
#include "tests/core/CoreFixture.hpp"

#include "platform/core/Log.hpp"

namespace salon::testing::core {
namespace {

using engine::MethodArg;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One method of each argument kind, and one method left out of the table.
class Taker : public engine::Cloneable<Taker, Probe> {
public:
    void Bare() { Note("Bare"); }
    void Whole(int n) { Note("Whole=" + std::to_string(n)); }
    // std::to_string writes six decimals, so the first four characters turn 2.5 into "2.50".
    void Real(float x) { Note("Real=" + std::to_string(x).substr(0, 4)); }
    void Text(const std::string& s) { Note("Text=" + s); }
    void Copy(std::string s) { Note("Copy=" + s); }
    void Unlisted() { Note("Unlisted"); }
    const engine::MethodTable& Methods() const override {
        // Built once, on first use, and shared by all instances. Inherit adds the base class's
        // entries, without which a pointer to a Probe method could not be found from here.
        static const engine::MethodTable table = engine::MethodTable()
                                                     .Add<Taker>("Bare", &Taker::Bare)
                                                     .Add<Taker>("Whole", &Taker::Whole)
                                                     .Add<Taker>("Real", &Taker::Real)
                                                     .Add<Taker>("Text", &Taker::Text)
                                                     .Add<Taker>("Copy", &Taker::Copy)
                                                     .Inherit(Probe::Methods());
        return table;
    }
};

// A fresh Taker "T" on a started object (time 0.1, frame 1).
class TypedCall : public CoreTest {
protected:
    Taker* t = nullptr;
    void SetUp() override {
        world.scenes().Build([&](World& w) {
            t = w.CreateGameObject("T")->AddComponent<Taker>();
            t->label = "T";
            t->rec = &rec;
            // Update lines would otherwise mix with the method notes and break the exact
            // comparisons of the log.
            t->recordUpdate = false;
        });
        // Gets the object past its first frame, so the log that follows holds just what a test
        // asks for.
        world.Step(0.1);
        rec.Clear();
    }
};

TEST_F(TypedCall, RunsWhenDueAndCancelsByItsRegisteredName) {
    // The clock stands at 0.1, so Bare falls due at 0.3 and Ping at 0.2. Ping therefore runs in
    // the first step although it was asked for second.
    t->Invoke(&Taker::Bare, 0.2);
    t->Invoke(&Probe::Ping, 0.1);  // a base-class method, found through the inherited entries
    EXPECT_TRUE(t->IsInvoking("Bare"));
    EXPECT_TRUE(t->IsInvoking("Ping"));
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("T.Ping", "T.Bare"));

    rec.Clear();
    t->Invoke(&Taker::Bare, 0.1);
    // A call scheduled by pointer is cancelled by the name in the table, before the step that
    // would have run it.
    t->CancelInvoke("Bare");
    EXPECT_FALSE(t->IsInvoking("Bare"));
    world.Step(0.1);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TypedCall, AMethodMissingFromTheTableIsReportedOnceAndNotScheduled) {
    Recorder capture{Recorder::CapturingLog{}};
    // The pointer itself is valid C++, so the gap in the table can only be noticed at run time.
    // The call is dropped and one line names the class, the source file of this call and the
    // object.
    t->Invoke(&Taker::Unlisted, 0.1);
    EXPECT_FALSE(t->IsInvoking(""));
    world.Step(0.1);
    EXPECT_THAT(log, IsEmpty());
    ASSERT_EQ(capture.Of(Recorder::Kind::Log).size(), 1u);
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "salon::testing::core::(anonymous namespace)::Taker")) << capture.Of(Recorder::Kind::Log)[0];
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "TypedCallTest.cpp:")) << "names the call site";
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "'T'"));
}

// What a message's argument becomes for each kind of method.
struct ArgCase {
    const char* name;
    const char* method;
    MethodArg arg;
    const char* heard;
    bool complains;
};

class TypedCallArgs : public TypedCall, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(TypedCallArgs, ReachTheMethodAsItsOwnType) {
    const ArgCase& c = GetParam();
    Recorder capture{Recorder::CapturingLog{}};
    t->gameObject()->SendMessage(c.method, c.arg);
    // The method runs even when the argument does not fit; it then receives zero or empty text in
    // its place.
    EXPECT_THAT(log, ElementsAre(c.heard));
    if (!c.complains) {
        EXPECT_THAT(capture.Of(Recorder::Kind::Log), IsEmpty());
        return;
    }
    ASSERT_EQ(capture.Of(Recorder::Kind::Log).size(), 1u);
    // A complaint has to name the method, the class and the object, enough to find the bad
    // message.
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, std::string("'") + c.method + "'")) << capture.Of(Recorder::Kind::Log)[0];
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "Taker"));
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "'T'"));
}

// Widening an int to a float is accepted in silence, and a method without parameters ignores what
// it is sent. Nothing else is converted: the text "7" is not parsed and 1.5 is not cut to 1, so
// both reach Whole as 0 with a complaint. An empty argument sent to a method that needs one is a
// mismatch too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedCallArgs,
    ::testing::Values(ArgCase{"None", "Bare", {}, "T.Bare", false},
                      ArgCase{"IgnoredByAMethodTakingNone", "Bare", 5, "T.Bare", false},
                      ArgCase{"Int", "Whole", 7, "T.Whole=7", false},
                      ArgCase{"Float", "Real", 2.5f, "T.Real=2.50", false},
                      ArgCase{"IntWidensToFloat", "Real", 3, "T.Real=3.00", false},
                      ArgCase{"StringByReference", "Text", std::string("red"), "T.Text=red", false},
                      ArgCase{"StringByValue", "Copy", std::string("blue"), "T.Copy=blue", false},
                      ArgCase{"StringToInt", "Whole", std::string("7"), "T.Whole=0", true},
                      ArgCase{"FloatToInt", "Whole", 1.5f, "T.Whole=0", true},
                      ArgCase{"NothingToFloat", "Real", {}, "T.Real=0.00", true},
                      ArgCase{"IntToString", "Text", 4, "T.Text=", true}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace salon::testing::core
