salon_add_tests(catalogue
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueListsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconIntoImageTest.cpp
  DEPS salon_test_support salon_online_test_server)

# The title's catalogue end to end: the real start-up, online, offline from what was kept, and
# with neither.
salon_add_tests(catalogue_e2e
  SOURCES ${PROJECT_SOURCE_DIR}/tests/e2e/CatalogueEndToEndTest.cpp
  DEPS salon_runtime salon_backend_sdl salon_online_test_server
  TIMEOUT 300)
if(TARGET salon_assets)
  add_dependencies(tests_catalogue_e2e salon_assets)
endif()
