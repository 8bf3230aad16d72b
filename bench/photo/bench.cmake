salon_add_bench(photo SOURCES ${CMAKE_CURRENT_LIST_DIR}/PhotoBench.cpp DEPS salon_runtime salon_backend_sdl)
