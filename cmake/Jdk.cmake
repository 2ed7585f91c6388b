# The JDK: jni.h for the JNI host backend, javac for our Java classes, and libjvm for the tests and
# benchmarks that start a Java VM in-process (on the phone the runtime has the VM, so nothing of
# the game links libjvm). SNIPER_JDK_HOME picks one; else JAVA_HOME; else the JDK of the javac on
# the PATH; else Debian's OpenJDK 17, which scripts/deps.sh installs.
set(SNIPER_JDK_HOME "" CACHE PATH "JDK for the JNI host backend (empty: JAVA_HOME, else javac on the PATH)")

set(_jdk_candidates)
if(SNIPER_JDK_HOME)
  list(APPEND _jdk_candidates "${SNIPER_JDK_HOME}")
endif()
if(DEFINED ENV{JAVA_HOME} AND NOT "$ENV{JAVA_HOME}" STREQUAL "")
  list(APPEND _jdk_candidates "$ENV{JAVA_HOME}")
endif()
find_program(_jdk_path_javac javac NO_CACHE)
if(_jdk_path_javac)
  # /usr/bin/javac is a chain of links into the JDK; its real folder's parent is the JDK.
  file(REAL_PATH "${_jdk_path_javac}" _jdk_real_javac)
  get_filename_component(_jdk_bin "${_jdk_real_javac}" DIRECTORY)
  get_filename_component(_jdk_home "${_jdk_bin}" DIRECTORY)
  list(APPEND _jdk_candidates "${_jdk_home}")
endif()
file(GLOB _jdk_debian LIST_DIRECTORIES true /usr/lib/jvm/java-17-openjdk-*)
list(APPEND _jdk_candidates ${_jdk_debian})

set(SNIPER_HAVE_JDK OFF)
foreach(_jdk IN LISTS _jdk_candidates)
  if(EXISTS "${_jdk}/include/jni.h" AND EXISTS "${_jdk}/include/linux/jni_md.h"
     AND EXISTS "${_jdk}/lib/server/libjvm.so" AND EXISTS "${_jdk}/bin/javac")
    set(SNIPER_HAVE_JDK ON)
    set(SNIPER_JDK "${_jdk}")
    break()
  endif()
endforeach()

if(SNIPER_HAVE_JDK)
  set(SNIPER_JAVAC "${SNIPER_JDK}/bin/javac")
  set(SNIPER_LIBJVM "${SNIPER_JDK}/lib/server/libjvm.so")
  # jni.h for the JNI backend's own sources only (a private include of engine_platform_jni).
  add_library(sniper_jni_headers INTERFACE IMPORTED)
  set_target_properties(sniper_jni_headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SNIPER_JDK}/include;${SNIPER_JDK}/include/linux")
  message(STATUS "JDK for the JNI host backend: ${SNIPER_JDK}")
else()
  message(WARNING "No JDK found (install openjdk-17-jdk-headless, or set JAVA_HOME or SNIPER_JDK_HOME): "
    "the JNI host backend, its tests and its benchmark are not built, and the test jni.jdkFound fails")
endif()
