salon_add_tests(shell
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrefKeysTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveUltilTest.cpp
  DEPS salon_game)
