salon_add_bench(audio SOURCES ${CMAKE_CURRENT_LIST_DIR}/MixerBench.cpp DEPS salon_audio)
salon_add_bench(audio_soak SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceSoakBench.cpp
  DEPS salon_backend_sdl soundgen_core)
