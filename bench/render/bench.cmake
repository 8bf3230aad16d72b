salon_add_bench(render SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp DEPS salon_render)
