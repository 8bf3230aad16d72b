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
    ${CMAKE_CURRENT_LIST_DIR}/TypedCallTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServiceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainThreadQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartedWhileLockedTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateFolderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreparationQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RandomRangeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobPoolTest.cpp
  DEPS salon_core)

# A typed delayed call names its method at compile time: a real name builds, a misspelt one does not.
set(typed_invoke_compile ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${PROJECT_SOURCE_DIR}
    ${CMAKE_CURRENT_LIST_DIR}/compile/TypedInvoke.cpp)
add_test(NAME TypedInvoke.ARealMethodCompiles COMMAND ${typed_invoke_compile} -DMETHOD=Tick)
add_test(NAME TypedInvoke.AMisspeltMethodDoesNotCompile COMMAND ${typed_invoke_compile} -DMETHOD=Tikc)
set_tests_properties(TypedInvoke.ARealMethodCompiles PROPERTIES LABELS core)
set_tests_properties(TypedInvoke.AMisspeltMethodDoesNotCompile PROPERTIES LABELS core
    PASS_REGULAR_EXPRESSION "Tikc.*is not a member of")
