salon_add_bench(physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp DEPS salon_input salon_physics)
