salon_add_tests(art
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ArtOutputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HairArtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShapeSourceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WashArtTest.cpp
  DEPS artgen_core)
# The tests read the pictures the build draws.
add_dependencies(tests_art salon_assets)
