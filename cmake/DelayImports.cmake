# Import libraries that load their system DLL at the first call into it instead of at the
# program's start. The programs link the DLLs below this way because the first frame and an idle
# program need none of them: the random-number library serves the first HTTPS exchange, the
# common controls serve tooltips and edit boxes, the sockets the first HTTP request (after the
# first frame), the debug-help library only a crash dump, and the trust and certificate libraries
# only the check of a downloaded runtime installer.
#
# lumvex_delay_import(<dll>) makes the target delayed::<dll> from the toolchain's own import
# library: its exports are listed into a module definition, from which dlltool writes a
# delay-load library; libdelayimp supplies the loader it calls.
function(lumvex_delay_import dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${dll}.a
                  OUTPUT_VARIABLE importLib OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${importLib}" OR NOT EXISTS "${importLib}")
    message(FATAL_ERROR "Import library lib${dll}.a not found by ${CMAKE_CXX_COMPILER}")
  endif()
  execute_process(COMMAND ${LUMVEX_TRIPLE}-nm -g --defined-only "${importLib}"
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE nmResult)
  if(NOT nmResult EQUAL 0)
    message(FATAL_ERROR "Could not list the exports of ${importLib}")
  endif()
  # Every import is a "__imp_" symbol; on i686 the C name beneath it carries a leading underscore
  # and, for __stdcall, its "@<bytes>" suffix, which dlltool's --kill-at drops from the DLL name.
  string(REGEX MATCHALL "__imp_[^\r\n]+" imports "${symbols}")
  set(exports "")
  set(keep "")
  foreach(symbol IN LISTS imports)
    string(REGEX REPLACE "^__imp_" "" name "${symbol}")
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
      string(APPEND keep "-u ${name}\n")
      # Only the one underscore: the names of some exports begin with underscores of their own.
      string(SUBSTRING "${name}" 1 -1 name)
    endif()
    string(APPEND exports "  ${name}\n")
  endforeach()
  set(folder "${CMAKE_BINARY_DIR}/delayimp")
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${folder}/${dll}.def" "LIBRARY ${dll}.dll\nEXPORTS\n${exports}")
  set(killAt "")
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(killAt --kill-at)
  endif()
  execute_process(COMMAND ${LUMVEX_TRIPLE}-dlltool ${killAt} --input-def "${folder}/${dll}.def"
                          --output-delaylib "${folder}/lib${dll}-delay.a" --dllname ${dll}.dll
                  RESULT_VARIABLE dlltoolResult)
  if(NOT dlltoolResult EQUAL 0)
    message(FATAL_ERROR "dlltool could not write the delay-load library of ${dll}.dll")
  endif()
  add_library(delayed::${dll} STATIC IMPORTED GLOBAL)
  set_target_properties(delayed::${dll} PROPERTIES
    IMPORTED_LOCATION "${folder}/lib${dll}-delay.a"
    INTERFACE_LINK_LIBRARIES delayimp)
  # The i686 linker drops the jump stub of an import that the code reaches only through its
  # "__imp_" pointer, as it may for an ordinary import; a delayed import's pointer starts out
  # aimed at that stub, so the first call would jump to address 0. Naming every stub as
  # undefined keeps them all (a few bytes each; unused ones are never bound).
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    file(WRITE "${folder}/${dll}-keep.rsp" "${keep}")
    set_property(TARGET delayed::${dll} PROPERTY INTERFACE_LINK_OPTIONS "LINKER:@${folder}/${dll}-keep.rsp")
  endif()
endfunction()

foreach(dll bcrypt comctl32 crypt32 dbghelp wintrust ws2_32)
  lumvex_delay_import(${dll})
endforeach()
