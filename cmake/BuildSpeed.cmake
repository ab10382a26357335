# What keeps the build fast on a small machine: a compiler cache when one is installed, a faster
# linker when one is installed, and precompiled headers shared by the targets that compile alike.
# Each is optional: without ccache or mold/lld the build runs the plain compiler and linker.

# ccache, keyed on paths relative to the source tree, so clones in other folders share hits. The
# sloppiness lets it cache compilations that use a precompiled header.
find_program(VORNA_CCACHE ccache)
if(VORNA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(VORNA_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VORNA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VORNA_LAUNCHER})
  set(CMAKE_C_COMPILER_LAUNCHER ${VORNA_LAUNCHER})
  # A precompiled header records the absolute paths of the headers it holds, and GCC does not
  # write the same bytes twice: its cache entry must belong to this checkout only (no base
  # folder), and it must come from the cache on a rebuild, or no source that uses it would hit.
  set(VORNA_PCH_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VORNA_CCACHE})
  message(STATUS "Compiler cache: ${VORNA_CCACHE}")
endif()

# The linker: mold, else lld, else the compiler's default.
find_program(VORNA_MOLD mold)
find_program(VORNA_LLD ld.lld)
if(VORNA_MOLD)
  add_link_options(-fuse-ld=mold)
  message(STATUS "Linker: ${VORNA_MOLD}")
elseif(VORNA_LLD)
  add_link_options(-fuse-ld=lld)
  message(STATUS "Linker: ${VORNA_LLD}")
endif()

# On by default for unoptimised builds, where parsing headers is most of a file's cost. Optimised
# builds spend their time in the optimiser, and GCC 12 reports false -Warray-bounds warnings from
# inlined standard-library code once that code comes from a precompiled header.
if(CMAKE_BUILD_TYPE STREQUAL "" OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(VORNA_PCH_DEFAULT ON)
else()
  set(VORNA_PCH_DEFAULT OFF)
endif()
option(VORNA_PCH "Precompile the headers most sources include" ${VORNA_PCH_DEFAULT})

# A precompiled header lives in a small object library of its own, and targets that compile with
# the same flags reuse it. GCC accepts a precompiled header only where the code model (-fPIC,
# -fPIE) and the predefined macros (-pthread) match, hence one per kind of target.
function(vorna_pch_target name header)
  if(NOT VORNA_PCH)
    return()
  endif()
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/empty.cpp)
  target_precompile_headers(${name} PRIVATE ${header})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include)
  if(VORNA_PCH_LAUNCHER)
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${VORNA_PCH_LAUNCHER}")
  endif()
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${name} PRIVATE ${lib})
  endforeach()
endfunction()

function(vorna_use_pch target pch)
  if(VORNA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endif()
endfunction()
