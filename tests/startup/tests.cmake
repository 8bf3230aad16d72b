salon_add_tests(startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/AssetTreeTest.cpp DEPS salon_runtime)
if(TARGET salon_assets)
  add_dependencies(tests_startup salon_assets)
endif()

foreach(case missing empty no-manifest)
  add_test(NAME salon_stops_without_assets_${case}
    COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DCASE=${case}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/no-assets-${case} -P ${CMAKE_CURRENT_LIST_DIR}/NoAssetsRun.cmake)
  set_tests_properties(salon_stops_without_assets_${case} PROPERTIES LABELS startup)
endforeach()
