# The real program pointed at an asset tree it cannot use: it must stop at once with the no-assets
# exit code and a single line naming the folder, instead of a blank screen and success.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(CASE STREQUAL "empty")
  file(MAKE_DIRECTORY ${WORK}/assets)
elseif(CASE STREQUAL "no-manifest")
  file(WRITE ${WORK}/assets/ui/tray.png "png")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SALON_ASSET_DIR=${WORK}/assets SALON_DATA_DIR=${WORK}/data
                        ${SALON} --headless --frames 5
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
file(REMOVE_RECURSE ${WORK})
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "exit code ${rc}, expected 3\n${out}${err}")
endif()
string(STRIP "${err}" said)
string(FIND "${said}" "\n" newline)
if(NOT newline EQUAL -1 OR NOT said MATCHES "${WORK}/assets")
  message(FATAL_ERROR "expected one line naming ${WORK}/assets, got:\n${err}")
endif()
