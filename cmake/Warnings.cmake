# Warnings for the project's own targets; with STOCKADE_WERROR (CI) any
# warning fails the build.
function(stockade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  if(STOCKADE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
