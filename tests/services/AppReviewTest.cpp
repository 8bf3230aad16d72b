/*
 * Runs the review prompt against a fake store whose request and launch finish only when the test
 * completes them, so the state between the steps can be examined. The prompt waits a second, asks
 * for a ticket, launches with it and then drops it; the log lines show how far it got. The last
 * test does without the fake and loads the real page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/ParentsCorner.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/online/services/appreview.hpp"
#include "tests/services/ServiceFakes.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::services {
namespace {

class ReviewFixture : public ::testing::Test {
protected:
    TestWorld tw;
    // Shared with the world, so a test can still set errors and complete calls after Begin().
    std::shared_ptr<FakeReviewService> store = std::make_shared<FakeReviewService>();
    appreview* review = nullptr;

    void Begin() {
        // Provided before the build, so the service is in place when appreview starts.
        tw.world().Provide<engine::ReviewService>(store);
        tw.Build([this](engine::World& w) { review = w.CreateGameObject("Review")->AddComponent<appreview>(); });
        tw.Step();
    }
    // The review lines, in order.
    std::vector<std::string> Lines() { return tw.recorder().Only(Recorder::Kind::Log, "Apppreview |"); }
};

TEST_F(ReviewFixture, AFailedRequestEndsThePassWithoutALaunch) {
    // The error is set ahead but reaches the prompt only with CompleteRequest().
    store->requestError = engine::ReviewService::kNoStore;
    Begin();
    // The checks at 0.9 s and 1.1 s enclose the one-second wait from both sides.
    tw.StepSeconds(0.9);
    EXPECT_EQ(store->request, nullptr) << "the request waits a second";
    tw.StepSeconds(0.2);
    ASSERT_NE(store->request, nullptr);
    tw.Step(3);
    EXPECT_EQ(Lines().size(), 2u) << "nothing until the request completes";
    store->CompleteRequest();
    tw.Step(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Apppreview | Start() ", "Apppreview | review() begin",
                                                 "Apppreview | review() requestFlowOperation => error"}));
    EXPECT_TRUE(store->launchedWith.empty());
    EXPECT_FALSE(review->HoldsReviewInfo_());
}

TEST_F(ReviewFixture, ALaunchEndsWithItsOwnLineAndTheTicketIsDropped) {
    struct Case {
        int launchError;
        const char* last;
    };
    for (const Case& c : {Case{engine::ReviewService::kInvalidTicket, "Apppreview | review() launchFlowOperation => error"},
                          Case{engine::ReviewService::kNoError, "Apppreview | review() end"}}) {
        SCOPED_TRACE(c.last);
        // The recorder and the store are kept from case to case; without clearing them, the exact
        // comparisons below would also see the first case's lines and ticket.
        tw.recorder().Clear();
        store->launchedWith.clear();
        store->launchError = c.launchError;
        Begin();
        tw.StepSeconds(1.1);
        store->CompleteRequest();
        tw.Step(2);
        EXPECT_EQ(store->launchedWith, std::vector<std::uint64_t>{42}) << "the request's ticket is launched";
        // The ticket is held from the request's completion to the launch's, and dropped whether
        // the launch fails or succeeds.
        EXPECT_TRUE(review->HoldsReviewInfo_()) << "held while the launch runs";
        store->CompleteLaunch();
        tw.Step(2);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"Apppreview | Start() ", "Apppreview | review() begin",
                                                     "Apppreview | review() 1", c.last}));
        EXPECT_FALSE(review->HoldsReviewInfo_());
    }
}

// The grown-ups' page holds the prompt; each visit asks again, here of the desktop's store-less service.
TEST_F(ReviewFixture, EachLoadOfTheGrownUpsPageRunsThePromptAgain) {
    const std::string page(content::kParentsCornerScene);
    for (int visit = 1; visit <= 2; ++visit) {
        ASSERT_TRUE(tw.runtime().LoadScene(page));
        // Long enough to pass the one-second wait before the request.
        tw.StepSeconds(1.2);
        // The recorder is not cleared between visits, so the count grows with them: 1, then 2.
        EXPECT_EQ(tw.recorder().Count(Recorder::Kind::Log, "Apppreview | review() requestFlowOperation => error"), visit);
    }
    EXPECT_EQ(tw.recorder().Count(Recorder::Kind::Log, "Apppreview | Start() "), 2);
    ASSERT_NE(tw.world().Find(content::kParentsReview), nullptr);
    EXPECT_NE(tw.world().Find(content::kParentsReview)->GetComponent<appreview>(), nullptr);
}

}  // namespace
}  // namespace salon::testing::services
