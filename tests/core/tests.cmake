salon_add_tests(core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameOrderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DelayedCallTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoroutineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstantiateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FindTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CallbackMaskTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DispatchTest.cpp
  DEPS salon_core)
