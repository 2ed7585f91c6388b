# Precompiled headers for the heavy third-party headers (the test and benchmark libraries, JSON):
# each set is compiled once, in a small object library of its own, and reused by every target
# that asks for it, instead of being parsed again in every file that includes it. The reusing
# targets share the flags that decide whether a precompiled header is valid (the language
# standard, the sanitizers, the debug info); GCC's -Winvalid-pch with -Werror turns any mismatch
# into a build error rather than a silent slow build. -DSNIPER_PCH=OFF builds without them.
option(SNIPER_PCH "Precompile the heavy third-party headers" ON)

# The standard headers nearly every file of ours includes; they go into each set.
set(SNIPER_PCH_STANDARD <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <unordered_map> <vector>)

# sniper_pch(SET HEADERS... [LIBRARIES libs...]): the set SET of precompiled headers.
function(sniper_pch set)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  if(NOT SNIPER_PCH)
    return()
  endif()
  set(stub ${CMAKE_BINARY_DIR}/pch/${set}.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "// The precompiled headers of the set ${set}.\n")
  add_library(${set}_pch OBJECT ${stub})
  target_link_libraries(${set}_pch PRIVATE ${arg_LIBRARIES})
  target_precompile_headers(${set}_pch PRIVATE ${arg_UNPARSED_ARGUMENTS} ${SNIPER_PCH_STANDARD})
  sniper_warnings(${set}_pch)
endfunction()

# sniper_use_pch(TARGET SET): TARGET's files start from the precompiled headers of SET.
function(sniper_use_pch target set)
  if(SNIPER_PCH)
    target_precompile_headers(${target} REUSE_FROM ${set}_pch)
  endif()
endfunction()
