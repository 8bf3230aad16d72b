salon_add_bench(startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp DEPS salon_prefs)
# It starts the program itself.
add_dependencies(bench_startup salon)
if(TARGET salon_assets)
  add_dependencies(bench_startup salon_assets)
endif()
