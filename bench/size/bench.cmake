# `cmake --build build --target bench_size` prints the shipped program's and the assets' size.
add_custom_target(bench_size
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/size.sh ${PROJECT_BINARY_DIR}
  DEPENDS salon salon_assets
  USES_TERMINAL
  COMMENT "The game's size as shipped")
