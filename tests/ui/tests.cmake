salon_add_tests(ui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UIRectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RaycastTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PointerEventsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollRectTest.cpp
  DEPS salon_ui)
