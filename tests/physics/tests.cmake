salon_add_tests(physics
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ColliderShapeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConvexDecompositionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TriggerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListenerTest.cpp
  DEPS salon_physics)
