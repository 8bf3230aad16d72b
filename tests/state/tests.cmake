salon_add_tests(state
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrefKeysTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveUltilTest.cpp
  DEPS salon_game salon_test_support)
