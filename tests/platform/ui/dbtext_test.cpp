// The data-aware label shows its field as displayed at the moment it is read: a display format
// given once the data set is open (as AfterOpen handlers do) shows without the record moving.
#include <gtest/gtest.h>

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"

using namespace vorna;

namespace {

TEST(DBText, ShowsTheFieldsDisplayTextAsItIsNow) {
    TForm form(nullptr);
    TClientDataSet cds;
    cds.FieldDefs.Add("VALOR", ftFloat);
    cds.CreateDataSet();
    cds.AppendRecord({Variant(1234.5)});
    TDataSource ds;
    ds.SetDataSet(&cds);
    auto* texto = CreateComponent<TDBText>(&form, "Valor", &form);
    texto->SetDataSource(&ds);
    texto->SetDataField("VALOR");
    EXPECT_EQ(texto->Caption(), "1234,5");
    dynamic_cast<TNumericField&>(*cds.FieldByName("VALOR")).DisplayFormat = ",0.00";
    EXPECT_EQ(texto->Caption(), "1.234,50");
}

// A data-aware label whose data set is closed, or which has none, shows nothing on a running
// screen (not its component's name), and its field once the data set opens.
TEST(DBText, ShowsNothingUntilItsDataSetOpens) {
    TForm form(nullptr);
    TClientDataSet cds;
    cds.FieldDefs.Add("QUANTIDADE", ftFloat);
    TDataSource ds;
    ds.SetDataSet(&cds);
    auto* sem = CreateComponent<TDBText>(&form, "DBText_Sem", &form);
    auto* texto = CreateComponent<TDBText>(&form, "DBText_Quantidade", &form);
    texto->SetDataSource(&ds);
    texto->SetDataField("QUANTIDADE");
    EXPECT_EQ(sem->Caption(), "");
    EXPECT_EQ(texto->Caption(), "");
    cds.CreateDataSet();
    cds.AppendRecord({Variant(3.0)});
    EXPECT_EQ(texto->Caption(), "3");
    cds.Close();
    EXPECT_EQ(texto->Caption(), "");
}

}  // namespace
