salon_add_bench(paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/PaintBench.cpp DEPS salon_runtime salon_backend_sdl)
