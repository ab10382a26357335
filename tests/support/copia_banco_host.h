// A test's host database as a fresh copy of a model built once per test program (the host schema
// and the fixture's rows), with the host's routines registered, the session user DEMO and the
// library attached; and the rows of a statement as one text to compare.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/frame_fixture.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "platform/db/Connection.h"

namespace vorna::test {

class CopiaBancoHost : public FrameDatabase {
protected:
    // A host database with the schema and the rows; it serves the whole program and is never freed.
    static TDbConnection& CriaModelo(const std::vector<const char*>& dados) {
        TDbConnection& c = *OpenHostDatabase(":memory:").connection.release();
        for (const char* sql : dados) c.Execute(sql);
        return c;
    }
    void AbreCopia(TDbConnection& modelo) {
        ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
        db_.connection = OpenSqliteConnection(":memory:", "Default");
        CopySqliteDatabase(modelo, Conn());
        pacotes_ = host::RegisterHostRoutines(Conn());
        Conn().SetUserName("DEMO", 1);
        handle_ = MakeHostConnection(Conn());
        Attach();
    }
    // Every column of every row, "|" between columns and ";" between rows.
    std::string Rows(const std::string& sql) {
        auto st = Conn().Prepare(sql);
        std::string out;
        while (st->Step()) {
            if (!out.empty()) out += ";";
            for (int i = 0; i < st->ColumnCount(); ++i) {
                DbValue v;
                st->ReadColumn(i, v);
                if (i > 0) out += "|";
                if (!v.IsNull()) out += v.AsText();
            }
        }
        return out;
    }

    host::THostPackages pacotes_;
};

}  // namespace vorna::test
