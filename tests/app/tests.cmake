salon_add_tests(app SOURCES ${CMAKE_CURRENT_LIST_DIR}/InputScriptTest.cpp DEPS salon_runtime)
