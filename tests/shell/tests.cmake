# The shell sources are compiled in directly so these tests do not wait on the rest of the game.
salon_add_tests(shell
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrefKeysTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveUltilTest.cpp
    ${PROJECT_SOURCE_DIR}/game/shell/PrefKeys.cpp
    ${PROJECT_SOURCE_DIR}/game/shell/SaveUltil.cpp
  DEPS salon_prefs)
