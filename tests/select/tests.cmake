# The level list: its behaviours in small fixtures, and the whole screen built with the generated art.
salon_add_tests(select
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SelectBehavioursTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelSelectSceneTest.cpp
  DEPS salon_content salon_test_support)
