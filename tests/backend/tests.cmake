salon_add_tests(backend
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HeadlessBackendTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenDiffTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlBackendTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowStretchTest.cpp
  DEPS salon_backend_headless salon_backend_sdl)
