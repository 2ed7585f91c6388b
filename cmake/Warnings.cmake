# Our own targets build warning-free; third-party headers come in as SYSTEM includes.
function(sniper_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wnull-dereference -Wimplicit-fallthrough -Werror)
  # GCC 12 reports impossible overlaps, overflows and bounds inside std::string's own copies at
  # -O2 and above (its bugs 105329, 105651 and 107852: "0" + std::to_string(n) is enough), more of
  # them since the standard headers come precompiled; they say nothing about our code there.
  # Every other compiler, and GCC 12's debug builds, keep these warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict
      "$<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow;-Wno-array-bounds>")
  endif()
  # In a unity batch every source but the first counts as an included header, where GCC warns of
  # types with internal linkage inside those with linkage (a coroutine's frame, for one); in a
  # source file of its own that is fine, and so it is in the batch.
  if(SNIPER_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
