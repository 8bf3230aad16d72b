salon_add_tests(content SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelFileTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LevelTargetTest.cpp DEPS salon_content artgen_core)
# The committed levels are checked against the pictures the build draws.
if(TARGET salon_assets)
  add_dependencies(tests_content salon_assets)
endif()
# The target card, the result screen and the finish are built in the headless game world, with the generated art.
target_sources(tests_content PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TargetCardTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PhotoScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmallPicturesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/HairPaletteTest.cpp)
target_link_libraries(tests_content PRIVATE salon_test_support)
# The story levels and the customers' looks, read from the committed files and built with the art.
target_sources(tests_content PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StoryLevelsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CustomerLooksTest.cpp)
