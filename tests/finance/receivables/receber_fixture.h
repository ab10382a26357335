// The receivable screens' test database: a copy of the program's model (schema and data built
// once), the host routines, user DEMO of company 7, both clocks at 02/04/2025 09:00.
#pragma once
#include <gtest/gtest.h>

#include "frame/frame_fixture.h"
#include "host/FrameRoutines.h"
#include "host/HostRoutines.h"
#include "platform/base/DateTime.h"

namespace vorna::test {

class ReceberDatabase : public FrameDatabase {
protected:
    void Prepara(TDbConnection& modelo) {
        ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
        db_.connection = OpenSqliteConnection(":memory:", "Default");
        db_.created = true;
        CopySqliteDatabase(modelo, Conn());
        host::RegisterHostRoutines(Conn());
        SetHostSessionCompany(Conn(), 7);
        Conn().SetUserName("DEMO", 1);
        handle_ = MakeHostConnection(Conn());
        Attach();
        SetServerClock(EncodeDateTime(2025, 4, 2, 9, 0, 0));
        SetWorkstationClock(EncodeDateTime(2025, 4, 2, 9, 0, 0));
    }
    void Encerra() {
        ResetServerClock();
        ResetWorkstationClock();
        FrameDatabase::TearDown();
    }
};

}  // namespace vorna::test
