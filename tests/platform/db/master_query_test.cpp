// A query with a master data source: its parameters without values of their own come from the
// master's current record, and it opens again as the master moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"

namespace vorna::test {

class MasterQueryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Exec("CREATE TABLE VORNA_FIN.TITULO (CHAVE NUMBER(10), NUMERO VARCHAR2(20), DATA_BAIXA DATE)");
        Exec("CREATE TABLE VORNA_FIN.COMISSAO (CHAVE NUMBER(10), VALOR NUMBER(15,2), DATA DATE)");
        Exec("INSERT INTO VORNA_FIN.TITULO VALUES (1, 'A', TO_DATE('10/03/2025','DD/MM/YYYY'))");
        Exec("INSERT INTO VORNA_FIN.TITULO VALUES (2, 'B', TO_DATE('20/03/2025','DD/MM/YYYY'))");
        Exec("INSERT INTO VORNA_FIN.TITULO VALUES (3, 'C', NULL)");
        for (const char* r : {"1, 10, '05/03/2025'", "1, 11, '15/03/2025'", "2, 20, '05/03/2025'", "2, 21, '20/03/2025'"}) {
            const std::string row = r;
            const size_t date = row.rfind(", ");
            Exec("INSERT INTO VORNA_FIN.COMISSAO VALUES (" + row.substr(0, date) + ", TO_DATE(" + row.substr(date + 2) +
                 ",'DD/MM/YYYY'))");
        }
        master = Query("SELECT CHAVE, NUMERO, DATA_BAIXA FROM VORNA_FIN.TITULO ORDER BY CHAVE");
        master->SetCachedUpdates(true);
        source.SetDataSet(master.get());
        detail = Query("SELECT VALOR FROM VORNA_FIN.COMISSAO WHERE CHAVE = :CHAVE AND DATA <= NVL(:DATA_BAIXA, DATA) "
                       "ORDER BY VALOR");
        detail->AfterOpen = [this](TDataSet*) { ++opens; };
        detail->SetDataSource(&source);
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        if (!detail->Active()) return out;
        for (detail->First(); !detail->Eof(); detail->Next()) out.push_back(detail->FieldByName("VALOR")->AsString());
        return out;
    }
    using Rowset = std::vector<std::string>;

    std::unique_ptr<TQuery> master, detail;
    TDataSource source;
    int opens = 0;
};

VORNA_DOIS_DRIVERS(MasterQueryTest);

TEST_P(MasterQueryTest, FollowsTheMastersCurrentRecordWithoutBeingReopened) {
    master->Open();
    detail->Open();
    EXPECT_EQ(Rows(), (Rowset{"10"}));   // title A, receipts up to its date 10/03
    EXPECT_EQ(detail->ParamByName("CHAVE").AsInteger(), 1);
    EXPECT_FALSE(detail->ParamByName("CHAVE").Bound());
    struct Step {
        const char* what;
        void (TDataSet::*move)();
        Rowset rows;
    };
    const Step steps[] = {
        {"next: B, up to 20/03", &TDataSet::Next, {"20", "21"}},
        {"next: C, no date", &TDataSet::Next, {}},
        {"first: A again", &TDataSet::First, {"10"}},
        {"last", &TDataSet::Last, {}},
    };
    for (const Step& s : steps) {
        const int before = opens;
        (master.get()->*s.move)();
        EXPECT_EQ(Rows(), s.rows) << s.what;
        EXPECT_EQ(opens, before + 1) << s.what;
    }
    // C has no rows of its own: a key with rows shows once its date is given.
    master->Edit();
    const int before = opens;
    master->FieldByName("CHAVE")->SetAsInteger(2);
    EXPECT_EQ(opens, before) << "editing a field does not move the master";
    master->Post();
    EXPECT_EQ(Rows(), (Rowset{"20", "21"}));
}

TEST_P(MasterQueryTest, AValueOfItsOwnWinsAndAMissingFieldIsStillRefused) {
    master->Open();
    detail->ParamByName("CHAVE").SetAsInteger(2);
    detail->Open();
    EXPECT_EQ(Rows(), (Rowset{"20"}));   // key 2, up to A's date 10/03
    master->Next();
    EXPECT_EQ(Rows(), (Rowset{"20", "21"}));
    detail->Close();

    auto other = Query("SELECT VALOR FROM VORNA_FIN.COMISSAO WHERE CHAVE = :OUTRA");
    other->SetDataSource(&source);
    try {
        other->Open();
        ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("No value for parameter 'OUTRA'"), std::string::npos) << e.Message();
    }
    // Without the master the parameter has no value.
    detail->SetDataSource(nullptr);
    EXPECT_THROW(detail->Open(), EDatabaseError);
}

TEST_P(MasterQueryTest, AClosedQueryStaysClosedAndAnEmptyMasterGivesNoRows) {
    master->Open();
    master->Next();
    EXPECT_FALSE(detail->Active());
    EXPECT_EQ(opens, 0);
    detail->Open();
    EXPECT_EQ(Rows(), (Rowset{"20", "21"}));
    // The master opening again brings the query back to its first record.
    master->Close();
    EXPECT_TRUE(detail->Active());
    master->Open();
    EXPECT_EQ(Rows(), (Rowset{"10"}));
    // Moves while the master's controls are off reach the query once they are on again.
    master->DisableControls();
    const int before = opens;
    master->Next();
    master->Next();
    EXPECT_EQ(opens, before);
    master->EnableControls();
    EXPECT_EQ(opens, before + 1);
    EXPECT_EQ(Rows(), (Rowset{}));
    master->Close();
    master->SQL.SetText("SELECT CHAVE, DATA_BAIXA FROM VORNA_FIN.TITULO WHERE CHAVE > 10");
    master->Open();
    EXPECT_EQ(Rows(), (Rowset{}));
    EXPECT_TRUE(detail->ParamByName("CHAVE").IsNull());
}

// A grid walks its data set with the controls off for a footer or a sort and comes back: the
// query is not run again, and keeps its current row.
TEST_P(MasterQueryTest, AWalkThatComesBackToTheSameRecordDoesNotRerunIt) {
    master->Open();
    master->Next();
    detail->Open();
    detail->Last();
    ASSERT_EQ(detail->FieldByName("VALOR")->AsString(), "21");
    const int before = opens;
    master->DisableControls();
    for (master->First(); !master->Eof(); master->Next()) {}
    master->SetRecNo(2);
    master->EnableControls();
    EXPECT_EQ(opens, before);
    EXPECT_EQ(detail->FieldByName("VALOR")->AsString(), "21");
}

// A data set that opens tells its sources' links, as it tells them of every other change of state.
TEST_P(MasterQueryTest, LinksHearTheDataSetOpen) {
    struct Link : TDataLink {
        int opened = 0;
        void ActiveChanged() override { opened += Active() ? 1 : 0; }
    } link;
    link.SetDataSource(&source);
    master->Open();
    EXPECT_EQ(link.opened, 1);
    master->Close();
    master->Open();
    EXPECT_EQ(link.opened, 2);
}

TEST_P(MasterQueryTest, ItsOwnDataSourceIsRefused) {
    TDataSource own;
    own.SetDataSet(detail.get());
    EXPECT_THROW(detail->SetDataSource(&own), EDatabaseError);
}

}  // namespace vorna::test
