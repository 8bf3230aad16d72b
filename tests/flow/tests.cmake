salon_add_tests(flow
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneFlowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PauseDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParentsCornerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScenePreparationTest.cpp
  DEPS salon_test_support salon_backend_sdl)
if(TARGET salon_assets)
  add_dependencies(tests_flow salon_assets)
endif()

# The program itself, started twice on one data folder: the first start opens on the terms and
# their tick goes on to start-up; the next start opens on start-up and never shows them.
if(TARGET salon)
  add_test(NAME flow.TermsOnce
    COMMAND sh -c "d=$(mktemp -d) && first=$(\"$0\" --headless --mute --data-dir \"$d\" --input \"$1\" 2>&1) && next=$(\"$0\" --headless --mute --frames 2 --data-dir \"$d\" 2>&1) && printf '%s' \"$first\" | grep -qF \"scene 'Terms' loaded\" && printf '%s' \"$first\" | grep -qF \"scene 'HomeLoading' loaded\" && printf '%s' \"$next\" | grep -qF \"scene 'HomeLoading' loaded\" && ! printf '%s' \"$next\" | grep -qF \"scene 'Terms'\"; s=$?; rm -rf \"$d\"; exit $s"
      $<TARGET_FILE:salon> ${CMAKE_CURRENT_LIST_DIR}/accept_terms.input)
  set_tests_properties(flow.TermsOnce PROPERTIES LABELS flow ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
