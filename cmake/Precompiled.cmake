# Precompiled headers. Nearly all of a file's compile time here goes into the headers it
# includes (the standard library alone is some 60,000 lines a file), not into its own code. Each
# set is compiled once, in a small object library of its own, and reused by every target that
# asks for it, instead of being parsed again in every file: the test libraries' set (gtest), the
# benchmark library's (benchmark), JSON's (json), and the standard library's (std), which every
# other target of ours starts from (sniper_pch_remaining, called once at the end of the top-level
# CMakeLists.txt, so a new library, tool or test program needs no line for it). The reusing
# targets share the flags that decide whether a precompiled header is valid (the language
# standard, the sanitizers, the debug info); GCC's -Winvalid-pch with -Werror turns any mismatch
# into a build error rather than a silent slow build. -DSNIPER_PCH=OFF builds without them.
option(SNIPER_PCH "Precompile the heavy third-party headers" ON)

# The standard headers our files include most; they go into each set. The file system stays out:
# only the engine's platform layer, the tools and the tests may touch it, and they include it.
set(SNIPER_PCH_STANDARD <algorithm> <array> <chrono> <cmath> <cstdint> <cstdlib> <functional>
  <limits> <map> <memory> <optional> <set> <span> <sstream> <string> <string_view>
  <unordered_map> <utility> <variant> <vector>)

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

# The C++ targets declared in DIR and below it.
function(_sniper_cxx_targets dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       AND NOT target MATCHES "_pch$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    _sniper_cxx_targets(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# sniper_pch_remaining(): every C++ target that uses no set yet starts from the standard set.
function(sniper_pch_remaining)
  if(NOT SNIPER_PCH)
    return()
  endif()
  sniper_pch(std)
  _sniper_cxx_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    if(NOT reused AND NOT own)
      sniper_use_pch(${target} std)
    endif()
  endforeach()
endfunction()
