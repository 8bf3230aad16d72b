salon_add_tests(paint
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PaintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChangedPartTest.cpp
  DEPS salon_test_support salon_backend_sdl)
