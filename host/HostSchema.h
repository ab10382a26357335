// The host database schema: the DDL files of host/schema (one per schema), loaded into a database.
#pragma once
#include <string>
#include <vector>

namespace vorna {

class TDbConnection;

namespace host {

// The folder of the DDL files (HostSchemaFolder() unless VORNA_SCHEMA_DIR says).
std::string SchemaDir();
// Runs every *.sql file of the folder in name order, statement by statement, in one transaction
// (the caller's when it has one open): DDL joins it. Then adds the master set (CreateMasterSet).
void LoadHostSchema(TDbConnection& c, const std::string& dir = SchemaDir());
// An existing file made by an older program given what the schema in `dir` has and it lacks, in
// one transaction under the write lock: its tables (and the tables now each session's own, made
// so), their columns, indexes, sequences and views, the rows a new table starts with, and the
// master set. Returns what was added ("tabela VORNA_FIN.RESERVA_ENVIO", "coluna X.Y"), nothing
// when the file is current; then nothing is written either. EDatabaseError names what could not
// be added.
std::vector<std::string> UpgradeHostSchema(TDbConnection& c, const std::string& dir = SchemaDir());
// Marks a file just made from the schema in `dir` as current (UpgradeHostSchema finds nothing).
void MarkSchemaCurrent(TDbConnection& c, const std::string& dir = SchemaDir());
// The master database reached through the link MASTER, in the same file: twins of the local
// tables that the shipped-box transfer reads and writes there (orders, clients, items, boxes,
// products, compositions, similar products, production boxes and table items), each made from the
// local table's own definition (same columns and keys), and the master's box sequence
// VORNA_VEN.SQ_ITEM_PEDIDO_LOTE@MASTER, which starts at 50001 where the local one starts at 1001.
void CreateMasterSet(TDbConnection& c);
// The statements of one DDL text, split on ";" outside strings and comments.
std::vector<std::string> SplitStatements(const std::string& text);

// One statement of the schema files and the file it comes from.
struct TSchemaStatement {
    std::string text;
    std::string file;
};
// Writes each "alter table T add <column>" into T's CREATE TABLE of the same statements (and
// drops the ALTER), where no statement in between sees T's columns as they stand (an INSERT
// without its column list, a "*" outside a view or trigger); the tables come out as running every
// statement would make them.
void FoldAddedColumns(std::vector<TSchemaStatement>& statements);

}  // namespace host
}  // namespace vorna
