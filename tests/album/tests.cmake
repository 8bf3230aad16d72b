salon_add_tests(album SOURCES ${CMAKE_CURRENT_LIST_DIR}/AlbumTest.cpp DEPS salon_test_support)
if(TARGET salon_assets)
  add_dependencies(tests_album salon_assets)
endif()
