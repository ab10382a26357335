// A fresh in-memory host database with the host's schema and routines, session rows written by
// the test, and the library attached to it with DBSync.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Library.h"
#include "host/HostDatabase.h"
#include "host/api/HostConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

class FrameDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vorna::LibraryLoadError().empty()) << vorna::LibraryLoadError();
        db_ = vorna::OpenHostDatabase(":memory:");
        handle_ = vorna::MakeHostConnection(*db_.connection);
    }
    void TearDown() override {
        if (vorna::DataModule_Library) vorna::DataModule_Library->Database1->SetHandle(nullptr);
    }
    vorna::TDbConnection& Conn() { return *db_.connection; }
    void Exec(const std::string& sql) { Conn().Execute(sql); }
    void Attach(const vorna::TSessionParams& params = {}) {
        vorna::WriteSessionRows(Conn(), params);
        vorna::DBSync(&handle_);
    }
    // The first column of the first row as text.
    std::string Scalar(const std::string& sql) {
        auto st = Conn().Prepare(sql);
        if (!st->Step()) return "<none>";
        vorna::DbValue v;
        st->ReadColumn(0, v);
        return v.IsNull() ? "<null>" : v.AsText();
    }

    vorna::THostDatabase db_;
    VornaHostConnection handle_{};
};
