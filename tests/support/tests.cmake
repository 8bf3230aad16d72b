# The headless test world shared by the game's tests.
add_library(salon_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/TestWorld.cpp)
target_link_libraries(salon_test_support PUBLIC salon_runtime GTest::gtest)
target_include_directories(salon_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(salon_test_support PRIVATE SALON_ASSET_DIR="${SALON_ASSET_DIR}")
if(TARGET salon_assets)
  add_dependencies(salon_test_support salon_assets)
endif()

# Every test binary's main: GoogleTest plus the reset of the game's process-wide fields.
add_library(salon_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp ${CMAKE_CURRENT_LIST_DIR}/GameStatics.cpp)
target_link_libraries(salon_test_main PUBLIC salon_game GTest::gtest)
target_include_directories(salon_test_main PUBLIC ${PROJECT_SOURCE_DIR})

salon_add_tests(support SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecorderTest.cpp DEPS salon_test_support)

# No include may point backwards across the layers; the second test proves the check can fail.
add_test(NAME layers.IncludesPointDownTheLayers
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check_layers.sh ${PROJECT_SOURCE_DIR})
add_test(NAME layers.CheckerReportsPlantedBadIncludes
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check_layers_selftest.sh)
set_tests_properties(layers.IncludesPointDownTheLayers layers.CheckerReportsPlantedBadIncludes
                     PROPERTIES LABELS layers)
