# The linker: LLVM's lld when the machine has it (Debian package lld, which scripts/deps.sh
# installs), else the toolchain's default. Linking the sanitizer builds of the game, the tools,
# the test programs and the benchmarks with GNU ld takes several times as long; the programs are
# the same. -DSNIPER_LINKER=default keeps the toolchain's own.
set(SNIPER_LINKER "lld" CACHE STRING "Linker for -fuse-ld= (lld, mold, gold, or default)")
if(NOT SNIPER_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${SNIPER_LINKER}" SNIPER_HAVE_LINKER_${SNIPER_LINKER})
  if(SNIPER_HAVE_LINKER_${SNIPER_LINKER})
    add_link_options(-fuse-ld=${SNIPER_LINKER})
  else()
    message(STATUS "No ${SNIPER_LINKER} linker here (Debian package ${SNIPER_LINKER}): linking with the default")
  endif()
endif()
