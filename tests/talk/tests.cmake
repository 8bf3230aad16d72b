salon_add_tests(talk
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TalkPopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HintsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoryInLevelTest.cpp
  DEPS salon_test_support)
if(TARGET salon_assets)
  add_dependencies(tests_talk salon_assets)
endif()
