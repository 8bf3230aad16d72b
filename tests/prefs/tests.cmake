salon_add_tests(prefs
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PlayerPrefsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DamagedFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataDirTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderLockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AtomicFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrefsCodecTest.cpp
  DEPS salon_prefs)
