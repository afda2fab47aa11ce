# Compiler warnings of the project's own targets; with VENNIX_WERROR they fail
# the build.
function(vennix_set_warnings target)
  target_compile_options(${target} INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wnon-virtual-dtor)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports impossible overlaps inside std::string at -O2 (a known
    # false positive of -Wrestrict).
    target_compile_options(${target} INTERFACE -Wno-restrict)
  endif()
  if(VENNIX_WERROR)
    target_compile_options(${target} INTERFACE -Werror)
  endif()
endfunction()
