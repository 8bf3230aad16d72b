salon_add_tests(flow
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneFlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PauseDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParentsCornerTest.cpp
  DEPS salon_test_support)
if(TARGET salon_assets)
  add_dependencies(tests_flow salon_assets)
endif()
