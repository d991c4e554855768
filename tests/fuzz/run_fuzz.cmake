# Builds the property-list fuzzer and runs it for SECONDS on a copy of the seed corpus.
# New inputs land in WORK_DIR/corpus (never in the source tree); a crashing input is written to
# WORK_DIR/artifacts and fails the test.
set(binary ${WORK_DIR}/property_list_fuzz)
file(MAKE_DIRECTORY ${WORK_DIR}/corpus ${WORK_DIR}/artifacts)

set(sources
  ${FUZZ_DIR}/property_list_fuzz.cpp
  ${SOURCE_DIR}/engine/particles/property_list.cpp
  ${SOURCE_DIR}/engine/particles/property_list_value.cpp
  ${SOURCE_DIR}/engine/particles/particle_config.cpp
  ${SOURCE_DIR}/engine/particles/particle_simulation.cpp)
execute_process(
  COMMAND ${CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
          -Wall -Wextra -Werror -I${SOURCE_DIR} ${sources} -o ${binary}
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the fuzzer did not build (${built})")
endif()

execute_process(
  COMMAND ${binary} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=16384
          -dict=${FUZZ_DIR}/property_list.dict -artifact_prefix=${WORK_DIR}/artifacts/
          -print_final_stats=1 ${WORK_DIR}/corpus ${FUZZ_DIR}/corpus
  RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a failing input (exit ${ran}); see ${WORK_DIR}/artifacts")
endif()
