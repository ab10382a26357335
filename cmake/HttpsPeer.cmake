# The local HTTPS peer (tests/support/https_peer.cpp): cpp-httplib over OpenSSL, compiled into the
# programs that carry it (test programs, the demo's service stand-in) and into no library. Its
# flags stay on its own source, so the rest of a program keeps its precompiled header.
find_package(OpenSSL REQUIRED)
pkg_check_modules(VORNA_HTTPLIB REQUIRED cpp-httplib)

function(vorna_https_peer target)
  set(src ${CMAKE_SOURCE_DIR}/tests/support/https_peer.cpp)
  target_sources(${target} PRIVATE ${src})
  set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON
    COMPILE_OPTIONS "${VORNA_HTTPLIB_CFLAGS}"
    COMPILE_DEFINITIONS CPPHTTPLIB_OPENSSL_SUPPORT)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${VORNA_HTTPLIB_LINK_LIBRARIES} OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
endfunction()
