# The real program, made to crash on purpose, must leave a report that its next start names.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(run ${CMAKE_COMMAND} -E env SALON_ASSET_DIR=${ASSETS} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        ${SALON} --headless --mute --data-dir ${WORK}/data --pictures-dir ${WORK}/pictures --scene Home)
execute_process(COMMAND ${run} --crash-after-frames 3
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(rc EQUAL 0)
  message(FATAL_ERROR "the crashing run ended well (exit 0):\n${err}")
endif()
file(GLOB reports ${WORK}/data/crash-reports/crash-*.txt)
list(LENGTH reports count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one crash report, found ${count} (exit ${rc}):\n${err}")
endif()
get_filename_component(report ${reports} NAME)

execute_process(COMMAND ${run} --frames 3
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
file(REMOVE_RECURSE ${WORK})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the next start failed (exit ${rc}):\n${err}")
endif()
string(FIND "${err}" "crash report from an earlier run: ${report}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the next start did not name ${report}:\n${err}")
endif()
