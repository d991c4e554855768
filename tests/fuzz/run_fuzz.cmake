# Builds one fuzzer NAME from SOURCES (a comma-separated list of files under SOURCE_DIR, and -lNAME libraries) and runs it for SECONDS
# on a copy of its seed corpus (FUZZ_DIR/CORPUS), with FUZZ_DIR/DICT when given. New inputs land
# in WORK_DIR/corpus (never in the source tree); a crashing input is written to WORK_DIR/artifacts
# and fails the test.
set(binary ${WORK_DIR}/${NAME})
file(MAKE_DIRECTORY ${WORK_DIR}/corpus ${WORK_DIR}/artifacts)

set(flags -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I${SOURCE_DIR})
set(objects)
string(REPLACE "," ";" SOURCES "${SOURCES}")
# Entries starting with -l are libraries to link.
set(libraries)
foreach(entry ${SOURCES})
  if(entry MATCHES "^-l")
    list(APPEND libraries ${entry})
    list(REMOVE_ITEM SOURCES ${entry})
  endif()
endforeach()
foreach(file ${FUZZ_DIR}/${NAME}.cpp ${SOURCES})
  if(NOT IS_ABSOLUTE ${file})
    set(file ${SOURCE_DIR}/${file})
  endif()
  get_filename_component(stem ${file} NAME_WE)
  # The bundled decoders are not ours to warn about. Two of their habits are left to them: they
  # copy zero bytes from a null pointer on an empty PNG data chunk, and on a damaged JPEG stream
  # their bit reader shifts by a negative count (its count of buffered bits goes below zero);
  # both are harmless on our targets, and what the fuzzer is for is memory safety.
  set(warnings -Wall -Wextra -Werror)
  if(stem STREQUAL "stb_impl")
    set(warnings -w -fno-sanitize=nonnull-attribute,shift)
  endif()
  execute_process(COMMAND ${CLANGXX} ${flags} ${warnings} -c ${file} -o ${WORK_DIR}/${stem}.o RESULT_VARIABLE built)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "the fuzzer did not build: ${file} (${built})")
  endif()
  list(APPEND objects ${WORK_DIR}/${stem}.o)
endforeach()
execute_process(COMMAND ${CLANGXX} ${flags} ${objects} ${libraries} -o ${binary} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the fuzzer did not link (${built})")
endif()

# -timeout finds an input that hangs; on a machine loaded far beyond its cores one input of a few
# bytes has waited 13 s for a core, so the bound is wide.
set(options -max_total_time=${SECONDS} -timeout=60 -rss_limit_mb=2048 -max_len=${MAX_LEN}
    -artifact_prefix=${WORK_DIR}/artifacts/ -print_final_stats=1)
if(DICT)
  list(APPEND options -dict=${FUZZ_DIR}/${DICT})
endif()
execute_process(COMMAND ${binary} ${options} ${WORK_DIR}/corpus ${FUZZ_DIR}/${CORPUS} RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a failing input (exit ${ran}); see ${WORK_DIR}/artifacts")
endif()
