salon_add_tests(audio
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MixerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioSourceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlAudioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeneratedSoundsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OggCodecTest.cpp
  DEPS salon_test_support salon_audio salon_backend_headless salon_backend_sdl soundgen_core)
add_dependencies(tests_audio salon_sounds)
