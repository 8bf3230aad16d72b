salon_add_tests(character
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CharControlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FaceTest.cpp
  DEPS salon_test_support)
