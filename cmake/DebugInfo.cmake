# The programs a user runs keep their debug information beside them, in "<file>.debug", named in
# the image by a debug link (gdb finds it there), rather than inside the image. Wine reads a
# whole image into memory when it loads it, debug sections included: kept inside, they made the
# idle program hold tens of megabytes it never reads and start later by the time taken to load
# them.
set(LUMVEX_OBJCOPY ${LUMVEX_TRIPLE}-objcopy)

function(lumvex_split_debug_info target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${LUMVEX_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${LUMVEX_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug
            $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
