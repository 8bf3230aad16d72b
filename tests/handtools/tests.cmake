salon_add_tests(handtools
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SweepToolsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SprayEffectTest.cpp
  DEPS salon_test_support)
