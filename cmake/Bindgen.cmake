# The binding generator and the rule that runs it. A folder with binding data calls
#   vorna_bindings(TARGET <target> UNIT <unit> DATA <dir> HEADER <include path> [CHUNKS <n>] [SHARED <dir>])
# SHARED names a folder of *.shared files: contracts several units declare, described once.
# The generated header goes to <build>/gen/<include path>; the sources are added to <target>.
include_guard(GLOBAL)

if(NOT TARGET vorna-bindgen)
  add_executable(vorna-bindgen ${CMAKE_SOURCE_DIR}/tools/bindgen/bindgen.cpp
                               ${CMAKE_SOURCE_DIR}/platform/soap/Namespaces.cpp)
  target_include_directories(vorna-bindgen PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(vorna-bindgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()

function(vorna_bindings)
  cmake_parse_arguments(B "" "TARGET;UNIT;DATA;HEADER;CHUNKS;SHARED" "" ${ARGN})
  if(NOT B_CHUNKS)
    set(B_CHUNKS 1)
  endif()
  file(GLOB data CONFIGURE_DEPENDS ${B_DATA}/*.types ${B_DATA}/*.port ${B_DATA}/*.reg)
  if(B_SHARED)
    file(GLOB shared CONFIGURE_DEPENDS ${B_SHARED}/*.shared)
    list(APPEND data ${shared})
  endif()
  get_filename_component(hdir ${B_HEADER} DIRECTORY)
  set(out ${CMAKE_BINARY_DIR}/gen/${hdir})
  get_filename_component(hname ${B_HEADER} NAME)
  set(outputs ${out}/${hname} ${out}/${B_UNIT}Registrations.cpp)
  math(EXPR last "${B_CHUNKS} - 1")
  foreach(i RANGE ${last})
    list(APPEND outputs ${out}/${B_UNIT}Types${i}.cpp)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:vorna-bindgen> --unit ${B_UNIT} --namespace ${B_UNIT} --header ${B_HEADER}
            --out ${out} --chunks ${B_CHUNKS} ${data}
    DEPENDS vorna-bindgen ${data}
    COMMENT "Generating the bindings of ${B_UNIT}"
    VERBATIM)
  # The rule belongs to this folder; the target may live in another, so a custom target carries it.
  add_custom_target(${B_UNIT}_bindings DEPENDS ${outputs})
  add_dependencies(${B_TARGET} ${B_UNIT}_bindings)
  target_sources(${B_TARGET} PRIVATE ${outputs})
  target_include_directories(${B_TARGET} PUBLIC ${CMAKE_BINARY_DIR}/gen)
endfunction()
