# Warnings are errors everywhere in our own code.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow
                    -Wnon-virtual-dtor -Woverloaded-virtual -Werror)

# salon_library(NAME SOURCES... DEPS ...): one target per folder, headers included as "folder/File.hpp".
function(salon_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${SALON_LIBRARY_KIND} ${ARG_SOURCES})
  salon_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY SALON_LIBRARIES ${name})
endfunction()
