# Needs the tests' local web server (built with SALON_TESTS).
if(TARGET salon_online_test_server)
  salon_add_bench(online SOURCES ${CMAKE_CURRENT_LIST_DIR}/OnlineBench.cpp DEPS salon_online salon_online_test_server)
endif()
