# The headless test world shared by the game's tests.
add_library(salon_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/TestWorld.cpp)
target_link_libraries(salon_test_support PUBLIC salon_runtime GTest::gtest)
target_include_directories(salon_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(salon_test_support PRIVATE SALON_ASSET_DIR="${SALON_ASSET_DIR}")
if(TARGET salon_assets)
  add_dependencies(salon_test_support salon_assets)
endif()
