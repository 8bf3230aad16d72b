salon_add_tests(input
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PointerPickerTest.cpp
  DEPS salon_input)
