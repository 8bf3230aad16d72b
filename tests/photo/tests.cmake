salon_add_tests(photo
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PhotoStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CaptureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderTargetTest.cpp
  DEPS salon_test_support)
