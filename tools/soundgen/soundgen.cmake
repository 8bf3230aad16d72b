# soundgen makes every sound of the game; run at build time like artgen, into the same asset tree.
add_library(soundgen_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Catalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dsp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Instruments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Music.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OggWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Voice.cpp)
target_include_directories(soundgen_core PUBLIC ${PROJECT_SOURCE_DIR})
# Debian's libvorbis (libvorbis-dev) writes the sounds as Ogg Vorbis.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(soundgen_core PUBLIC PkgConfig::VORBISENC)

add_executable(soundgen ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(soundgen PRIVATE soundgen_core salon_core)

set(sound_stamp ${SALON_ASSET_DIR}/.soundgen.stamp)
add_custom_command(
  OUTPUT ${sound_stamp}
  COMMAND soundgen ${SALON_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${sound_stamp}
  DEPENDS soundgen ${PROJECT_SOURCE_DIR}/game/sound/SoundNames.hpp
  COMMENT "Making the sounds into ${SALON_ASSET_DIR}/sounds"
  VERBATIM)
add_custom_target(salon_sounds ALL DEPENDS ${sound_stamp})
# Whatever needs the asset tree needs the sounds too (salon_assets is defined later in this folder).
cmake_language(DEFER CALL add_dependencies salon_assets salon_sounds)
