salon_add_tests(photo
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PhotoStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CaptureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RenderTargetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScenePhotoTest.cpp
  DEPS salon_test_support)

# Where the program keeps photos: the option, else the environment variable; starting creates nothing.
if(TARGET salon)
  add_test(NAME photo.PicturesDirOption
    COMMAND sh -c "d=$(mktemp -d) && out=$(\"$0\" --headless --frames 1 --pictures-dir \"$d/p\" 2>&1) && printf '%s' \"$out\" | grep -qF \"photos: $d/p/Salon\" && [ ! -e \"$d/p\" ]; s=$?; rm -rf \"$d\"; exit $s" $<TARGET_FILE:salon>)
  add_test(NAME photo.PicturesDirEnvironment
    COMMAND sh -c "d=$(mktemp -d) && out=$(SALON_PICTURES_DIR=\"$d\" \"$0\" --headless --frames 1 2>&1) && printf '%s' \"$out\" | grep -qF \"photos: $d/Salon\"; s=$?; rm -rf \"$d\"; exit $s" $<TARGET_FILE:salon>)
  set_tests_properties(photo.PicturesDirOption photo.PicturesDirEnvironment
    PROPERTIES LABELS photo ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
