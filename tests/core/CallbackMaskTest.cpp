/*
 * Checks how the callbacks a behaviour class overrides are turned into a mask, read from the type
 * alone, from an object and from a clone. The small structs are the inputs: no override, one, and
 * two more on top of an inherited one.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.hpp"

namespace salon::testing::core {
namespace {

using engine::Callback;
using engine::CallbacksOf;

struct Quiet final : engine::Cloneable<Quiet> {};
struct Ticks : engine::Cloneable<Ticks> {
    void Update() override {}
};
struct Feels final : engine::Cloneable<Feels, Ticks> {
    void OnTriggerStay2D(engine::Collider2D&) override {}
    void OnMouseUp() override {}
};

TEST(CallbackMask, SeesOnlyTheOverriddenCallbacksIncludingInheritedOnes) {
    EXPECT_EQ(CallbacksOf<Quiet>(), 0u);
    // Compares the whole mask, so a stray extra bit would fail too.
    EXPECT_EQ(CallbacksOf<Ticks>(), static_cast<engine::CallbackMask>(Callback::Update));
    Feels f;
    EXPECT_TRUE(f.Overrides(Callback::Update)) << "an override in a base class still counts";
    EXPECT_TRUE(f.Overrides(Callback::TriggerStay));
    EXPECT_TRUE(f.Overrides(Callback::MouseUp));
    EXPECT_FALSE(f.Overrides(Callback::FixedUpdate));
    EXPECT_FALSE(f.Overrides(Callback::TriggerEnter));
}

TEST(CallbackMask, ACopyKeepsItsClassMask) {
    Feels f;
    auto copy = f.CloneComponent();
    EXPECT_EQ(static_cast<engine::Behaviour&>(*copy).callbacks(), f.callbacks());
}

}  // namespace
}  // namespace salon::testing::core
