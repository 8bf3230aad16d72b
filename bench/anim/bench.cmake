salon_add_bench(anim SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimBench.cpp DEPS salon_anim)
