// The Oracle dialect written for PostgreSQL: host schemas are the server's schemas, sequences its
// own, the session's identity and clock and the constructs PostgreSQL reads as its own syntax
// (DECODE, GREATEST, LEAST, LISTAGG) the compatibility schema's functions or CASE; Oracle's types
// in DDL and CAST become the server's, and the rest of Oracle's semantics (functions, '' as NULL
// out of them, || and / as Oracle has them) the compatibility schema gives.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/SqlLexer.h"
#include "platform/db/oracle/Dialect.h"

namespace vorna::postgres {

class PgDialect : public oracle::TDialectTarget {
public:
    // Global temporary tables of the database, "SCHEMA.TABLE" upper-case: each session has its own
    // table of that name in pg_temp, which the statements name instead.
    void SetSessionTables(std::set<std::string> tables) { sessionTables_ = std::move(tables); }
    const std::set<std::string>& SessionTables() const { return sessionTables_; }
    // The name of a session table's own table ("VORNA.CLAUSULA_IN" -> "VORNA__CLAUSULA_IN").
    static std::string SessionTableName(std::string_view schema, std::string_view table);

    std::string Param(int index) const override { return "$" + std::to_string(index); }
    std::string HostTable(std::string_view schema, std::string_view table, std::string_view link) const override;
    bool MapsBareTableNames() const override { return false; }
    std::string SequenceValue(const std::string& sequence, bool next) const override;
    std::string Sysdate() const override { return "vorna_ora.ora_sysdate()"; }
    std::string User() const override { return "vorna_ora.ora_user()"; }
    std::string Uid() const override { return "vorna_ora.ora_uid()"; }
    std::string DateLiteral(const std::string& quoted) const override { return "CAST(" + quoted + " AS timestamp(0))"; }
    std::vector<sql::Token> RoutineCall(const std::string& routine, bool brackets, bool noArguments) const override;
    std::string TableFunction(const std::string& routine) const override;
    std::vector<sql::Token> Listagg(const oracle::ListaggCall& call) const override;
    bool KeepsForUpdate() const override { return true; }
    void Finish(std::vector<sql::Token>& tokens, oracle::Rewritten& r) const override;

private:
    std::set<std::string> sessionTables_;
};

// The PostgreSQL type of an Oracle column type (upper-case words, arguments as written): DATE
// -> timestamp(0), NUMBER(p,s) -> numeric(p,s), VARCHAR2(n) -> varchar(n) ...; empty when the
// words name no Oracle type.
std::string PostgresType(std::string_view oracleType, std::string_view arguments);

// Whether the statement is a SELECT of one row from DUAL alone: its routine calls run once, on the
// client, before it.
bool SelectsFromDualOnly(const std::vector<sql::Token>& tokens);

}  // namespace vorna::postgres
