salon_add_tests(art
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ArtOutputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CustomerArtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HairArtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultArtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShapeSourceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StyleArtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WashArtTest.cpp
  DEPS artgen_core salon_render)
# The tests read the pictures the build draws.
add_dependencies(tests_art salon_assets)

add_test(NAME artgen_fails_on_a_broken_source
  COMMAND ${CMAKE_COMMAND} -DARTGEN=$<TARGET_FILE:artgen> -DART=${PROJECT_SOURCE_DIR}/content/art
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/artgen-broken -P ${CMAKE_CURRENT_LIST_DIR}/BrokenSourceRun.cmake)
set_tests_properties(artgen_fails_on_a_broken_source PROPERTIES LABELS art)

# The lit lock against the unlit one, on the real levels' screenshots.
salon_add_tests(litlock
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LitLockContrastTest.cpp
  DEPS salon_test_support
  TIMEOUT 300)
add_dependencies(tests_litlock salon_assets)
