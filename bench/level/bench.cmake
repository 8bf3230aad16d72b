salon_add_bench(level SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp DEPS salon_runtime)
if(TARGET salon_assets)
  add_dependencies(bench_level salon_assets)
endif()
