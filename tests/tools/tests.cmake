salon_add_tests(tools
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DrapItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompanionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenMoversTest.cpp
  DEPS salon_test_support)
