# The browser build: `emcmake cmake -DSALON_WEB=ON` (scripts/web.sh does it all). Only the game, its
# SDL backend and the program are built; the pictures and sounds come ready-made from a desktop
# build's asset tree (SALON_WEB_ASSETS), HTTP goes through the page's fetch, and nothing needs
# threads, so the page works on any plain web server (no cross-origin isolation).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "SALON_WEB needs emscripten's toolchain (emcmake cmake ...; see scripts/web.sh)")
endif()
set(SALON_TESTS OFF CACHE BOOL "" FORCE)
set(SALON_BENCH OFF CACHE BOOL "" FORCE)
set(SALON_SHARED OFF CACHE BOOL "" FORCE)
set(SALON_WEB_ASSETS "" CACHE PATH "The asset tree a desktop build made (its artgen and soundgen)")
if(NOT IS_DIRECTORY "${SALON_WEB_ASSETS}")
  message(FATAL_ERROR "SALON_WEB_ASSETS='${SALON_WEB_ASSETS}' is not a folder: build salon_assets natively first")
endif()

# The game's fail-soft reading (bad files, bad JSON) catches exceptions: keep them on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What emscripten's older libc++ lacks of C++20.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)
# Its compiler (clang 14) runs C++20 coroutines on that library's experimental names, and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Work that runs on threads on the desktop runs on the main thread here.
add_compile_definitions(SALON_NO_THREADS=1)

set(SALON_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# salon_web_program(TARGET): links TARGET as the page's program, salon.js + salon.wasm + salon.data;
# the asset tree is packed at /assets and the interface font where the desktop finds it, both as
# cmake/web-assets.sh makes them smaller for the download.
function(salon_web_program target)
  set(packed ${CMAKE_BINARY_DIR}/web-assets)
  add_custom_command(OUTPUT ${packed}/.stamp
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/web-assets.sh ${SALON_WEB_ASSETS} ${SALON_WEB_FONT} ${packed}
    COMMAND ${CMAKE_COMMAND} -E touch ${packed}/.stamp
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/web-assets.sh ${SALON_WEB_ASSETS}/.artgen.stamp ${SALON_WEB_ASSETS}/.soundgen.stamp
    COMMENT "Packing the pictures, sounds and font for the browser")
  add_custom_target(${target}_web_assets DEPENDS ${packed}/.stamp)
  add_dependencies(${target} ${target}_web_assets)
  # SDL's browser sound calls these; autoResumeAudioContext starts the sound at the first touch.
  # (In a file: the names' "$" does not survive the build tool's quoting.)
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  # SDL2_ttf's own file names FreeType (and it zlib) only for shared linking.
  pkg_check_modules(WEB_FREETYPE REQUIRED IMPORTED_TARGET freetype2 zlib)
  target_link_libraries(${target} PRIVATE PkgConfig::WEB_FREETYPE)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=1
    -sFORCE_FILESYSTEM=1
    # The home folder is kept in the browser's storage (web/storage.js).
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','ENV']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
    "SHELL:--preload-file ${packed}/assets@/assets"
    "SHELL:--preload-file ${packed}/font.ttf@${SALON_WEB_FONT}")
  # SDL's GL renderer asks WebGL once per pairing whether its target is complete, not each frame.
  target_link_options(${target} PRIVATE "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/backend/sdl/WebGlTargets.js")
  # The packed files are part of the link: redo it when the art or the sounds change.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed}/.stamp
    ${PROJECT_SOURCE_DIR}/platform/backend/sdl/WebGlTargets.js)
endfunction()

# Most of a file's compile time here is reading the standard library's and the engine's core
# headers again. SALON_WEB_PCH reads them once for every library of the game. Off by default:
# ccache does not cache what is compiled against a precompiled header, and with ccache the
# rebuilds are cheaper still (scripts/web.sh turns it on when there is no ccache).
option(SALON_WEB_PCH "Precompile the headers nearly every file of the game includes, once for all" OFF)
function(salon_web_share_pch)
  salon_pch_library(salon_web_pch
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <random>
    <span> <string> <string_view> <unordered_map> <utility> <vector>
    [["platform/core/Log.hpp"]] [["platform/core/Component.hpp"]] [["platform/core/GameObject.hpp"]]
    [["platform/core/World.hpp"]] [["platform/core/Math.hpp"]])
  target_include_directories(salon_web_pch PRIVATE ${PROJECT_SOURCE_DIR})
  get_property(libraries GLOBAL PROPERTY SALON_LIBRARIES)
  foreach(target ${libraries} salon)
    target_precompile_headers(${target} REUSE_FROM salon_web_pch)
  endforeach()
endfunction()
if(SALON_WEB_PCH)
  # Once every library is known: at the end of the top folder.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL salon_web_share_pch)
endif()
