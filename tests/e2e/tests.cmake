salon_add_tests(e2e SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScissorsEndToEndTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WashingEndToEndTest.cpp DEPS salon_runtime)
if(TARGET salon_assets)
  add_dependencies(tests_e2e salon_assets)
endif()

# The program itself, headless, through the same script: it must run it and write its screenshot.
add_test(NAME salon_headless_script
  COMMAND ${CMAKE_COMMAND} -E env SALON_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e-data
          $<TARGET_FILE:salon> --headless --input ${CMAKE_CURRENT_LIST_DIR}/scissors.input
          --screenshot ${CMAKE_CURRENT_BINARY_DIR}/e2e-last.png
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(salon_headless_script PROPERTIES FAIL_REGULAR_EXPRESSION "error:")
add_test(NAME salon_help COMMAND salon --help)
set_tests_properties(salon_help PROPERTIES PASS_REGULAR_EXPRESSION "--input FILE")
# Counts that would never end a headless run are refused.
foreach(bad "--frames;nan" "--frames;1e30" "--seconds;inf")
  string(REPLACE ";" "_" name "${bad}")
  add_test(NAME salon_refuses${name} COMMAND salon --headless ${bad})
  set_tests_properties(salon_refuses${name} PROPERTIES WILL_FAIL TRUE TIMEOUT 20)
endforeach()
# The washing stage through the program itself: the whole script must run without an error.
add_test(NAME salon_headless_washing
  COMMAND ${CMAKE_COMMAND} -E env SALON_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e-washing-data
          $<TARGET_FILE:salon> --headless --input ${CMAKE_CURRENT_LIST_DIR}/washing.input
          --screenshot ${CMAKE_CURRENT_BINARY_DIR}/e2e-washing-last.png
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(salon_headless_washing PROPERTIES FAIL_REGULAR_EXPRESSION "error:")
