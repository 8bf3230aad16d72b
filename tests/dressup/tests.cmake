salon_add_tests(dressup
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ItemManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DressButtonsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WardrobeTest.cpp
  DEPS salon_content salon_test_support)
if(TARGET salon_assets)
  add_dependencies(tests_dressup salon_assets)
endif()
