# The PostgreSQL compatibility schema, platform/db/postgres/schema/*.sql, embedded into a target as
# a generated source (platform/db/postgres/CompatSchema.h declares it): its SQL in file name order
# and its version, so the library reads nothing from disk to install it. A file added or removed
# reconfigures the build; a file edited regenerates the source.
function(vorna_embed_compat_schema target)
  file(GLOB sql CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/db/postgres/schema/*.sql)
  list(SORT sql)
  if(NOT sql)
    message(FATAL_ERROR "no SQL files in platform/db/postgres/schema")
  endif()
  set(out ${CMAKE_BINARY_DIR}/gen/platform/db/postgres/CompatSchemaText.cpp)
  string(REPLACE ";" "|" files "${sql}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DFILES=${files} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedSql.cmake
    DEPENDS ${sql} ${CMAKE_SOURCE_DIR}/cmake/EmbedSql.cmake
    COMMENT "Embedding the PostgreSQL compatibility schema"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  set_source_files_properties(${out} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
