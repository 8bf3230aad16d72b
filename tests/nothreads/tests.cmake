# The work the desktop hands to threads, built as the browser build has it (SALON_NO_THREADS), so
# those paths run under the desktop's tests too. Its own small program: these sources stand in for
# the threaded ones, so nothing here links the game's libraries that hold those.
add_library(salon_nothreads_probe STATIC
  ${PROJECT_SOURCE_DIR}/platform/core/JobPool.cpp
  ${PROJECT_SOURCE_DIR}/platform/io/PhotoStore.cpp
  ${PROJECT_SOURCE_DIR}/platform/io/NewFile.cpp
  ${PROJECT_SOURCE_DIR}/platform/online/Worker.cpp
  ${PROJECT_SOURCE_DIR}/platform/online/HttpResponse.cpp
  ${PROJECT_SOURCE_DIR}/platform/online/offline/HttpClient.cpp
  ${PROJECT_SOURCE_DIR}/platform/resources/Resources.cpp)
target_compile_definitions(salon_nothreads_probe PUBLIC SALON_NO_THREADS=1)
target_include_directories(salon_nothreads_probe PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(salon_nothreads_probe PUBLIC salon_core salon_render salon_audio)

add_executable(tests_nothreads ${CMAKE_CURRENT_LIST_DIR}/NoThreadsTest.cpp)
target_link_libraries(tests_nothreads PRIVATE salon_nothreads_probe GTest::gtest GTest::gtest_main)
target_compile_definitions(tests_nothreads PRIVATE SALON_ASSET_DIR="${SALON_ASSET_DIR}")
if(TARGET salon_sounds)
  add_dependencies(tests_nothreads salon_sounds)
endif()
gtest_discover_tests(tests_nothreads DISCOVERY_TIMEOUT 60 PROPERTIES LABELS nothreads)
