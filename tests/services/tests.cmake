salon_add_tests(services
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseHelperTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppReviewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupServicesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpRemoteConfigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineStartupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoredFilesStartupTest.cpp
  DEPS salon_test_support salon_online_test_server)
if(TARGET salon_assets)
  add_dependencies(tests_services salon_assets)
endif()

add_test(NAME services.ACrashLeavesAReportTheNextStartNames
  COMMAND ${CMAKE_COMMAND} -DSALON=$<TARGET_FILE:salon> -DASSETS=${SALON_ASSET_DIR}
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/crash-run -P ${CMAKE_CURRENT_LIST_DIR}/CrashRun.cmake)
set_tests_properties(services.ACrashLeavesAReportTheNextStartNames PROPERTIES LABELS services)

# With no address the program loads no part of libcurl; with one but no libcurl it says so once
# and plays offline.
set(curl_run ${CMAKE_CURRENT_BINARY_DIR}/curl-run)
add_test(NAME services.NoAddressLoadsNoLibcurl
  COMMAND salon --headless --frames 2 --mute --data-dir ${curl_run}/none --pictures-dir ${curl_run}/pictures)
set_tests_properties(services.NoAddressLoadsNoLibcurl PROPERTIES LABELS services
  ENVIRONMENT "LD_DEBUG=libs;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
  PASS_REGULAR_EXPRESSION "first frame after" FAIL_REGULAR_EXPRESSION "libcurl")
add_test(NAME services.AnAddressWithoutLibcurlPlaysOffline
  COMMAND salon --headless --frames 2 --mute --remote-config-url http://127.0.0.1:9/settings
          --data-dir ${curl_run}/missing --pictures-dir ${curl_run}/pictures)
set_tests_properties(services.AnAddressWithoutLibcurlPlaysOffline PROPERTIES LABELS services
  ENVIRONMENT "SALON_LIBCURL=libcurl-not-here.so;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
  PASS_REGULAR_EXPRESSION "http: libcurl is not installed \\(libcurl-not-here.so[^\n]*\n(.*\n)*[^\n]*first frame after")
