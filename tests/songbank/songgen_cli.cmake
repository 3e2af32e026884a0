# Runs the songgen tool into an empty directory and compares what it writes with the committed
# images: the command-line path regenerates the same files as the library does in-process.
#   cmake -DSONGGEN=<tool> -DSOURCE=<repository> -DOUT=<scratch directory> -P songgen_cli.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${SONGGEN}" --out "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "songgen failed: ${status}")
endif()
file(GLOB written RELATIVE "${OUT}" "${OUT}/songbank/data/*.xm" "${OUT}/java/data/*.xm")
list(LENGTH written count)
if(NOT count EQUAL 28)
  message(FATAL_ERROR "songgen wrote ${count} files, not 28")
endif()
foreach(path IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${path}" "${SOURCE}/${path}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${path} differs from the committed file")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
