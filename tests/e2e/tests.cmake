salon_add_tests(e2e SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScissorsEndToEndTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StylingEndToEndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/StoryEndToEndTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEndToEndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WholeGameEndToEndTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EighteenLevelsEndToEndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SceneArtTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameRateEndToEndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PartialRedrawEndToEndTest.cpp
  DEPS salon_runtime
  # Whole plays of a level, twice over in one test, under the sanitizers on a two-core machine.
  TIMEOUT 1200)
if(TARGET salon_assets)
  add_dependencies(tests_e2e salon_assets)
endif()

add_executable(e2e_shot_diff ${CMAKE_CURRENT_LIST_DIR}/ShotDiff.cpp)
target_link_libraries(e2e_shot_diff PRIVATE salon_render)
target_include_directories(e2e_shot_diff PRIVATE ${PROJECT_SOURCE_DIR})

add_test(NAME salon_help COMMAND salon --help)
set_tests_properties(salon_help PROPERTIES PASS_REGULAR_EXPRESSION "--input FILE")
# Counts that would never end a headless run are refused.
foreach(bad "--frames;nan" "--frames;1e30" "--seconds;inf")
  string(REPLACE ";" "_" name "${bad}")
  add_test(NAME salon_refuses${name} COMMAND salon --headless ${bad})
  set_tests_properties(salon_refuses${name} PROPERTIES WILL_FAIL TRUE TIMEOUT 20)
endforeach()

# The whole level through the program itself: it must play the script without complaint and
# write screenshots that show the foam and the cuts. A fresh folder, so old pictures prove nothing.
set(level_run ${CMAKE_CURRENT_BINARY_DIR}/e2e-level)
add_test(NAME salon_headless_level_fresh
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${level_run})
add_test(NAME salon_headless_level_folder
  COMMAND ${CMAKE_COMMAND} -E make_directory ${level_run})
add_test(NAME salon_headless_level
  COMMAND salon --headless --scene NV_Datrang1 --data-dir ${level_run}/data
          --input ${CMAKE_CURRENT_LIST_DIR}/level.input --screenshot ${level_run}/last.png
  WORKING_DIRECTORY ${level_run})
set_tests_properties(salon_headless_level_fresh PROPERTIES FIXTURES_SETUP e2e_level_fresh)
set_tests_properties(salon_headless_level_folder PROPERTIES
  FIXTURES_SETUP e2e_level_folder FIXTURES_REQUIRED e2e_level_fresh)
set_tests_properties(salon_headless_level PROPERTIES FIXTURES_SETUP e2e_level_run
  FIXTURES_REQUIRED e2e_level_folder FAIL_REGULAR_EXPRESSION "error:;warning:" TIMEOUT 300)
# Around the head: the foam after the rub, the tangles gone after the comb, the shorter side lock
# and fringe after the cuts.
foreach(pair "start;lather" "washed;combed" "combed;cut")
  list(GET pair 0 before)
  list(GET pair 1 after)
  add_test(NAME salon_headless_level_${before}_to_${after}
    COMMAND e2e_shot_diff ${level_run}/${before}.png ${level_run}/${after}.png 150 150 420 550 0.02)
  set_tests_properties(salon_headless_level_${before}_to_${after} PROPERTIES FIXTURES_REQUIRED e2e_level_run)
endforeach()
