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
