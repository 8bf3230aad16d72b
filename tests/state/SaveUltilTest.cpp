/*
 * Checks the start values of three static fields shared by the whole process, then that building
 * an instance leaves changed values alone.
 */
#include "game/state/SaveUltil.hpp"

#include <gtest/gtest.h>

namespace salon::testing::state {
namespace {
using salon::SaveUltil;

TEST(SaveUltil, StartValuesAndAConstructorThatChangesNothing) {
    EXPECT_EQ(SaveUltil::LastSelectedScene, "NV_Datrang1");
    EXPECT_FALSE(SaveUltil::ShowWhenBackMenusValue);
    EXPECT_FALSE(SaveUltil::ShowWhenBackMenusValue_MoveTo);

    SaveUltil::LastSelectedScene = "NV_Daden4";
    SaveUltil::ShowWhenBackMenusValue = true;
    SaveUltil::ShowWhenBackMenusValue_MoveTo = true;
    const SaveUltil instance;
    (void)instance;
    EXPECT_EQ(SaveUltil::LastSelectedScene, "NV_Daden4");
    EXPECT_TRUE(SaveUltil::ShowWhenBackMenusValue);
    EXPECT_TRUE(SaveUltil::ShowWhenBackMenusValue_MoveTo);

    // The fields outlive the test, so they go back to their start values; failed EXPECTs do not
    // stop the test from getting here.
    SaveUltil::LastSelectedScene = "NV_Datrang1";
    SaveUltil::ShowWhenBackMenusValue = false;
    SaveUltil::ShowWhenBackMenusValue_MoveTo = false;
}

}  // namespace
}  // namespace salon::testing::state
