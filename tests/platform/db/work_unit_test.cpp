// A unit of work on a database (a file, or the server's): committed on its own when it opened the transaction (a second
// connection sees it), kept inside a caller's transaction for the caller to end, and undone alone
// when it fails, leaving the caller's rows and transaction as they were.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/WorkUnit.h"
#include "tests/support/dois_drivers.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

std::string Rows(TDbConnection& c) {
    auto st = c.Prepare("select n from vorna_fin.t order by n");
    std::string out;
    while (st->Step()) {
        DbValue v;
        st->ReadColumn(0, v);
        out += v.AsText() + ";";
    }
    return out;
}

class WorkUnit : public DoisDriversTest {};

}  // namespace

VORNA_DOIS_DRIVERS(WorkUnit);

TEST_P(WorkUnit, OwnTransactionOrSavepointCommittedReleasedOrUndoneAlone) {
    struct Caso {
        const char* nome;
        bool chamador;     // a transaction opened before the unit
        bool falha;        // the unit ends by an exception
        bool proprio;      // the unit started its transaction
        const char* visto; // the rows a second connection reads before the caller ends anything
        const char* fim;   // the rows once the caller committed its transaction
    };
    const Caso casos[] = {
        {"alone, completed", false, false, true, "2;", "2;"},
        {"alone, failed", false, true, true, "", ""},
        {"inside the caller's, completed", true, false, false, "", "1;2;"},
        {"inside the caller's, failed", true, true, false, "", "1;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TempDir dir;
        CompartilhaArquivo(dir.Path("unidade.db"));
        auto conn = Abre();
        conn->Execute("create table vorna_fin.t (n number)");
        auto outra = Abre();
        TDatabase db;
        db.SetDatabaseName("Unidade");
        db.SetHandle(conn.get());
        if (c.chamador) {
            db.StartTransaction();
            db.Execute("insert into vorna_fin.t values (1)");
        }
        try {
            TWorkUnit unidade(db, "unidade_teste");
            EXPECT_EQ(unidade.Own(), c.proprio);
            db.Execute("insert into vorna_fin.t values (2)");
            if (c.falha) throw std::runtime_error("falhou");
            unidade.Complete();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(db.InTransaction(), c.chamador) << "the caller's transaction stays open, the unit's own is ended";
        EXPECT_EQ(Rows(*outra), c.visto);
        if (c.chamador) db.Commit();
        EXPECT_EQ(Rows(*outra), c.fim);
        db.SetHandle(nullptr);
        conn->Execute("drop table vorna_fin.t");
    }
}

TEST_P(WorkUnit, UndoneBeforeItsEndItLeavesWhatCameAfterAlone) {
    for (const bool chamador : {false, true}) {
        SCOPED_TRACE(chamador ? "inside the caller's" : "alone");
        auto conexao = Abre();
        conexao->Execute("create table vorna_fin.t (n number)");
        TDatabase banco;
        banco.SetHandle(conexao.get());
        if (chamador) banco.StartTransaction();
        {
            TWorkUnit unidade(banco, "unidade_teste");
            banco.Execute("insert into vorna_fin.t values (2)");
            unidade.Undo();
            EXPECT_EQ(banco.InTransaction(), chamador);
            // What follows the undo (a message box's answer, say) writes on: in a transaction of
            // its own here, in the caller's there. The unit's end must not take it back.
            if (!chamador) banco.StartTransaction();
            banco.Execute("insert into vorna_fin.t values (3)");
        }
        ASSERT_TRUE(banco.InTransaction());
        banco.Commit();
        EXPECT_EQ(Rows(*conexao), "3;");
        banco.SetHandle(nullptr);
        conexao->Execute("drop table vorna_fin.t");
    }
}

}  // namespace vorna::test
