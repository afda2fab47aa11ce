# Compiler warnings of the project's own targets; with VENNIX_WERROR they fail
# the build.
function(vennix_set_warnings target)
  target_compile_options(${target} INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wnon-virtual-dtor)
  if(VENNIX_WERROR)
    target_compile_options(${target} INTERFACE -Werror)
  endif()
endfunction()
