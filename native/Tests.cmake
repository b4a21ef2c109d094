# The unit tests of the portable code that need no Windows API, one CTest test per program.
enable_testing()

# lumvex_native_test(<name> <library> <test source>...): sources relative to ${GBK}/tests.
function(lumvex_native_test name library)
  list(TRANSFORM ARGN PREPEND ${GBK}/tests/)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${library} GTest::gmock GTest::gtest_main)
  lumvex_after_gbk(${name})
  add_test(NAME native.${name} COMMAND ${name})
endfunction()

lumvex_native_test(platform_tests platform_portable
  platform/text_helpers_test.cpp platform/text_format_test.cpp)
lumvex_native_test(pipeline_tests pipeline_portable
  pipeline/catalogue_test.cpp pipeline/bookkeeping_test.cpp pipeline/protocol_test.cpp
  pipeline/reply_test.cpp pipeline/reply_dispatch_test.cpp pipeline/launcher_test.cpp
  pipeline/start_plan_test.cpp pipeline/password_request_test.cpp pipeline/merge_passwords_test.cpp
  pipeline/page_range_choice_test.cpp)
lumvex_native_test(service_tests service_portable
  service/answer_test.cpp service/account_display_test.cpp service/envelope_test.cpp
  service/service_window_rules_test.cpp
  service/installer_signature_test.cpp)
# The signature tests read the fuzz target's seeds: small programs signed for them.
target_compile_definitions(service_tests PRIVATE
  LUMVEX_SIGNATURE_SEEDS="${LUMVEX_ROOT}/tests/fuzz/corpus/installer_signature")
lumvex_native_test(toolkit_tests toolkit_core
  toolkit/layout_rules_test.cpp toolkit/control_rules_test.cpp)
# The stages' rules; the library at the top of them brings those below.
lumvex_native_test(converter_logic_tests converter_instance
  converter/command_test.cpp converter/job_list_test.cpp converter/output_name_test.cpp
  converter/replies_test.cpp converter/image_format_test.cpp converter/page_output_test.cpp
  converter/office_file_test.cpp)
lumvex_native_test(document_tests converter_office
  converter/page_analysis_test.cpp converter/document_writer_test.cpp
  converter/sheet_layout_test.cpp converter/xls_writer_test.cpp converter/slide_writer_test.cpp
  converter/glyph_letters_test.cpp converter/recognized_text_test.cpp)
target_link_libraries(document_tests PRIVATE pugixml::pugixml)
