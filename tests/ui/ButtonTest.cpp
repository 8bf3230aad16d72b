/*
 * Drives a button with scripted pointer frames and checks its clicks, its scale and what it logs.
 * The fixture puts a scaled button on a canvas that itself listens for drags, so one press can end
 * as a click or turn into a canvas drag. Tests read the scale straight after a frame, because the
 * squash and its undoing are expected at once, with no animation to wait for.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/Log.hpp"
#include "tests/ui/UiScene.hpp"

namespace salon::testing::ui {
namespace {

using engine::Vector2;
using engine::Vector3;

// A 100 x 100 button at the origin of a canvas that scrolls: a drag on the button reaches the
// Probe on the canvas, as a drag on a list entry reaches its scroll view.
class ButtonTest : public UiTest {
protected:
    engine::GameObject* go = nullptr;
    engine::Button* button = nullptr;
    Probe* canvasProbe = nullptr;
    int clicks = 0;

    void SetUp() override {
        world.scenes().Build([&](engine::World&) {
            engine::GameObject* canvas = MakeCanvas("canvas");
            canvasProbe = Listen(canvas);
            go = MakeBox("Play", canvas, {0, 0}, {100, 100});
            go->transform()->SetLocalScale({2, 2, 1});  // a scaled button comes back to its own scale
            button = go->AddComponent<engine::Button>();
            button->onClick = [this] { ++clicks; };
        });
    }
    float ScaleX() const { return go->transform()->localScale().x; }
};

TEST_F(ButtonTest, AClickCallsEveryListenerOnceAndTheSquashAnswersThePress) {
    std::vector<int> order;
    // This replaces the fixture's counter. onClick must run before the added listeners, so it
    // pushes 0 and they push 1 and 2.
    button->onClick = [&] { order.push_back(0); };
    button->AddListener([&] { order.push_back(1); });
    button->AddListener(nullptr);  // an empty listener is not kept
    button->AddListener([&] { order.push_back(2); });

    Frame(true, {10, 10});
    EXPECT_FLOAT_EQ(ScaleX(), 2 * engine::Button::kHeldScale);
    EXPECT_TRUE(order.empty()) << "the press only squashes";
    Frame(false, {10, 10});
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    // The squash may touch the transform's scale but not the rect, which must still be 100 x 100
    // after the click.
    EXPECT_EQ(go->GetComponent<engine::UIRect>()->size, (Vector2{100, 100}));
}

TEST_F(ButtonTest, APressNearTheEdgeStillClicksThoughTheButtonShrank) {
    Frame(true, {98, 98});  // inside 2 x 100 / 2, outside the squashed 92
    // The first frame pressed the button at full size. This second one hits the shrunken shape,
    // where 98 lies outside 92, and the hold must survive it.
    Frame(true, {98, 98});
    EXPECT_TRUE(button->held());
    Frame(false, {98, 98});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADragThatStartsOnTheButtonDoesNotClick) {
    Frame(true, {0, 0});
    Frame(true, {30, 0});  // past the threshold: the canvas drags
    Frame(true, {60, 0});
    Frame(false, {60, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(canvasProbe->dragDeltas.empty());
    EXPECT_FLOAT_EQ(ScaleX(), 2);
}

TEST_F(ButtonTest, LeavingTheButtonUnsquashesItAndReleasingOutsideDoesNotClick) {
    canvasProbe->SetEnabled(false);  // no drag: the finger only slides off
    Frame(true, {0, 0});
    Frame(true, {300, 0});
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    Frame(true, {0, 0});
    EXPECT_FLOAT_EQ(ScaleX(), 2 * engine::Button::kHeldScale) << "back over it, still held";
    Frame(true, {300, 0});
    Frame(false, {300, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ScaleX(), 2);
}

TEST_F(ButtonTest, NotInteractableOrPausedDoesNothing) {
    const struct {
        const char* name;
        std::function<void()> block, unblock;
    } cases[] = {
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
        {"paused", [&] { world.SetTimeScale(0); }, [&] { world.SetTimeScale(1); }},
    };
    for (const auto& c : cases) {
        c.block();
        Frame(true, {0, 0});
        EXPECT_FLOAT_EQ(ScaleX(), 2) << c.name;
        // Unblocking before the release makes the button able to click again, so only the ignored
        // press can explain a count of zero.
        c.unblock();
        Frame(false, {0, 0});  // the press did not count, so its release does not click
        EXPECT_EQ(clicks, 0) << c.name;
    }
    // A full tap after both cases shows that neither block left the button stuck. The count is 1
    // because nothing else has clicked.
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SwitchingTheButtonOffWhileHeldUnsquashesIt) {
    Frame(true, {0, 0});
    button->SetEnabled(false);
    // No frame runs between the switch and this check, so disabling must restore the scale itself.
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    EXPECT_EQ(go->GetComponent<engine::UIRect>()->size, (Vector2{100, 100}));
    button->SetEnabled(true);
    Frame(false, {0, 0});
    EXPECT_EQ(clicks, 0) << "the press was dropped with the switch";
}

TEST_F(ButtonTest, AListenerMaySwitchTheButtonOffWithoutHarm) {
    // The listener after this one still has to run in the same click although the object is now
    // off; the final count depends on it.
    button->AddListener([&] { go->SetActive(false); });
    button->AddListener([&] { button->AddListener([&] { ++clicks; }); });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1) << "a listener added during the click hears the next one";
    go->SetActive(true);
    Tap({0, 0});
    // The second tap adds one through onClick, giving 2, and one through the listener the first
    // tap added, giving 3. The listener added by this tap is not heard yet.
    EXPECT_EQ(clicks, 3);
}

TEST(ButtonWithoutGraphic, SaysThePointerCannotPressIt) {
    // Capturing starts before the scene is built because the message is expected during the build;
    // no frame is stepped.
    Recorder rec{Recorder::CapturingLog{}};
    engine::World world;
    world.scenes().Build([](engine::World& w) { w.CreateGameObject("Mute")->AddComponent<engine::Button>(); });
    EXPECT_TRUE(rec.Contains(Recorder::Kind::Log, "Button on 'Mute' has no Graphic"));
}

}  // namespace
}  // namespace salon::testing::ui
