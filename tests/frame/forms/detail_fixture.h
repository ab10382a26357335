// A bank table query as the list screens hand it to their dialogs: cached updates with an update
// object, on the library's database, over a fresh schema with three banks.
#pragma once
#include <memory>
#include <string>

#include "frame/frame_fixture.h"
#include "host/HostRoutines.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

// Owns the query and its update object. Edits stay in the query's cache until they are applied, so
// a test can compare the dataset with the table, which Nome and Banks read directly.
class BankQuery : public FrameDatabase {
protected:
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
        Exec("INSERT INTO VORNA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')");
        Exec("INSERT INTO VORNA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
        Exec("INSERT INTO VORNA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itau')");
        // The flags are denials: three times false grants everything.
        Rights(false, false, false);
        q = std::make_unique<vorna::TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText("select CODIGO_BANCO, NOME from VORNA_FIN.BANCO order by CODIGO_BANCO");
        upd = std::make_unique<vorna::TUpdateSQL>();
        upd->InsertSQL.SetText("insert into VORNA_FIN.BANCO (CODIGO_BANCO, NOME) values (:CODIGO_BANCO, :NOME)");
        // The OLD_ parameter carries the key as it was before the edit, so a row is still found
        // after its code has been changed.
        upd->ModifySQL.SetText("update VORNA_FIN.BANCO set NOME = :NOME where CODIGO_BANCO = :OLD_CODIGO_BANCO");
        upd->DeleteSQL.SetText("delete from VORNA_FIN.BANCO where CODIGO_BANCO = :OLD_CODIGO_BANCO");
        q->SetCachedUpdates(true);
        q->SetUpdateObject(upd.get());
        q->Open();
    }
    void TearDown() override {
        // The query holds a plain pointer to the update object, so it goes first. Left to the
        // destructor, the members would go in reverse order of declaration, the update object
        // before the query. Both must be gone before the base class takes the database down.
        q.reset();
        upd.reset();
        FrameDatabase::TearDown();
    }
    void Rights(bool noInsert, bool noUpdate, bool noDelete) {
        vorna::host::SetUserRights(Conn(), noInsert, noUpdate, noDelete);
    }
    std::string Nome(int codigo) {
        return Scalar("SELECT NOME FROM VORNA_FIN.BANCO WHERE CODIGO_BANCO = " + std::to_string(codigo));
    }
    int Banks() { return std::stoi(Scalar("SELECT COUNT(*) FROM VORNA_FIN.BANCO")); }

    std::unique_ptr<vorna::TQuery> q;
    std::unique_ptr<vorna::TUpdateSQL> upd;
};
