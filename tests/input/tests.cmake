salon_add_tests(input
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PointerPickerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChangesInCallbacksTest.cpp
  DEPS salon_input salon_tween salon_ui)
