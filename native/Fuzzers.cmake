# libFuzzer targets, one per reader of outside input (tests/fuzz/<name>_fuzzer.cpp), each with a
# small seed corpus in tests/fuzz/corpus/<name> and perhaps a dictionary, tests/fuzz/<name>.dict.
# Each is also a CTest test, a short run from its seeds, so that a regression shows up in every
# test run; scripts/fuzz runs them long.
set(LUMVEX_FUZZ_RUNS 20000 CACHE STRING "Executions of each fuzz target in the test run")
set(fuzz_corpus ${LUMVEX_ROOT}/tests/fuzz/corpus)

# lumvex_fuzzer(<name> <library>...)
function(lumvex_fuzzer name)
  add_executable(${name}_fuzzer ${GBK}/tests/fuzz/${name}_fuzzer.cpp)
  target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name}_fuzzer PRIVATE ${ARGN})
  lumvex_after_gbk(${name}_fuzzer)
  # New inputs go to a folder of the build, never into the seeds kept in the tree; so do the
  # inputs that crash (scripts/fuzz uses the same folders).
  set(found ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  set(crashes ${CMAKE_BINARY_DIR}/fuzz-crashes/${name})
  file(MAKE_DIRECTORY ${found} ${crashes})
  # A dictionary of the reader's words, where there is one, helps the fuzzer past its checks.
  set(dict)
  if(EXISTS ${LUMVEX_ROOT}/tests/fuzz/${name}.dict)
    set(dict -dict=${LUMVEX_ROOT}/tests/fuzz/${name}.dict)
  endif()
  add_test(NAME native.fuzz.${name}
           COMMAND ${name}_fuzzer -runs=${LUMVEX_FUZZ_RUNS} -seed=1 -timeout=25 ${dict}
                   -artifact_prefix=${crashes}/ ${found} ${fuzz_corpus}/${name})
  set_property(GLOBAL APPEND PROPERTY LUMVEX_FUZZERS ${name})
endfunction()

lumvex_fuzzer(extract_body pipeline_portable)
lumvex_fuzzer(parse_reply pipeline_portable)
lumvex_fuzzer(reply_dispatch pipeline_portable)
lumvex_fuzzer(service_answer service_portable)
lumvex_fuzzer(installer_signature service_portable)
lumvex_fuzzer(text_helpers platform_portable)
lumvex_fuzzer(layout toolkit_core pugixml::pugixml)
lumvex_fuzzer(memory_archive toolkit_core)
lumvex_fuzzer(converter_arguments converter_instance)
lumvex_fuzzer(converter_query converter_job)
lumvex_fuzzer(job_list converter_job)
lumvex_fuzzer(jpeg_frame converter_pdf)
lumvex_fuzzer(image_samples converter_pdf)
lumvex_fuzzer(office_file converter_office)

# The list of targets, for scripts/fuzz.
get_property(fuzzers GLOBAL PROPERTY LUMVEX_FUZZERS)
string(REPLACE ";" "\n" fuzzer_lines "${fuzzers}")
file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${fuzzer_lines}\n")
lumvex_fuzzer(page_document converter_office)
