salon_add_bench(select SOURCES ${CMAKE_CURRENT_LIST_DIR}/SelectBench.cpp DEPS salon_runtime)
if(TARGET salon_assets)
  add_dependencies(bench_select salon_assets)
endif()
