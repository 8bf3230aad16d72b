salon_add_tests(shell
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrefKeysTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveUltilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OpenAddressTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GrownUpCheckTest.cpp
  DEPS salon_game salon_test_support)
