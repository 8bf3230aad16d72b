salon_add_tests(catalogue
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueListsTest.cpp
  DEPS salon_test_support salon_online_test_server)
