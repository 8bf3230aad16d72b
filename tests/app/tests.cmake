salon_add_tests(app
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrefsFrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhotoLeftoversTest.cpp
  DEPS salon_runtime)

# The program refuses a script it cannot use instead of running an empty one.
add_test(NAME salon_refuses_a_folder_as_input
  COMMAND sh -c "\"$0\" --headless --input \"$1\"; test $? -eq 2" $<TARGET_FILE:salon> ${CMAKE_CURRENT_LIST_DIR})
