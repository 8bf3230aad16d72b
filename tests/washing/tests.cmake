salon_add_tests(washing
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BubbleManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShowerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BottleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RubbingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DryerCombTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MirrorSteamTest.cpp
  DEPS salon_test_support)
