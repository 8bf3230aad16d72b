salon_add_tests(anim
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ClipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimationEventTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkeletonAnimationTest.cpp
  DEPS salon_anim)
