# The local web server the online tests and benchmarks talk to.
add_library(salon_online_test_server STATIC ${CMAKE_CURRENT_LIST_DIR}/TestServer.cpp)
target_link_libraries(salon_online_test_server PUBLIC PkgConfig::HTTPLIB salon_render)
target_include_directories(salon_online_test_server PUBLIC ${PROJECT_SOURCE_DIR})

salon_add_tests(online
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HttpClientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrashReporterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LargestAllocation.cpp
  DEPS salon_online salon_online_test_server)
