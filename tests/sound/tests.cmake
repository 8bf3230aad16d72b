salon_add_tests(sound
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MusicTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundEffectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundSettingTest.cpp
  DEPS salon_test_support)
