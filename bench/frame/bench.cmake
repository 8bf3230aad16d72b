salon_add_bench(frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp DEPS salon_runtime)
if(TARGET salon_assets)
  add_dependencies(bench_frame salon_assets)
endif()
