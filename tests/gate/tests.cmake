salon_add_tests(gate
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OpenAddressTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GrownUpCheckTest.cpp
  DEPS salon_game salon_test_support)
