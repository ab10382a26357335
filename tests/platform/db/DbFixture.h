// A fresh database adopted by a database object named "Data_Base", as the library's queries find
// it, and a helper that runs one statement or reads one value. Each case runs on both drivers:
// an in-memory SQLite database, and a database of its own on the test server (tests/support/
// dois_drivers.h); a fixture instantiates its cases with VORNA_DOIS_DRIVERS.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/dois_drivers.h"

namespace vorna::test {

class DbTest : public DoisDriversTest {
protected:
    void SetUp() override {
        DoisDriversTest::SetUp();
        if (IsSkipped()) return;
        conn = Abre();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(conn.get());
    }
    void TearDown() override {
        db.reset();
        conn.reset();
    }
    // A query on "data_base" with the text given.
    std::unique_ptr<TQuery> Query(const std::string& sql) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("data_base");
        q->SQL.SetText(sql);
        return q;
    }
    void Exec(const std::string& sql) { Query(sql)->ExecSQL(); }
    // The first column of the first row, as text.
    std::string Value(const std::string& sql) {
        auto q = Query(sql);
        q->Open();
        return q->Fields()[0]->AsString();
    }

    std::unique_ptr<TDbConnection> conn;
    std::unique_ptr<TDatabase> db;
};

}  // namespace vorna::test
