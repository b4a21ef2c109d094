# The GCC runtime is linked as DLLs in both builds, so that a C++ exception or a std::function
# crosses the Varlink.dll boundary (i686 unwinds with DWARF tables, which a statically linked
# libgcc in each module cannot do across modules). The DLLs are copied beside the programs.
add_link_options(-shared-libgcc)

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(_gcc_dll libgcc_s_dw2-1.dll)
else()
  set(_gcc_dll libgcc_s_seh-1.dll)
endif()
foreach(dll ${_gcc_dll} libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "Runtime DLL ${dll} not found by ${CMAKE_CXX_COMPILER}")
  endif()
  # Copied without their debug information, which Wine would read into every program's memory
  # (cmake/DebugInfo.cmake says why); the installers ship them so as well.
  set(stripped "${CMAKE_BINARY_DIR}/runtime/${dll}")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/runtime" "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  execute_process(COMMAND ${LUMVEX_TRIPLE}-objcopy --strip-debug "${path}" "${stripped}" RESULT_VARIABLE stripResult)
  if(NOT stripResult EQUAL 0)
    message(FATAL_ERROR "Could not strip the debug information of ${path}")
  endif()
  file(COPY_FILE "${stripped}" "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dll}" ONLY_IF_DIFFERENT)
  list(APPEND LUMVEX_RUNTIME_DLLS "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dll}")
endforeach()
