salon_add_bench(workload SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorkloadBench.cpp DEPS salon_input salon_physics salon_tween)
