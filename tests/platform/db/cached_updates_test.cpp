/*
 * Edits, inserts and deletes rows through a TQuery over a four-row table, then checks both what
 * the query shows and what the table holds. With cached updates on, changes wait in the query
 * until ApplyUpdates sends them through the statements of the TUpdateSQL; CommitUpdates then ends
 * the pending state, while CancelUpdates brings back the rows as read. Several tests start from
 * the same pending changes, made by MakeChanges. Others turn the cache off, so that Post and
 * Delete write at once, through the update object or through statements the live query builds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/UpdateSQL.h"

namespace vorna::test {

// The query points at the update object without owning it, so TearDown destroys the query first,
// and both go before the base fixture closes the database.
class CachedUpdatesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Exec("create table vorna_fin.banco (cod_banco number(5) primary key, nome varchar2(40))");
        for (int i = 1; i <= 4; ++i) Exec("insert into vorna_fin.banco values (" + std::to_string(i) + ", 'B" + std::to_string(i) + "')");
        upd = std::make_unique<TUpdateSQL>();
        // The old_ prefix gives a column's value as read. The key itself can change, so the
        // condition needs the old one: row 2 becomes 20 through "where cod_banco = 2".
        upd->ModifySQL.Add("update vorna_fin.banco set cod_banco = :cod_banco, nome = :nome where cod_banco = :old_cod_banco");
        upd->InsertSQL.Add("insert into vorna_fin.banco (cod_banco, nome) values (:cod_banco, :nome)");
        upd->DeleteSQL.Add("delete vorna_fin.banco where cod_banco = :OLD_COD_BANCO");
        q = Query("select * from vorna_fin.banco order by cod_banco");
        q->SetCachedUpdates(true);
        q->SetUpdateObject(upd.get());
        q->Open();
    }
    void TearDown() override {
        q.reset();
        upd.reset();
        DbTest::TearDown();
    }
    // Edits rows 1 and 2 (2 gets a new key), inserts 9, deletes 3.
    void MakeChanges() {
        q->First();
        q->Edit();
        q->FieldByName("NOME")->SetAsString("Um");
        q->Post();
        q->Next();
        q->Edit();
        q->FieldByName("COD_BANCO")->SetAsInteger(20);
        q->FieldByName("NOME")->SetAsString("Vinte");
        q->Post();
        q->Append();
        q->FieldByName("COD_BANCO")->SetAsInteger(9);
        q->FieldByName("NOME")->SetAsString("Nove");
        q->Post();
        // Locate moves to row 3, which Delete then removes. ASSERT_TRUE leaves only this helper
        // when it fails; the calling test goes on.
        ASSERT_TRUE(q->Locate("COD_BANCO", Variant(3)));
        q->Delete();
    }
    // Reads through a second query, so it shows what is in the table and not what q holds in its
    // cache.
    std::string Table() {
        auto t = Query("select cod_banco || '=' || nome from vorna_fin.banco order by cod_banco");
        t->Open();
        std::string s;
        for (; !t->Eof(); t->Next()) s += t->Fields()[0]->AsString() + ";";
        return s;
    }
    std::unique_ptr<TUpdateSQL> upd;
    std::unique_ptr<TQuery> q;
};

VORNA_DOIS_DRIVERS(CachedUpdatesTest);

TEST_P(CachedUpdatesTest, AppliedInATransactionAndCommittedTheTableHoldsExactlyTheResult) {
    MakeChanges();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(Table(), "1=B1;2=B2;3=B3;4=B4;");   // nothing written before ApplyUpdates
    // The query already counts its pending changes: four rows, plus the insert, less the delete.
    EXPECT_EQ(q->RecordCount(), 4);
    db->StartTransaction();
    q->ApplyUpdates();
    db->Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(Table(), "1=Um;4=B4;9=Nove;20=Vinte;");
}

// After MakeChanges the second visible row is the one with key 20. Giving it key 4 makes its
// update break the primary key, so ApplyUpdates throws. The caller then rolls back the table,
// while the query keeps the edits, their status and their old values, ready for another try.
TEST_P(CachedUpdatesTest, AFailingModifyRollsBackEverythingAndKeepsTheEdits) {
    MakeChanges();
    // The second modify collides with an existing key.
    q->First();
    q->Next();
    q->Edit();
    q->FieldByName("COD_BANCO")->SetAsInteger(4);
    q->Post();
    db->StartTransaction();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    db->Rollback();
    EXPECT_EQ(Table(), "1=B1;2=B2;3=B3;4=B4;");
    EXPECT_TRUE(q->UpdatesPending());
    q->First();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Um");
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usModified);
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().AsString(), "B1");
    q->Next();
    EXPECT_EQ(q->FieldByName("COD_BANCO")->AsInteger(), 4);
    EXPECT_EQ(q->RecordCount(), 4);
}

// The database call opens the transaction, applies, commits and clears the pending state itself,
// so no StartTransaction or CommitUpdates is needed around it.
TEST_P(CachedUpdatesTest, TheDatabaseAppliesAndCommitsInOneStep) {
    MakeChanges();
    db->ApplyUpdates({q.get()});
    EXPECT_FALSE(db->InTransaction());
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(Table(), "1=Um;4=B4;9=Nove;20=Vinte;");
}

TEST_P(CachedUpdatesTest, CancelUpdatesRestoresTheRowsAsRead) {
    MakeChanges();
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->RecordCount(), 4);
    q->First();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "B1");
    EXPECT_TRUE(q->Locate("COD_BANCO", Variant(3)));
    // The inserted row goes away too, and the deleted row 3 can be found again.
    EXPECT_FALSE(q->Locate("COD_BANCO", Variant(9)));
}

// RecNo and RecordCount come from kept counts; each step's figures are checked against a walk
// over the visible rows, and against the values worked out by hand.
TEST_P(CachedUpdatesTest, RecNoAndRecordCountFollowEveryChange) {
    auto acha = [&](int codigo) { ASSERT_TRUE(q->Locate("COD_BANCO", Variant(codigo))); };
    // Leaves the new row unposted, so that each step can choose between Post and Cancel.
    auto novo = [&](bool inserir, int codigo) {
        if (inserir) q->Insert();
        else q->Append();
        q->FieldByName("COD_BANCO")->SetAsInteger(codigo);
        q->FieldByName("NOME")->SetAsString("N" + std::to_string(codigo));
    };
    struct Passo {
        const char* nome;
        std::function<void()> faz;
        int recNo, total, codigo;   // codigo: the current row's key
    };
    // Each step works on the rows the previous one left, so their order matters. Deleting 2 leaves
    // 1, 3, 4 with 3 current, hence record 2 of 3. Appending 9 and inserting 7 before 3 gives 1,
    // 7, 3, 4, 9, so 7 is record 2 of 5. Reverting 7 removes it and makes 3 current; the filter
    // then leaves 4 and 9.
    const std::vector<Passo> passos{
        {"open", [] {}, 1, 4, 1},
        {"last", [&] { q->Last(); }, 4, 4, 4},
        {"cached delete of 2", [&] { acha(2); q->Delete(); }, 2, 3, 3},
        {"past a deleted row", [&] { acha(4); }, 3, 3, 4},
        {"back before it", [&] { q->First(); }, 1, 3, 1},
        {"append 9", [&] { novo(false, 9); q->Post(); }, 4, 4, 9},
        {"insert 7 before 3", [&] { acha(3); novo(true, 7); q->Post(); }, 2, 5, 7},
        {"insert cancelled", [&] { novo(true, 8); q->Cancel(); }, 2, 5, 7},
        {"edit posted", [&] { q->Edit(); q->FieldByName("NOME")->SetAsString("Sete"); q->Post(); }, 2, 5, 7},
        {"revert the inserted 7", [&] { q->RevertRecord(); }, 2, 4, 3},
        {"filtered", [&] { q->SetFilter("COD_BANCO > 3"); q->SetFiltered(true); q->First(); q->Next(); }, 2, 2, 9},
        {"filter off goes to the first row", [&] { q->SetFiltered(false); }, 1, 4, 1},
        {"cancel updates", [&] { q->CancelUpdates(); acha(4); }, 4, 4, 4},
        {"delete 1 and 3, commit", [&] { acha(1); q->Delete(); acha(3); q->Delete(); q->CommitUpdates(); acha(4); }, 2, 2, 4},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        p.faz();
        EXPECT_EQ(q->RecNo(), p.recNo);
        EXPECT_EQ(q->RecordCount(), p.total);
        EXPECT_EQ(q->FieldByName("COD_BANCO")->AsInteger(), p.codigo);
        // the same figures by walking the rows
        const TBookmark aqui = q->GetBookmark();
        int linhas = 0, posicao = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            ++linhas;
            if (q->GetBookmark() == aqui) posicao = linhas;
        }
        q->GotoBookmark(aqui);
        EXPECT_EQ(linhas, p.total);
        EXPECT_EQ(posicao, p.recNo);
    }
}

// The update to key 4 fails and the handler skips it, so row 2 stays as it was while the other
// changes are applied and committed without an exception.
TEST_P(CachedUpdatesTest, UpdateErrorEventCanSkipARecord) {
    MakeChanges();
    q->First();
    q->Next();
    q->Edit();
    q->FieldByName("COD_BANCO")->SetAsInteger(4);
    q->Post();
    int errors = 0;
    q->OnUpdateError = [&](TDataSet*, EDatabaseError&, TUpdateKind kind, TUpdateAction& action) {
        ++errors;
        EXPECT_EQ(kind, TUpdateKind::ukModify);
        action = TUpdateAction::uaSkip;
    };
    db->ApplyUpdates({q.get()});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Table(), "1=Um;2=B2;4=B4;9=Nove;");
}

// Row 2 is deleted behind the query's back, so neither Post nor Delete can match it and both
// throw. A failed Post leaves the query in edit state, hence the Cancel. The stale row stays in
// the query, so Next goes on to 3, and deleting that makes 4 current.
TEST_P(CachedUpdatesTest, WithoutCachedUpdatesPostWritesAtOnceAndAStaleRowFails) {
    q->Close();
    q->SetCachedUpdates(false);
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Já");
    q->Post();
    EXPECT_EQ(Table(), "1=Já;2=B2;3=B3;4=B4;");
    Exec("delete vorna_fin.banco where cod_banco = 2");
    q->Next();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("sumiu");
    EXPECT_THROW(q->Post(), EDatabaseError);   // no row matched: the update failed
    EXPECT_EQ(q->State(), dsEdit);
    q->Cancel();
    EXPECT_THROW(q->Delete(), EDatabaseError);
    q->Next();
    q->Delete();
    EXPECT_EQ(q->FieldByName("COD_BANCO")->AsInteger(), 4);
    EXPECT_EQ(Table(), "1=Já;4=B4;");
}

TEST_P(CachedUpdatesTest, ALiveQueryWritesThroughStatementsBuiltFromProviderFlags) {
    q->Close();
    q->SetCachedUpdates(false);
    q->SetUpdateObject(nullptr);
    q->RequestLive = true;
    q->Open();
    // With no update object, these flags tell the query to write this column, to search by it and
    // to treat it as the key.
    q->FieldByName("COD_BANCO")->ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Chave");
    q->Post();
    q->Append();
    q->FieldByName("COD_BANCO")->SetAsInteger(7);
    q->Post();
    q->First();
    q->Next();
    q->Delete();
    // Row 7 was posted without a name, and a null adds nothing to the text, hence "7=".
    EXPECT_EQ(Table(), "1=Chave;3=B3;4=B4;7=;");
}

// A live query whose condition finds several rows changes none of them.
TEST_P(CachedUpdatesTest, ALiveWriteThatFindsSeveralRowsChangesNone) {
    Exec("update vorna_fin.banco set nome = 'Igual' where cod_banco in (1, 2)");
    q->Close();
    q->SetCachedUpdates(false);
    q->SetUpdateObject(nullptr);
    q->RequestLive = true;
    q->Open();
    // Rows 1 and 2 now have the same name, so a condition on it matches both. Post and Delete must
    // then throw and leave the two rows as they were.
    q->FieldByName("COD_BANCO")->ProviderFlags = pfInUpdate;   // NOME alone finds the row
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Outro");
    EXPECT_THROW(q->Post(), EDatabaseError);
    q->Cancel();
    EXPECT_THROW(q->Delete(), EDatabaseError);
    EXPECT_EQ(Table(), "1=Igual;2=Igual;3=B3;4=B4;");
}

}  // namespace vorna::test
