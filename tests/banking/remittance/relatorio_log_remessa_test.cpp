// The fault report at the job's gate: what it shows (read back from the previewed PDF), and that
// it is freed and the job refused also when it cannot be built.
#include <gtest/gtest.h>

#include <cstdio>

#include "RemessaFixture.h"
#include "banking/remittance/U_JobRemessa.h"
#include "banking/remittance/U_Relatorio_Log_Remessa_Pagfor.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/processo.h"

using namespace vorna;
using namespace vorna::test;

namespace {

// Runs the remittance job with a bank writer that does nothing, so the outcome rests on the job's
// own gate and its log table. The tests fill the log and script the driver first, because the
// windows open while Executa is still running, and then expect EAbort. Both finish in
// EsperaRelatorioLiberado, which looks for leftovers of the report and of the file.
void NadaEscreve(JobRemessa&) {}
const BancoRemessa kBancoRelatorio{"/*PRG #9999*/", nullptr, NadaEscreve};

class RelatorioLogTest : public RemessaTest {
protected:
    UiDriver ui;
    void Executa() {
        Seleciona();
        JobRemessa(*pagamento, *senha, kBancoRelatorio).Executa();
    }
    // The form must be gone from both places that could still reach it, the global pointer and its
    // owner's component list. The empty folder shows that the refused job left no file.
    void EsperaRelatorioLiberado() {
        EXPECT_EQ(F_Relatorio_Log_Remessa_Pagfor, nullptr);
        EXPECT_EQ(pagamento->FindComponent("F_Relatorio_Log_Remessa_Pagfor"), nullptr);
        EXPECT_TRUE(std::filesystem::is_empty(pasta));
    }
};

TEST_F(RelatorioLogTest, TheGateShowsTheBatchAndEveryLogRowThenRefusesTheFile) {
    Exec("insert into vorna_fin.log_remessa_pagfor values (99, 7, 'Linha deixada por outro envio')");
    Titulo(1, 501, 10, "12/03/2025");
    Titulo(2, 500, 10, "12/03/2025", 422, "data_baixa=to_date('05/03/2025','dd/mm/yyyy')");
    // The preview is saved one level above pasta, since a PDF inside it would break the
    // empty-folder check at the end.
    const std::string pdf = pasta + "../relatorio.pdf";
    ui.SavePreview(pdf).AnswerMessage(mbOK, "Envio do arquivo cancelado !");
    EXPECT_THROW(Executa(), EAbort);
    ASSERT_EQ(ui.Previews().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Previews()[0].caption, "Inconsistências Arquivo Remessa Pag-For");

    const std::string text = RunCapture("pdftotext -layout '" + pdf + "' -");
    for (const char* esperado : {"Inconsistências Arquivo Remessa Pag-For", "Empresa: Metalúrgica São João Ltda",
                                 "Número Pagamento: 17", "Data Pagamento: 12/03/2025", "Chave", "Título",
                                 "Fornecedor", "Observação", "Linha deixada por outro envio",
                                 "NF-2", "José da Silva", "Título já está liquidado!"})
        EXPECT_NE(text.find(esperado), std::string::npos) << esperado << "\n" << text;
    // The captions stand in that order from the top.
    EXPECT_LT(text.find("Empresa:"), text.find("Número Pagamento:"));
    EXPECT_LT(text.find("Número Pagamento:"), text.find("Data Pagamento:"));
    // A row whose title is unknown still prints, with its key and supplier code.
    EXPECT_NE(text.find("99"), std::string::npos);
    EsperaRelatorioLiberado();
    // These are the old row of title 99 and the one added for the settled title 2; title 1 adds
    // none, and the abort removes neither.
    EXPECT_EQ(Valor("select count(*) from vorna_fin.log_remessa_pagfor"), "2");
}

TEST_F(RelatorioLogTest, AReportThatCannotBeBuiltStillEndsInTheBoxAndTheAbort) {
    Exec("insert into vorna_fin.log_remessa_pagfor values (99, 7, 'antiga')");
    // With the column renamed the report cannot read its rows. The batch gets no title here, so
    // the row inserted above is what gives the gate something to report.
    Exec("alter table vorna_fin.log_remessa_pagfor rename column observacao to obs");
    ui.AnswerMessage(mbOK, "Envio do arquivo cancelado !");
    EXPECT_THROW(Executa(), EAbort);
    EXPECT_TRUE(ui.Previews().empty());
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EsperaRelatorioLiberado();
}

}  // namespace
