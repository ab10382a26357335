// Data-set behaviour on the in-memory client data set: navigation, editing, events, filters,
// bookmarks, calculated fields and the data-source links the screens' controls use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"

namespace vorna::test {

// Fixture of five records, CODIGO 1 to 5 with NOME N1 to N5, standing on the first. Googletest
// builds a new object for each TEST_F, so what one test edits, filters or hooks up does not reach
// the next.
class ClientDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument makes CODIGO required: a Post that leaves it empty throws, so tests
        // that insert a record must fill it before posting.
        cds.FieldDefs.Add("CODIGO", ftInteger, 0, true);
        cds.FieldDefs.Add("NOME", ftString, 30);
        cds.FieldDefs.Add("VALOR", ftFloat);
        cds.FieldDefs.Add("DATA", ftDate);
        cds.CreateDataSet();
        // Record 1 holds 1.5 and date 45001, record 5 holds 7.5 and date 45005; the tests below
        // compare against these values.
        for (int i = 1; i <= 5; ++i)
            cds.AppendRecord({Variant(i), Variant("N" + std::to_string(i)), Variant(i * 1.5), Variant::FromDate(45000 + i)});
        // Appending leaves the cursor away from the first record, and the tests count their moves
        // from record 1.
        cds.First();
    }
    // Joins the codes of the listed records into one string, so a single comparison checks both
    // which records are there and their order. It really walks the data set: scroll handlers run
    // during the call, so a test that records scrolls must compare its log first.
    std::string Codes() {
        std::string s;
        TBookmark bm = cds.GetBookmark();
        for (cds.First(); !cds.Eof(); cds.Next()) s += cds.FieldByName("CODIGO")->AsString();
        // The record is returned to only while its bookmark is still valid; otherwise the cursor
        // stays where the walk ended.
        if (cds.BookmarkValid(bm)) cds.GotoBookmark(bm);
        return s;
    }
    TClientDataSet cds;
};

TEST_F(ClientDataSetTest, NavigatesBothWaysWithBofAndEof) {
    EXPECT_STREQ(cds.ClassName(), "TClientDataSet");
    EXPECT_TRUE(cds.InheritsFrom("TDataSet"));
    EXPECT_STREQ(cds.FieldByName("DATA")->ClassName(), "TDateField");
    EXPECT_TRUE(cds.FieldByName("DATA")->InheritsFrom("TDateTimeField"));
    EXPECT_EQ(cds.RecordCount(), 5);
    EXPECT_TRUE(cds.Bof());
    // Prior on the first record goes nowhere: Bof stays true and the record number stays 1.
    cds.Prior();
    EXPECT_TRUE(cds.Bof());
    EXPECT_EQ(cds.RecNo(), 1);
    cds.Last();
    // Last raises Eof at once, while still standing on record 5, and the Prior below clears it
    // again.
    EXPECT_TRUE(cds.Eof());
    EXPECT_EQ(cds.FieldByName("codigo")->AsInteger(), 5);
    cds.Prior();
    EXPECT_FALSE(cds.Eof());
    EXPECT_EQ(cds.RecNo(), 4);
    // MoveBy returns the distance really covered: from record 4 only three steps back are
    // possible, so -10 gives -3.
    EXPECT_EQ(cds.MoveBy(-10), -3);
    EXPECT_TRUE(cds.Bof());
    EXPECT_EQ(cds.FieldByName("DATA")->AsString(), DateToStr(45001));
}

TEST_F(ClientDataSetTest, InsertPostsBeforeTheCurrentRecordAndCancelDropsIt) {
    cds.Next();
    // Insert opens the new record before the current one, here record 2, so code 9 lands between 1
    // and 2 and the order reads 192345.
    cds.Insert();
    EXPECT_EQ(cds.State(), dsInsert);
    cds.FieldByName("CODIGO")->SetAsInteger(9);
    cds.Post();
    EXPECT_EQ(Codes(), "192345");
    cds.Append();
    cds.FieldByName("CODIGO")->SetAsInteger(7);
    cds.Cancel();
    EXPECT_EQ(Codes(), "192345");
    EXPECT_EQ(cds.State(), dsBrowse);
}

TEST_F(ClientDataSetTest, RequiredFieldsAndStateAreChecked) {
    EXPECT_THROW(cds.FieldByName("NOME")->SetAsString("x"), EDatabaseError);   // not editing
    cds.Append();
    try {
        // CODIGO is still null, so Post throws and the message must name the field. The record
        // stays unposted, which is why Cancel follows.
        cds.Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("CODIGO"), std::string::npos);
    }
    cds.Cancel();
    cds.FieldByName("VALOR")->ReadOnly = true;
    cds.Edit();
    EXPECT_THROW(cds.FieldByName("VALOR")->SetAsFloat(1), EDatabaseError);
    // Text that is no number fails in the conversion, with a different exception type from the
    // data set's own refusals above.
    EXPECT_THROW(cds.FieldByName("CODIGO")->SetAsString("abc"), EConvertError);
    cds.Cancel();
}

TEST_F(ClientDataSetTest, EventsRunInTheirOrder) {
    std::vector<std::string> seen;
    // Builds a handler that notes its own name. The handler outlives this call, so it copies the
    // pointer n and keeps a reference only to seen, which lives as long as the test body.
    auto log = [&](const char* n) { return [&seen, n](TDataSet*) { seen.push_back(n); }; };
    cds.BeforeInsert = log("BeforeInsert");
    cds.OnNewRecord = [&](TDataSet* d) {
        seen.push_back("OnNewRecord");
        // Filling the required CODIGO here lets the Post below succeed with no further assignment.
        d->FieldByName("CODIGO")->SetAsInteger(99);
    };
    cds.AfterInsert = log("AfterInsert");
    cds.BeforePost = log("BeforePost");
    cds.AfterPost = log("AfterPost");
    cds.BeforeDelete = log("BeforeDelete");
    cds.AfterDelete = log("AfterDelete");
    cds.AfterScroll = log("AfterScroll");
    cds.Append();
    cds.Post();
    // Deleting the appended record puts the cursor on another one, so AfterScroll comes last; the
    // Append and Post before it log no scroll.
    cds.Delete();
    const std::vector<std::string> want = {"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost", "AfterPost",
                                           "BeforeDelete", "AfterDelete", "AfterScroll"};
    EXPECT_EQ(seen, want);
    // Called after the log was compared, since the walk inside Codes would add AfterScroll entries
    // of its own.
    EXPECT_EQ(Codes(), "12345");
}

TEST_F(ClientDataSetTest, LocateAndLookupFindRecordsByKeys) {
    EXPECT_TRUE(cds.Locate("NOME", Variant("n3"), loCaseInsensitive));
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 3);
    // Without the case option n3 does not match N3, and a failed Locate leaves the cursor on the
    // record it had.
    EXPECT_FALSE(cds.Locate("NOME", Variant("n3")));
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 3);
    // Several key fields are separated by semicolons and paired with the values in order; all must
    // match.
    EXPECT_TRUE(cds.Locate("CODIGO;NOME", {Variant(4), Variant("N4")}));
    // Lookup reads a field of the matching record without moving, and gives null when there is
    // none; the cursor is still on 4 at the end.
    EXPECT_EQ(cds.Lookup("CODIGO", {Variant(2)}, "NOME").AsString(), "N2");
    EXPECT_TRUE(cds.Lookup("CODIGO", {Variant(8)}, "NOME").IsNull());
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 4);
}

TEST_F(ClientDataSetTest, FiltersByTextAndByEvent) {
    // The first condition leaves 2, 3, 4 and 5, the second takes out N4, so 235 remains.
    // RecordCount counts only what the filter lets through.
    cds.SetFilter("(codigo > 1) and (nome <> 'N4')");
    cds.SetFiltered(true);
    EXPECT_EQ(Codes(), "235");
    EXPECT_EQ(cds.RecordCount(), 3);
    // A trailing asterisk matches any ending. The new text takes effect at once because filtering
    // is still on.
    cds.SetFilter("NOME = 'N*'");
    EXPECT_EQ(Codes(), "12345");
    cds.SetFilter("");
    // With the text empty the event alone decides, keeping the even codes 2 and 4.
    cds.OnFilterRecord = [](TDataSet* d, bool& accept) { accept = d->FieldByName("CODIGO")->AsInteger() % 2 == 0; };
    EXPECT_EQ(Codes(), "24");
    cds.SetFiltered(false);
    EXPECT_EQ(Codes(), "12345");
    // The text is parsed when it is set, so an incomplete expression throws even while filtering
    // is off.
    EXPECT_THROW(cds.SetFilter("codigo = "), EDatabaseError);
}

TEST_F(ClientDataSetTest, BookmarksReturnToTheirRecord) {
    cds.MoveBy(2);
    TBookmark bm = cds.GetBookmark();
    cds.First();
    cds.GotoBookmark(bm);
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 3);
    // After a delete the cursor stands on the record that followed, here 4, and the bookmark of
    // the deleted record is no longer valid.
    cds.Delete();
    EXPECT_FALSE(cds.BookmarkValid(bm));
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 4);
}

// Bookmarks of a data set whose records move: they keep naming their record (valid, in order, at
// its record number) through inserts before them, deletes, a filter and cached deletes; what is no
// record's bookmark is never valid.
TEST_F(ClientDataSetTest, BookmarksFollowTheirRecordsAsOthersComeAndGo) {
    // Leaves the cursor on the record it finds, so a bare at(1) serves to choose where the Insert
    // goes.
    auto at = [&](int codigo) {
        cds.Locate("CODIGO", Variant(codigo));
        return cds.GetBookmark();
    };
    TBookmark dois = at(2), quatro = at(4), cinco = at(5);
    at(1);
    cds.Insert();
    cds.FieldByName("CODIGO")->SetAsInteger(9);
    cds.Post();   // before 1: every other record moves one down
    EXPECT_EQ(Codes(), "912345");
    EXPECT_TRUE(cds.BookmarkValid(quatro));
    // The order is now 9, 1, 2, 3, 4, 5, which puts record 4 at number 5.
    EXPECT_EQ(cds.BookmarkRecNo(quatro), 5);
    EXPECT_LT(cds.CompareBookmarks(dois, quatro), 0);
    EXPECT_GT(cds.CompareBookmarks(cinco, dois), 0);
    EXPECT_EQ(cds.CompareBookmarks(quatro, quatro), 0);
    cds.GotoBookmark(dois);
    cds.Delete();
    EXPECT_FALSE(cds.BookmarkValid(dois));
    EXPECT_GT(cds.CompareBookmarks(dois, cinco), 0) << "a bookmark no longer listed comes last";
    cds.GotoBookmark(quatro);
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 4);
    // With 2 gone the order is 9, 1, 3, 4, 5, so the same bookmark is now at number 4.
    EXPECT_EQ(cds.RecNo(), 4);

    TBookmark nove = at(9);
    cds.SetFilter("CODIGO > 3 AND CODIGO < 9");
    cds.SetFiltered(true);
    // Numbers count the filtered list, where only 4 and 5 are left, as 1 and 2.
    EXPECT_EQ(cds.BookmarkRecNo(quatro), 1);
    EXPECT_EQ(cds.BookmarkRecNo(cinco), 2);
    EXPECT_EQ(cds.BookmarkRecNo(nove), -1) << "hidden by the filter";
    cds.SetFiltered(false);

    cds.SetCachedUpdates(true);
    cds.GotoBookmark(quatro);
    cds.Delete();   // kept in the cache, no longer listed
    EXPECT_FALSE(cds.BookmarkValid(quatro));
    // The list is 9, 1, 3, 5 while the delete waits in the cache, so record 5 is at number 4.
    EXPECT_EQ(cds.BookmarkRecNo(cinco), 4);
    cds.SetRecNo(4);
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 5);
    // Cancelling brings record 4 back to its old place under the same bookmark, which moves 5 to
    // number 5 again.
    cds.CancelUpdates();
    EXPECT_TRUE(cds.BookmarkValid(quatro));
    EXPECT_EQ(cds.BookmarkRecNo(cinco), 5);
    cds.SetCachedUpdates(false);

    // A bookmark can be made from any pointer, so one that belongs to no record must get false and
    // -1.
    EXPECT_FALSE(cds.BookmarkValid(&cds)) << "a pointer that is no record";
    EXPECT_EQ(cds.BookmarkRecNo(&cds), -1);
}

TEST_F(ClientDataSetTest, ARecordNumberIsReachedWithOneScrollAndPastTheEndStandsOnTheLast) {
    int rolagens = 0;
    cds.AfterScroll = [&](TDataSet*) { ++rolagens; };
    // The jump from record 1 to 4 counts as one scroll, not as three steps.
    cds.SetRecNo(4);
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 4);
    EXPECT_FALSE(cds.Eof());
    EXPECT_FALSE(cds.Bof());
    EXPECT_EQ(rolagens, 1);
    // Only five records exist, so 40 stops on the fifth and raises Eof instead of failing.
    cds.SetRecNo(40);
    EXPECT_EQ(cds.FieldByName("CODIGO")->AsInteger(), 5);
    EXPECT_TRUE(cds.Eof());
    cds.SetRecNo(1);
    EXPECT_TRUE(cds.Bof());
    cds.Edit();
    cds.FieldByName("NOME")->SetAsString("MUDOU");
    cds.SetRecNo(3);   // the edit is posted before the move
    EXPECT_EQ(cds.State(), dsBrowse);
    cds.SetRecNo(1);
    EXPECT_EQ(cds.FieldByName("NOME")->AsString(), "MUDOU");
}

TEST(ClientDataSetFieldNames, FieldsAreFoundByNameWhateverTheCaseAfterRenamesAndTheFirstOfTwinsWins) {
    TClientDataSet cds;
    // The names run from CAMPO_0 to CAMPO_39, so DESCRIÇÃO is field 40, its twin campo_3 is field
    // 41, and CAMPO_40 does not exist.
    for (int i = 0; i < 40; ++i) cds.FieldDefs.Add("CAMPO_" + std::to_string(i), ftInteger);
    cds.FieldDefs.Add("DESCRIÇÃO", ftString, 10);
    cds.FieldDefs.Add("campo_3", ftString, 10);   // a twin of CAMPO_3 in another case
    cds.CreateDataSet();
    EXPECT_EQ(cds.FindField("campo_17"), cds.Fields()[17]);
    EXPECT_EQ(cds.FindField("Campo_3"), cds.Fields()[3]);
    // Case is ignored for accented letters too, not only for ASCII ones.
    EXPECT_EQ(cds.FindField("descrição"), cds.Fields()[40]);
    EXPECT_EQ(cds.FindField("CAMPO_40"), nullptr);
    // A rename must reach the name lookup: the new name finds the field, the old one gives null
    // from FindField and an exception from FieldByName.
    cds.Fields()[17]->SetFieldName("NOVO_NOME");
    EXPECT_EQ(cds.FindField("novo_nome"), cds.Fields()[17]);
    EXPECT_EQ(cds.FindField("CAMPO_17"), nullptr);
    EXPECT_THROW(cds.FieldByName("CAMPO_17"), EDatabaseError);
}

TEST_F(ClientDataSetTest, OldValueAndFieldTextsFollowTheEdit) {
    cds.Edit();
    cds.FieldByName("NOME")->SetAsString("Novo");
    // Until Post the field gives both values, the stored N1 as old and the edited text as new.
    EXPECT_EQ(cds.FieldByName("NOME")->OldValue().AsString(), "N1");
    EXPECT_EQ(cds.FieldByName("NOME")->NewValue().AsString(), "Novo");
    EXPECT_TRUE(cds.Modified());
    cds.Post();
    auto* valor = static_cast<TNumericField*>(cds.FieldByName("VALOR"));
    // The format shapes only DisplayText, giving 1,50; AsString keeps the plain 1,5. The pattern
    // is written with a point for decimals, though the output uses a comma.
    valor->DisplayFormat = "#,##0.00";
    EXPECT_EQ(valor->DisplayText(), "1,50");
    EXPECT_EQ(valor->AsString(), "1,5");
    cds.Edit();
    // An empty string is stored as null in a text field. Cancel then restores Novo, the value
    // posted above.
    cds.FieldByName("NOME")->SetAsString("");
    EXPECT_TRUE(cds.FieldByName("NOME")->IsNull());
    cds.Cancel();
    EXPECT_EQ(cds.FieldByName("NOME")->AsString(), "Novo");
}

TEST_F(ClientDataSetTest, PeekShowsAnotherRecordWithoutMovingOrLeavingTheEdit) {
    cds.SetFilter("CODIGO <> 2");
    cds.SetFiltered(true);
    int scrolls = 0;
    cds.BeforeScroll = [&](TDataSet*) { ++scrolls; };
    cds.Edit();
    cds.FieldByName("NOME")->SetAsString("editado");
    std::string seen;
    // The filter hides 2, so the list is 1, 3, 4, 5 and number 2 is code 3. The callback reads
    // that record through the usual fields, and afterwards they show the unfinished edit again.
    EXPECT_TRUE(cds.PeekRecord(2, [&] { seen = cds.FieldByName("CODIGO")->AsString(); }));   // as RecNo counts
    EXPECT_EQ(seen, "3");
    // Only four records are listed, so 5 is out of range, as is 0: PeekRecord returns false and
    // does not run the callback, leaving seen at 3.
    EXPECT_FALSE(cds.PeekRecord(5, [&] { seen = "x"; }));
    EXPECT_FALSE(cds.PeekRecord(0, [&] { seen = "x"; }));
    EXPECT_EQ(seen, "3");
    EXPECT_EQ(cds.State(), dsEdit);
    EXPECT_EQ(cds.FieldByName("NOME")->AsString(), "editado");
    EXPECT_EQ(cds.RecNo(), 1);
    EXPECT_EQ(scrolls, 0);
}

// A post made by a move whose after-post handler puts the record back into edit: the move drops
// that untouched edit, so the next record is shown and kept as it is, whichever move it is.
TEST_F(ClientDataSetTest, AMoveDropsTheEditAnAfterPostHandlerBeganAgain) {
    struct Movimento {
        const char* nome;
        std::function<void()> move;
        const char* codigo;
    };
    // Each move starts from record 1; the last column is the code of the record it must end on.
    const Movimento movimentos[] = {
        {"Next", [this] { cds.Next(); }, "2"},
        {"First", [this] { cds.First(); }, "1"},
        {"Last", [this] { cds.Last(); }, "5"},
        {"Locate", [this] { cds.Locate("CODIGO", Variant(4)); }, "4"},
        {"SetRecNo", [this] { cds.SetRecNo(3); }, "3"},
    };
    // Each post made by a move puts the record just posted straight back into edit.
    cds.AfterPost = [](TDataSet* d) { d->Edit(); };
    for (const Movimento& m : movimentos) {
        SCOPED_TRACE(m.nome);
        cds.Locate("CODIGO", Variant(1));
        cds.Cancel();
        cds.Edit();
        cds.FieldByName("NOME")->SetAsString(std::string("por ") + m.nome);
        m.move();
        EXPECT_EQ(cds.State(), dsBrowse);
        EXPECT_EQ(cds.FieldByName("CODIGO")->AsString(), m.codigo);
        // Only First ends on the edited record and so shows the new name; the others must show
        // their record's untouched N2 to N5.
        EXPECT_EQ(cds.FieldByName("NOME")->AsString(), m.codigo == std::string("1") ? "por First" : "N" + std::string(m.codigo));
        // Confirms that the edit was posted to record 1 before the move, whichever move caused it.
        EXPECT_EQ(cds.Lookup("CODIGO", {Variant(1)}, "NOME").AsString(), std::string("por ") + m.nome);
    }
    cds.AfterPost = nullptr;
    EXPECT_EQ(Codes(), "12345");
}

TEST(ClientDataSetFields, PersistentAndCalculatedFields) {
    TClientDataSet cds;
    // The fields are declared after the data set, so they are destroyed before it. They are
    // attached before CreateDataSet, which takes its columns from them as there are no FieldDefs.
    TIntegerField codigo(nullptr);
    codigo.SetFieldName("CODIGO");
    codigo.SetDataSet(&cds);
    TStringField dobro(nullptr);
    dobro.SetFieldName("DOBRO");
    dobro.FieldKind = TFieldKind::fkCalculated;
    dobro.SetDataSet(&cds);
    // The handler can write the calculated field although it is not stored data. The result, 21
    // times 2, can be read before the record is posted.
    cds.OnCalcFields = [&](TDataSet*) { dobro.SetAsString(std::to_string(codigo.AsInteger() * 2)); };
    cds.CreateDataSet();
    cds.Append();
    codigo.SetAsInteger(21);
    EXPECT_EQ(dobro.AsString(), "42");
    cds.Post();
    cds.First();
    EXPECT_EQ(cds.FieldByName("dobro")->AsString(), "42");
    EXPECT_EQ(cds.FieldCount(), 2);
    cds.Close();
    EXPECT_EQ(cds.FieldCount(), 2);   // persistent fields stay
}

// A control's link, recording what the data source told it.
class RecordingLink : public TDataLink {
public:
    std::vector<std::string> events;
    void ActiveChanged() override { events.push_back(Active() ? "active" : "inactive"); }
    // A null field means the whole record may have changed; otherwise only the named field did.
    void RecordChanged(TField* f) override { events.push_back(f ? "field " + f->FieldName() : "record"); }
    void DataSetScrolled(int) override { events.push_back("scrolled"); }
    void EditingChanged() override { events.push_back(Editing() ? "editing" : "browsing"); }
    void UpdateData() override { events.push_back("update"); }
};

TEST(DataSourceLinks, ControlsHearOpeningScrollingEditingAndFieldChanges) {
    TClientDataSet cds;
    cds.FieldDefs.Add("N", ftInteger);
    TDataSource ds;
    ds.SetDataSet(&cds);
    RecordingLink link;
    link.SetDataSource(&ds);
    int dataChanges = 0, stateChanges = 0;
    TField* changed = nullptr;
    ds.OnDataChange = [&](TObject*, TField* f) { ++dataChanges; changed = f; };
    ds.OnStateChange = [&](TObject*) { ++stateChanges; };
    cds.CreateDataSet();
    EXPECT_EQ(ds.State(), dsBrowse);
    cds.AppendRecord({Variant(1)});
    cds.AppendRecord({Variant(2)});
    // Drops what opening and the two appends sent, so the sequence compared below starts at First.
    link.events.clear();
    cds.First();
    cds.Next();
    EXPECT_TRUE(link.Edit());
    cds.FieldByName("N")->SetAsInteger(5);
    // Checked before Post, whose own notifications would replace the last field noted.
    EXPECT_EQ(changed, cds.FieldByName("N"));
    cds.Post();
    // First gives record, Next gives scrolled, Edit gives editing and record, the assignment gives
    // field N. Post asks for update first, so controls can hand over their pending text, then
    // sends browsing and record.
    const std::vector<std::string> want = {"record", "scrolled", "editing", "record", "field N", "update", "browsing", "record"};
    EXPECT_EQ(link.events, want);
    EXPECT_GT(dataChanges, 0);
    EXPECT_GT(stateChanges, 0);

    link.events.clear();
    // While controls are disabled both moves are silent, and enabling them sends one record event
    // for the two.
    cds.DisableControls();
    cds.First();
    cds.Next();
    EXPECT_TRUE(link.events.empty());
    cds.EnableControls();
    EXPECT_EQ(link.events, std::vector<std::string>{"record"});
    cds.Close();
    EXPECT_EQ(link.events.back(), "inactive");
}

TEST(DataSourceLinks, ADataSetGoingAwayLeavesTheSourceEmpty) {
    TDataSource ds;
    RecordingLink link;
    link.SetDataSource(&ds);
    {
        // The inner scope destroys the data set while the source and the link live on. Its going
        // must clear the source's pointer, or the checks after the scope would read a dangling
        // one.
        TClientDataSet cds;
        cds.FieldDefs.Add("N", ftInteger);
        ds.SetDataSet(&cds);
        cds.CreateDataSet();
        EXPECT_TRUE(link.Active());
    }
    EXPECT_EQ(ds.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
}

}  // namespace vorna::test
