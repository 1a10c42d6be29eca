# Runs one content generator script at build time:
#   cmake -DSCRIPT=<file.py> -DOUT=<dir> -DSTAMP=<file> -DWHAT=<art|sound> -P RunGenerator.cmake
# A script that is not written yet is skipped with a message, so the rest of the
# content still builds; a script that fails stops the build.
if(NOT EXISTS "${SCRIPT}")
  message(STATUS "content: no ${WHAT} generator yet (${SCRIPT}); skipping ${WHAT}")
else()
  set(ENV{PYTHONDONTWRITEBYTECODE} 1)
  file(MAKE_DIRECTORY "${OUT}")
  execute_process(COMMAND /usr/bin/python3 "${SCRIPT}" --out "${OUT}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "content: the ${WHAT} generator failed (${result}): ${SCRIPT}")
  endif()
endif()
file(TOUCH "${STAMP}")
