salon_add_tests(render
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Texture2DTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlainPngTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoftwareRendererTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PartialRedrawTest.cpp
  DEPS salon_render)
