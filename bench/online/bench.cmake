# Needs the tests' local web server (built with SALON_TESTS).
if(TARGET salon_online_test_server)
  salon_add_bench(online SOURCES ${CMAKE_CURRENT_LIST_DIR}/OnlineBench.cpp DEPS salon_online salon_online_test_server)
  salon_add_bench(online_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp
    DEPS salon_runtime salon_online_test_server)
  salon_add_bench(online_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp
    DEPS salon_runtime salon_online_test_server)
  if(TARGET salon_assets)
    add_dependencies(bench_online_startup salon_assets)
    add_dependencies(bench_online_frames salon_assets)
  endif()
endif()
