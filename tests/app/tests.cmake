salon_add_tests(app
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FrameStatsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrefsFrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoLeftoversTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenshotTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttachLaterTest.cpp
  DEPS salon_runtime)

# The program refuses a script it cannot use instead of running an empty one.
add_test(NAME salon_refuses_a_folder_as_input
  COMMAND sh -c "\"$0\" --headless --input \"$1\"; test $? -eq 2" $<TARGET_FILE:salon> ${CMAKE_CURRENT_LIST_DIR})

# The program's screenshots replace only regular files and a script's stay in the working folder.
add_test(NAME salon_screenshots_replace_only_regular_files
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/ScreenshotTargets.sh $<TARGET_FILE:salon>)
set_tests_properties(salon_screenshots_replace_only_regular_files PROPERTIES LABELS app TIMEOUT 60
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
