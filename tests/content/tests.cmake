salon_add_tests(content SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelFileTest.cpp DEPS salon_content)
