// An SQLite value read in place as a cell, for the driver's files that read whole rows: the one
// reading of SQLite's kinds of value that results and function arguments share.
#pragma once
#include <sqlite3.h>

#include <cstdint>

#include "platform/db/Value.h"

namespace vorna::sqlite {

// A number, or the bytes SQLite holds for a text or blob (valid until the value changes); an
// empty text or blob is null, as Oracle keeps no empty texts. The date flag is left to the caller.
// A result column's text is taken as its bytes, without the terminating zero SQLite would first
// add to it (a copy when it lies in a page); a function's argument is read as a text.
inline DbCell CellOf(sqlite3_value* v, bool resultColumn = false) {
    DbCell c;
    const int type = sqlite3_value_type(v);
    switch (type) {
        case SQLITE_INTEGER:
            c.kind = DbValue::Int;
            c.i = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            c.kind = DbValue::Float;
            c.d = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The bytes are asked for after the pointer, as SQLite wants.
            const char* p = type == SQLITE_TEXT && !resultColumn ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                                                 : static_cast<const char*>(sqlite3_value_blob(v));
            const int n = sqlite3_value_bytes(v);
            if (n > 0 && p) {
                c.kind = type == SQLITE_TEXT ? DbValue::Text : DbValue::Blob;
                c.bytes = p;
                c.size = static_cast<uint32_t>(n);
            }
            break;
        }
        default:
            break;
    }
    return c;
}

}  // namespace vorna::sqlite
