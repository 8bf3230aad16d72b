salon_add_tests(drawing SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpriteDrawingTest.cpp DEPS salon_resources salon_render)
