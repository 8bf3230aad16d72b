salon_add_tests(pickers
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ColourPickerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelTest.cpp
  DEPS salon_content salon_test_support)
