salon_add_tests(scene
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SalonToolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsCornerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HairClipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NextStepHintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClearOfTheHairTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StylingMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FinishStageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StepTimingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PressOwnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GrownUpGateScreensTest.cpp
  DEPS salon_test_support)
if(TARGET salon_assets)
  add_dependencies(tests_scene salon_assets)
endif()
