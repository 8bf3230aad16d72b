salon_add_bench(tween SOURCES ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp DEPS salon_tween)
