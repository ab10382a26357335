// Numbers stored at their column's scale, as Oracle stores them: a value written to a column
// declared NUMBER(p,s) is rounded to s decimals (half away from zero on its decimal digits) and
// refused with ORA-01438 when it keeps more than p - s integer digits. SQLite keeps whatever it is
// given, so the driver wraps every value an INSERT or UPDATE writes to such a column in the
// function VORNA_SCALE, with the column types read from the database's own stored DDL.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace vorna::sqlite {

// One column of a table as its declaration gives it; `scaled` for NUMBER(p[,s]) (and its synonyms
// NUMERIC and DECIMAL), whose values round to `scale` decimals within `precision` digits.
struct NumberColumn {
    std::string name;   // upper case
    bool scaled = false;
    int precision = 0;
    int scale = 0;
};

struct TableColumns {
    std::string shown;                  // the table as Oracle names it ("VORNA_FIN.TITULO_PAGAR")
    std::vector<NumberColumn> columns;  // in the table's order
    const NumberColumn* Find(const std::string& upperName) const;
};

// A NUMBER(p[,s]) declaration ("number(15,2)", "NUMBER(10)", "NUMBER(*,2)"); false for any other.
bool ParseNumberType(const std::string& declType, int& precision, int& scale);

// The column declarations of one database's tables, read from its stored DDL the first time a
// statement writes a table, and forgotten when the schema changes.
class NumberColumns {
public:
    explicit NumberColumns(sqlite3* db) : db_(db) {}
    // The table's columns (its name as the SQLite text gives it, any case); null when the database
    // has no such table.
    const TableColumns* Of(const std::string& table);
    // Reads the table's declarations again (another session may have added a column).
    const TableColumns* Reload(const std::string& table);
    void Forget() { tables_.clear(); }

private:
    sqlite3* db_;
    std::unordered_map<std::string, std::unique_ptr<TableColumns>> tables_;   // by upper-case name
};

// The statement (SQLite SQL, already rewritten) with every value it writes to a NUMBER(p,s)
// column wrapped in VORNA_SCALE: the values of INSERT ... VALUES, the select of INSERT ... SELECT
// (read through a named row source), the assignments of UPDATE ... SET. Any other statement, and
// a write whose table or columns the database does not know, comes back unchanged.
std::string ScaleWrites(const std::string& sql, NumberColumns& columns);
// Whether the text starts as a statement ScaleWrites may change (INSERT, REPLACE or UPDATE).
bool WritesRows(const std::string& sql);

// Registers VORNA_SCALE(value, precision, scale, 'TABLE.COLUMN') on the connection.
void RegisterNumberScale(sqlite3* db);

}  // namespace vorna::sqlite
