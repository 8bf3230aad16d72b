# The Debian package, unpacked and played. Only in an optimised build without the sanitizers: the
# package is what players get, and a sanitized program would not run outside the build.
if(NOT SALON_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
  find_program(DPKG_DEB dpkg-deb)
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(DPKG_DEB AND DPKG_SHLIBDEPS)
    add_test(NAME salon_debian_package
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/tests/e2e/level.input)
    set_tests_properties(salon_debian_package PROPERTIES LABELS install TIMEOUT 300
      FAIL_REGULAR_EXPRESSION "FAIL:")
  else()
    message(WARNING "dpkg-deb or dpkg-shlibdeps is missing (package dpkg-dev); the package test is left out")
  endif()
endif()

# The desktop window's remembered fullscreen choice, through the real program.
add_test(NAME salon_fullscreen_is_remembered
  COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${SALON_ASSET_DIR}
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/fullscreen-run -P ${CMAKE_CURRENT_LIST_DIR}/FullscreenRun.cmake)
set_tests_properties(salon_fullscreen_is_remembered PROPERTIES LABELS install TIMEOUT 120)
