salon_add_tests(tween
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenTimingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenPropertyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenLifetimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenRepeatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweensStartedInCallbacksTest.cpp
  DEPS salon_tween)
