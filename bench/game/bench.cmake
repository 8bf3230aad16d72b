salon_add_bench(game SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameBench.cpp DEPS salon_runtime)
# It starts the program itself for the cold start.
add_dependencies(bench_game salon)
if(TARGET salon_assets)
  add_dependencies(bench_game salon_assets)
endif()
