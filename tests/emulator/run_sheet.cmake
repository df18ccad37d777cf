# Runs `morvex` once and compares its exit status, standard output and standard error with
# what is expected: -DMORVEX=program, -DLIBRARY=extension (empty: the one beside `morvex`),
# -DRUNNER=emulator for a cross-built program (Wine), and either
#   -DSHEET=folder/NAME.events   to play the sheet from its folder, expecting NAME.out,
#                                NAME.err and the sheet's "#! args:" and "#! status:" lines, or
#   -DARGS=a;b;c -DSTATUS=N -DEXPECTED=base   to run `morvex a b c`, expecting base.out, base.err.
# A missing .out or .err file expects that stream to be empty, a sheet without a status 0.
cmake_minimum_required(VERSION 3.25)

set(expected_status 0)
if(DEFINED SHEET)
  get_filename_component(folder ${SHEET} DIRECTORY)
  get_filename_component(name ${SHEET} NAME)
  string(REGEX REPLACE "\\.events$" "" base ${SHEET})
  set(arguments play ${name})
  file(STRINGS ${SHEET} header REGEX "^#! ")
  foreach(entry IN LISTS header)
    if(entry MATCHES "^#! args: *(.*)$")
      separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
      list(APPEND arguments ${extra})
    elseif(entry MATCHES "^#! status: *([0-9]+)")
      set(expected_status ${CMAKE_MATCH_1})
    endif()
  endforeach()
else()
  set(folder ${CMAKE_CURRENT_BINARY_DIR})
  set(base ${EXPECTED})
  set(arguments ${ARGS})
  set(expected_status ${STATUS})
endif()
foreach(stream out err)
  set(expected_${stream} "")
  if(EXISTS ${base}.${stream})
    file(READ ${base}.${stream} expected_${stream})
  endif()
endforeach()

set(ENV{MORVEX_LIBRARY} "${LIBRARY}")
execute_process(COMMAND ${RUNNER} ${MORVEX} ${arguments}
                WORKING_DIRECTORY ${folder}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
# A Windows program writes its lines ending in CR LF.
if(MORVEX MATCHES "\\.exe$")
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
endif()

set(expected "status ${expected_status}\n--- standard output\n${expected_out}--- standard error\n${expected_err}")
set(got "status ${status}\n--- standard output\n${out}--- standard error\n${err}")
if(NOT got STREQUAL expected)
  message(FATAL_ERROR "morvex ${arguments} (in ${folder}) gave\n${got}\ninstead of\n${expected}")
endif()
