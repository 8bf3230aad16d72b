# artgen on a copy of the art sources plus one broken picture: the run must fail so the build
# stops, name the file and line, leave that picture out and still draw the rest.
file(REMOVE_RECURSE ${WORK})
file(COPY ${ART}/ DESTINATION ${WORK}/art)
file(WRITE ${WORK}/art/broken.shapes
  "sprite ui/broken\npixels 10 10\nrect 0 0 10 10 fill=#ff0000\ncircle nan 0 1 fill=#ffffff\n")
execute_process(COMMAND ${ARTGEN} ${WORK}/out --art ${WORK}/art --threads 2
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "artgen exited 0 on a broken source:\n${said}")
endif()
if(NOT said MATCHES "broken.shapes:4: not a finite number")
  message(FATAL_ERROR "no line naming the broken file and line:\n${said}")
endif()
if(EXISTS ${WORK}/out/ui/broken.png)
  message(FATAL_ERROR "the broken source was drawn")
endif()
if(NOT EXISTS ${WORK}/out/ui/tray.png OR NOT EXISTS ${WORK}/out/sprites.meta)
  message(FATAL_ERROR "the good sources were not drawn")
endif()
file(REMOVE_RECURSE ${WORK})
