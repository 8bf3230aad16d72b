salon_add_tests(resources SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WavCodecTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourcesTest.cpp
  DEPS salon_resources)
if(TARGET salon_fonts)
  add_dependencies(tests_resources salon_fonts)
endif()
