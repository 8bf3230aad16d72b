salon_add_tests(sound
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MusicTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundEffectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundSettingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SnipSoundTest.cpp
  DEPS salon_test_support)

# A window opens the sound device unless --mute says not to; headless never opens one.
if(TARGET salon)
  add_test(NAME sound.WindowOpensTheSoundDevice
    COMMAND sh -c "\"$0\" --frames 3 2>&1 | grep -q \"SDL audio: 'dummy' driver\"" $<TARGET_FILE:salon>)
  add_test(NAME sound.MuteOpensNoSoundDevice
    COMMAND sh -c "out=$(\"$0\" --mute --frames 3 2>&1) && ! printf '%s' \"$out\" | grep -q 'SDL audio'" $<TARGET_FILE:salon>)
  add_test(NAME sound.HeadlessOpensNoSoundDevice
    COMMAND sh -c "out=$(\"$0\" --headless --frames 3 2>&1) && ! printf '%s' \"$out\" | grep -q 'SDL audio'" $<TARGET_FILE:salon>)
  set_tests_properties(sound.WindowOpensTheSoundDevice sound.MuteOpensNoSoundDevice sound.HeadlessOpensNoSoundDevice
    PROPERTIES LABELS sound ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
