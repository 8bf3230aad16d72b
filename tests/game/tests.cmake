salon_add_tests(game SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HairComponentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScissorsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HairRewardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClonesAndSortingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlickTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColourRuleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MethodNamesTest.cpp
  DEPS salon_test_support)
