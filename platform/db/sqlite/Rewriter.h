// SQLite's rewriter: the Oracle dialect (platform/db/oracle/Dialect.h) written for SQLite, where
// one file holds every schema under mapped table names, sequences are rows of the driver's table
// and the Oracle functions, concatenation and division are the driver's own.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/oracle/Dialect.h"

namespace vorna {
class TRoutineRegistry;
}

namespace vorna::sqlite {

using oracle::Rewritten;

Rewritten Rewrite(std::string_view oracleSql, const TRoutineRegistry& routines);

// The table-valued function of the driver that reads a table function routine ("VORNA.PKG.FN"
// -> "VORNA$TF$VORNA$PKG$FN").
std::string TableFunctionName(std::string_view routine);

// The table name a qualified Oracle name maps to ("VORNA_FIN.BANCO" -> "VORNA_FIN__BANCO").
std::string MapTableName(std::string_view schema, std::string_view table, std::string_view link = {});

}  // namespace vorna::sqlite
