# A seeded random child plays each screen; the checks run on every frame. Under the sanitizers
# each play is a few thousand frames of the real scenes, about two seconds; a hang ends early.
salon_add_tests(child SOURCES ${CMAKE_CURRENT_LIST_DIR}/RandomChildTest.cpp DEPS salon_test_support TIMEOUT 300)
if(TARGET salon_assets)
  add_dependencies(tests_child salon_assets)
endif()
