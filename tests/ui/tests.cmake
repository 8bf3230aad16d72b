salon_add_tests(ui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/UIRectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RaycastTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PointerEventsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollRectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollClipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RaycasterSwitchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonTest.cpp
  DEPS salon_ui)

# Text needs the real rasteriser and the font in the asset tree.
salon_add_tests(ui_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
  DEPS salon_ui salon_backend_sdl)
if(TARGET salon_fonts)
  add_dependencies(tests_ui_text salon_fonts)
endif()

# Press feedback and idle effects of the game's buttons, in the headless game world.
salon_add_tests(ui_press
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PressFeedbackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RandomEffButtonTest.cpp
  DEPS salon_test_support)
