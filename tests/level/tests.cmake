salon_add_tests(level SOURCES ${CMAKE_CURRENT_LIST_DIR}/TargetTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CheckCompareTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FinishScreenTest.cpp
  DEPS salon_test_support)
