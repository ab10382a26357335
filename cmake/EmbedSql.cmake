# Run by cmake -P: writes OUT, a C++ source with the SQL files FILES ('|'-separated, in that order)
# as one text, each headed by a comment naming its file, and the version the text records (its one
# "this_version CONSTANT integer := N;"). The source is rewritten only when it changes.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" files "${FILES}")
set(text "")
foreach(f IN LISTS files)
  file(READ ${f} part)
  get_filename_component(name ${f} NAME)
  string(APPEND text "-- ${name}\n${part}")
  if(NOT part MATCHES "\n$")
    string(APPEND text "\n")
  endif()
endforeach()
string(REGEX MATCHALL "this_version CONSTANT integer := [0-9]+" found "${text}")
list(LENGTH found count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the compatibility schema must declare its version once (this_version CONSTANT integer := N;), found ${count}")
endif()
string(REGEX REPLACE ".*:= ([0-9]+)" "\\1" version "${found}")
string(FIND "${text}" ")vorna_sql\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "the compatibility schema holds the raw string's end )vorna_sql\"")
endif()
file(WRITE ${OUT}.new
"// Generated from platform/db/postgres/schema/*.sql by cmake/EmbedSql.cmake: do not edit.
#include \"platform/db/postgres/CompatSchema.h\"

namespace vorna::postgres {

namespace {
const char kSql[] = R\"vorna_sql(${text})vorna_sql\";
}  // namespace

std::string_view CompatSchemaSql() { return {kSql, sizeof kSql - 1}; }
int CompatSchemaVersion() { return ${version}; }

}  // namespace vorna::postgres
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
