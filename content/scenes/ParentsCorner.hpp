#pragma once

namespace engine {
class World;
}

namespace salon::content {

// Names on the grown-ups' page that other code fills or finds.
inline constexpr const char* kCatalogueSlot = "CatalogueSlot";
inline constexpr const char* kParentsReview = "Review";
inline constexpr const char* kCrashReportSwitch = "BtCrashReports";

// The grown-ups' page, reached from the title through the grown-up check: a few calm lines, the
// store's rating prompt (asked each time the page opens), the terms link, the switch that lets
// crash reports be sent (off until a grown-up turns it on; kept in the preferences), an empty slot
// ("CatalogueSlot") for the list of other games, and the way back to the title.
void BuildParentsCornerScene(engine::World& world);

}  // namespace salon::content
