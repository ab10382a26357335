# A library from a list of sources, or an interface library while the folder has none yet;
# VORNA_LIB_SCOPE is the scope its usage requirements take (PUBLIC or INTERFACE).
macro(vorna_library name kind srcs)
  if("${srcs}" STREQUAL "")
    add_library(${name} INTERFACE)
    set(VORNA_LIB_SCOPE INTERFACE)
  else()
    add_library(${name} ${kind} ${srcs})
    set(VORNA_LIB_SCOPE PUBLIC)
  endif()
endmacro()

# Helpers that keep the tree's folders as the build's unit of work: a folder's sources are globbed,
# so adding a unit needs no edit of a CMake file.

# A subsystem folder becomes the static library vorna_<folder with _>, position independent.
function(vorna_subsystem dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/(tools|data)/")
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name "vorna_${dir}")
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC vorna-hostapi vorna-platform)
  vorna_use_pch(${name} vorna_pch_library)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/sub/${name})
  endif()
  set(VORNA_SUBSYSTEM_TARGETS ${VORNA_SUBSYSTEM_TARGETS} ${name} PARENT_SCOPE)
endfunction()

# Test sources compile in batches: one translation unit per VORNA_TEST_BATCH *_test.cpp files of a
# test folder, taken in name order, so that the headers and the template code the files share are
# compiled once per batch instead of once per file (other sources of the folder compile alone).
# The files of one test folder therefore share their names at namespace scope, anonymous
# namespaces included, whatever batch they fall in as files come and go: two files that define the
# same helper, constant or fixture name fail with a redefinition naming both files, and one of the
# two is renamed (a suffix from its file name) or the helper moves to a header both include.
# -DVORNA_TEST_BATCH=100 builds each folder as one batch and shows every clash at once; 1 compiles
# every file on its own. GCC's warning about a class with a base or member from an anonymous
# namespace outside the main file is off in a batch, where every file is outside the main file.
set(VORNA_TEST_BATCH 8 CACHE STRING "How many test sources of one folder compile as one translation unit")

function(vorna_test_batches target)
  if(VORNA_TEST_BATCH LESS_EQUAL 1)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  set(tests ${ARGN})
  list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
  set(i 0)
  foreach(src IN LISTS tests)
    math(EXPR batch "${i} / ${VORNA_TEST_BATCH}")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${target}_${batch}")
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

# Seconds each long test program takes in a cold two-core `.ci/run` (scripts/ci-times lists them),
# and after a colon the number of shards of one far longer than the others. A first `ctest -j2`
# has no timings of an earlier run: with these it starts the longest first and keeps both cores
# busy to the end (later runs order by CTest's own timings). A program not listed starts after.
set(VORNA_TEST_COSTS
  test_finance_payables=780:2 test_host=440 test_finance_receivables=180 test_frame=130
  test_sales_returns=90 test_banking_returns=70 test_boleto_issuing_impressao=60
  test_banking_remittance=57 test_boleto_issuing=55 test_boleto_engine=43
  test_boleto_issuing_plugboleto=29 test_frame_forms=23)

# The program's ctest entries: one, or one per shard (GoogleTest runs every n-th case of the
# program in shard n), each with its share of the program's cost.
function(vorna_add_test name)
  set(cost 0)
  set(shards 1)
  foreach(entry IN LISTS VORNA_TEST_COSTS)
    if(entry MATCHES "^${name}=([0-9]+)(:([0-9]+))?$")
      set(cost ${CMAKE_MATCH_1})
      if(CMAKE_MATCH_3)
        set(shards ${CMAKE_MATCH_3})
      endif()
    endif()
  endforeach()
  if(shards EQUAL 1)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "VORNA_TEST=1" COST ${cost})
    return()
  endif()
  math(EXPR last "${shards} - 1")
  math(EXPR share "${cost} / ${shards}")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.${i} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name}.${i} PROPERTIES COST ${share}
      ENVIRONMENT "VORNA_TEST=1;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()

# Every folder under tests/ that holds *_test.cpp files becomes one test program test_<folder>,
# linked with the library's internals, the host stand-in and gtest_main; ctest runs each program.
# The platform layer's tests link the platform alone: it knows nothing of the subsystems. The
# view's tests (platform/ui/qt) draw the library's screens, and link its internals too.
function(vorna_tests)
  # The test programs' precompiled header: built as the programs are (-fPIE, GoogleTest's flags).
  vorna_pch_target(vorna_pch_tests ${CMAKE_SOURCE_DIR}/cmake/pch/tests.h vorna-platform vorna::deps GTest::gtest Threads::Threads)
  if(VORNA_PCH)
    set_target_properties(vorna_pch_tests PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(vorna_pch_tests PRIVATE -fPIE)
  endif()
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
  set(dirs)
  foreach(t IN LISTS tests)
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${d})
    string(REPLACE "/" "_" name "test_${rel}")
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/lsan_suppressions.cpp)
    vorna_test_batches(${name} ${srcs})
    if(NOT rel MATCHES "^platform(/|$)" OR rel MATCHES "^platform/ui/qt(/|$)")
      target_link_libraries(${name} PRIVATE vorna-internal)
    endif()
    target_link_libraries(${name} PRIVATE vorna-hoststub vorna::deps GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    vorna_use_pch(${name} vorna_pch_tests)
    # The program's folders, in a source of their own (tests/support/paths.h).
    set(paths ${CMAKE_BINARY_DIR}/gen/tests/${name}_paths.cpp)
    file(GENERATE OUTPUT ${paths} CONTENT
"#include \"tests/support/paths.h\"\n\
const char* const vorna::test::kTestDir = \"${d}\";\n\
const char* const vorna::test::kBinDir = \"${CMAKE_BINARY_DIR}/bin\";\n")
    target_sources(${name} PRIVATE ${paths})
    set_source_files_properties(${paths} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    add_dependencies(${name} vorna-host)
    # A test folder with extra build rules (generated fixtures) says so in its own CMakeLists.txt,
    # which finds its program in VORNA_TEST_TARGET.
    if(EXISTS ${d}/CMakeLists.txt)
      set(VORNA_TEST_TARGET ${name})
      add_subdirectory(${d} ${CMAKE_BINARY_DIR}/sub/${name})
    endif()
    # One ctest entry per program, or per shard: each process loads the library once for all of
    # its cases (a process per case spent most of the suite's time loading libraries).
    vorna_add_test(${name})
  endforeach()
endfunction()

# Every bench/*.cpp is one Google Benchmark program bench_<name>.
function(vorna_benchmarks)
  find_package(benchmark REQUIRED)
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(b IN LISTS benches)
    get_filename_component(n ${b} NAME_WE)
    add_executable(bench_${n} ${b})
    target_link_libraries(bench_${n} PRIVATE vorna-internal vorna-hoststub vorna::deps benchmark::benchmark)
    # The benchmarks open the host database from the schema copied beside the programs.
    add_dependencies(bench_${n} vorna-host-data)
  endforeach()
endfunction()
