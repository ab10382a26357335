// The receivable list's outputs on a fresh host database: the comma-separated file (bytes read
// back), the printed list and the single-title report (the preview's pages and the stored PDF read
// with pdftotext). Company 7 "EMPRESA DEMO LTDA", user DEMO, both clocks at 02/04/2025 10:11:12.
// Title 1001 is open; title 1002 belongs to company 8, which the user may not see.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "frame/forms/U_Preview.h"
#include "frame/frame_fixture.h"
#include "tests/finance/receivables/receber_fixture.h"
#include "host/HostRoutines.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"
#include "support/processo.h"

namespace vorna::test {
namespace {

// One open title the user can see, and what its outputs need. The single usuario_empresa row gives
// DEMO company 7 alone, which is what keeps title 1002 out. The value 1234.5 has one decimal on
// purpose: the comma-separated file must write it as 1234.50 and the reports as 1.234,50. The
// title has no settlement, so the settlement columns of the file come out empty or 0.00.
constexpr const char* kDadosExporta[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA')",
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (8, 'OUTRA LTDA')",
    "insert into vorna.usuario_empresa values ('DEMO', 7)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'DEMO', 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao) values (3101, 'RECEITAS')",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (55, 'CLIENTE DEMO LTDA')",
    "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (4, 'COBRANCA ITAU', 'CO')",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, valor, data_emissao, data_vencimento,"
    " data_vencimento_original, id_especie_cobranca, usuario_criacao) values"
    " (1001, '000123-1', 7, 7, 3101, 1, 55, 1234.5, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('10/04/2025', 'dd/mm/yyyy'),"
    "  to_date('10/04/2025', 'dd/mm/yyyy'), 4, 'DEMO'),"
    " (1002, '000999-1', 8, 8, 3101, 1, 55, 50, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('10/04/2025', 'dd/mm/yyyy'),"
    "  to_date('10/04/2025', 'dd/mm/yyyy'), 4, 'DEMO')",
};

// The accented letters are single bytes of the system code page (E9 is é, E7 is ç, E3 is ã), not
// UTF-8. A literal is split where the next letter is a hex digit: in "\xE9" "cie" the c would
// otherwise be read as part of the escape. The spaces around the commas belong to the expected
// bytes.
constexpr const char* kCabecalho =
    "Empresa ,Chave ,Esp\xE9" "cie ,Titulo ,Descri\xE7\xE3o ,Cliente ,Empenho ,Emiss\xE3o ,Vencimento ,Vencimento Original ,Valor ,"
    "Data Baixa ,Valor Baixa ,Tipo Baixa, Esp\xE9" "cie Cobran\xE7" "a \r\n";

// Opens the receivable list on its own database for each test and drives it through scripted
// answers. A UiDriver gets its answers first, then the action runs, and afterwards two checks
// follow: no step failed and none was left over. Exporta and ExportaPara do this for the file and
// Previa for the preview form. The tests export and print without searching first, so they rely on
// the rows that Show leaves loaded.
class TituloReceberExporta : public ReceberDatabase {
protected:
    void SetUp() override {
        Prepara(Modelo(), EncodeDateTime(2025, 4, 2, 10, 11, 12), false);
        // A fatal assertion inside Prepara returns from Prepara only, so SetUp has to stop by
        // itself before it opens a form on a database that was not prepared.
        if (HasFatalFailure()) return;
        form = std::make_unique<TF_Titulo_Receber_Novo>(nullptr);
        form->Show();
    }
    void TearDown() override {
        // The form goes before Encerra, the reverse of SetUp. Googletest runs TearDown even after
        // a failed SetUp; form is then null and the reset does nothing.
        form.reset();
        Encerra();
    }
    static TDbConnection& Modelo() {
        // Built on the first call and kept for the whole process, so the seed statements are not
        // run again for each test.
        static TDbConnection& modelo = NovoModelo(kDadosExporta);
        return modelo;
    }
    // Runs the export with the scripted answers; true when it ended without the silent abort.
    bool Exporta(UiDriver& ui) {
        bool completo = true;
        try {
            // The handler is called directly, so its EAbort arrives at the catch below. Any other
            // exception passes through to the test.
            form->b_exportarClick(form->b_exportar);
        } catch (const EAbort&) {
            completo = false;
        }
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        // A leftover step means that a dialog or message the test expected did not appear, which
        // Failed alone would not tell.
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        return completo;
    }
    // Takes the name without its extension, because the export adds ".csv" itself, and returns the
    // bytes of the file. Exporting twice to the same name replaces the first file.
    std::string ExportaPara(const std::string& nome) {
        UiDriver ui;
        ui.AnswerFileDialog(dir.Path(nome)).AnswerMessage(mbOK, "Arquivo gerado !");
        EXPECT_TRUE(Exporta(ui));
        return ReadWholeFile(dir.Path(nome) + ".csv");
    }
    void Descricao(const std::string& nome) {
        auto st = Conn().Prepare("update vorna_fin.cliente set razao_social = :n where codigo_cliente = 55");
        // Bound as a parameter, so a name with quotes reaches the database as it is.
        st->Bind(1, DbValue::FromText(nome));
        st->Step();
        // The list still holds the old name until the search runs again.
        form->B_PesquisaClick(nullptr);
    }
    // The preview form's pages saved as a PDF and read back; the scripted user then closes it.
    std::string Previa(const std::function<void()>& acao, const std::string& nome = "previa.pdf") {
        const std::string pdf = dir.Path(nome);
        UiDriver ui;
        // The steps run while the action is showing the preview, so whatever is true only at that
        // moment has to be checked or stored inside them.
        ui.ExpectForm("F_Preview")
            .Do("saves the pages", [&](TCustomForm& f) {
                EXPECT_EQ(&f, F_Preview);
                EXPECT_EQ(f.Owner(), form.get());
                // Stored here for the test to check later, since the panel is enabled again once
                // the preview has closed.
                pesquisaLigada_ = form->pnlPesquisa->Enabled();
                EXPECT_TRUE(static_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf));
            })
            .Click("B_Sair");
        acao();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        // Closing the preview must also clear the global pointer, which the step above found set
        // to the open form.
        EXPECT_EQ(F_Preview, nullptr);
        return RunCapture("pdftotext -layout " + pdf + " -");
    }
    // Drops the spaces, line ends and page breaks that pdftotext puts between columns, so that
    // neighbouring figures can be compared as one run of characters.
    static std::string Plano(const std::string& s) {
        std::string out;
        for (char c : s)
            if (c != ' ' && c != '\n' && c != '\f') out += c;
        return out;
    }
    std::string Anexos() { return Scalar("select count(*) from vorna_fin.titulo_receber_anexo"); }
    // Starts as true so that a check for false fails if the preview's step did not run.
    bool pesquisaLigada_ = true;
    std::unique_ptr<TF_Titulo_Receber_Novo> form;
    TempDir dir{"titulo-receber-exporta"};
};

TEST_F(TituloReceberExporta, TheCsvHoldsTheHeaderAndOneLinePerTitleInTheSystemCodePage) {
    // Fifteen columns for fifteen headings. After 1234.50 come an empty settlement date, 0.00
    // received and an empty settlement type; the last value keeps the space that follows its
    // comma. Comparing the whole file also proves that title 1002 is absent.
    EXPECT_EQ(ExportaPara("titulos"),
              std::string(kCabecalho) +
                  "7,1001,DM,000123-1,CLIENTE DEMO LTDA,55,3101,01/03/2025,10/04/2025,10/04/2025,1234.50,,0.00,, COBRANCA ITAU\r\n");
    // The export walks the list's own data set and leaves it at the end.
    EXPECT_TRUE(form->Q_Titulo_Receber->Eof());
    // The menu item exports too; a name that already ends in ".csv" still gets the extension.
    UiDriver ui;
    ui.AnswerFileDialog(dir.Path("x.csv")).AnswerMessage(mbOK, "Arquivo gerado !");
    form->Exportar1->Click();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_TRUE(std::filesystem::exists(dir.Path("x.csv.csv")));
}

TEST_F(TituloReceberExporta, ATextWithTheSeparatorOrAQuoteIsQuotedAndKeepsItsColumns) {
    struct Caso {
        const char* nome;
        const char* escrito;
    };
    // A comma makes the field quoted; a quote makes it quoted and is doubled inside. So A "B"
    // becomes "A ""B""".
    for (const Caso& c : {Caso{"CLIENTE, FILIAL 2", "\"CLIENTE, FILIAL 2\""}, Caso{"A \"B\"", "\"A \"\"B\"\"\""}}) {
        Descricao(c.nome);
        const std::string csv = ExportaPara("aspas");
        // Everything after the first line end, so an extra line after the title's would fail the
        // comparison too.
        const std::string linha = csv.substr(csv.find("\r\n") + 2);
        EXPECT_EQ(linha, std::string("7,1001,DM,000123-1,") + c.escrito +
                             ",55,3101,01/03/2025,10/04/2025,10/04/2025,1234.50,,0.00,, COBRANCA ITAU\r\n");
    }
}

TEST_F(TituloReceberExporta, AFailureMidwayKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    const std::string anterior = "conteúdo anterior\r\n";
    WriteFileAtomically(dir.Path("falha.csv"), anterior);
    // Breaks the reading when the data set passes its last row, that is, after the one title has
    // been read and before the export can finish.
    form->Q_Titulo_Receber->AfterScroll = [](TDataSet* d) {
        if (d->Eof()) throw EDatabaseError("leitura interrompida");
    };
    UiDriver ui;
    ui.AnswerFileDialog(dir.Path("falha"));
    // Exporta is not used here because the database error itself must come out of the handler,
    // with no message scripted.
    EXPECT_THROW(form->b_exportarClick(form->b_exportar), EDatabaseError);
    EXPECT_EQ(ReadWholeFile(dir.Path("falha.csv")), anterior);
    int arquivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) arquivos += e.is_regular_file();
    // The one file is the earlier falha.csv; a temporary file left behind would make it two.
    EXPECT_EQ(arquivos, 1);
}

TEST_F(TituloReceberExporta, RefusalsAndCancelWriteNothing) {
    {
        UiDriver ui;
        ui.CancelFileDialog();
        // Cancelling is a normal return, without EAbort and without a message, unlike the two
        // refusals below.
        EXPECT_TRUE(Exporta(ui));
        EXPECT_TRUE(ui.Messages().empty());
    }
    {
        UiDriver ui;
        ui.AnswerFileDialog("").AnswerMessage(mbOK, "ATENÇÃO: Escolha um arquivo de saída válido !");
        // Accepting the dialog with an empty name shows the error and then aborts, hence false.
        EXPECT_FALSE(Exporta(ui));
        EXPECT_EQ(ui.Messages().at(0).icon, mtError);
    }
    form->Word_Search->SetText("NAO-EXISTE");
    form->B_PesquisaClick(nullptr);
    {
        UiDriver ui;
        // The file name is asked for before the empty list is noticed, so both answers are
        // scripted, in this order.
        ui.AnswerFileDialog(dir.Path("vazio")).AnswerMessage(mbOK, "Não há dados para serem gerados !");
        EXPECT_FALSE(Exporta(ui));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST_F(TituloReceberExporta, ThePrintedListShowsTheSearchTheRowsAndTheTotals) {
    EXPECT_TRUE(form->B_Print->Enabled());
    const std::string texto = Previa([&] { form->B_Print->Click(); });
    for (const char* esperado : {"Listagem de Títulos a Receber", "Abertos", "Liquidados", "Vencidos", "Empresa:", "<Todas>",
                                 "000123-1", "CLIENTE DEMO LTDA", "01/03/2025", "10/04/2025", "1.234,50", "Total",
                                 "VORNA - Sistemas Corporativos", "Emissão:", "02/04/2025 10:11", "DEMO"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    EXPECT_TRUE(form->ppCheckAbertos->Checked);
    EXPECT_FALSE(form->ppCheckLiquidados->Checked);
    EXPECT_FALSE(form->ppCheckVencidos->Checked);
    // The sums: value 1234,50, nothing received, 1234,50 still open.
    const std::string total = texto.substr(texto.find("Total"));
    // With the blanks removed, the three sums 1.234,50, 0,00 and 1.234,50 run together.
    EXPECT_NE(Plano(total).find("1.234,500,001.234,50"), std::string::npos) << total;
    // The search panel was disabled while the preview was open, and is enabled again after it.
    EXPECT_FALSE(pesquisaLigada_);
    EXPECT_TRUE(form->pnlPesquisa->Enabled());
    EXPECT_TRUE(form->Panel_ToolBar->Enabled());

    // The marks copy the boxes; the menu item (Ctrl+P) clicks the button.
    form->CheckBox2->SetChecked(true);
    form->CheckBox3->SetChecked(true);
    const std::string menu = Previa([&] { form->Imprime1->Click(); }, "menu.pdf");
    EXPECT_NE(menu.find("000123-1"), std::string::npos);
    EXPECT_TRUE(form->ppCheckLiquidados->Checked);
    EXPECT_TRUE(form->ppCheckVencidos->Checked);
    EXPECT_EQ(form->Imprime1->ShortCut, TextToShortCut("Ctrl+P"));
}

TEST_F(TituloReceberExporta, APrintCalledByAnotherSenderOnlyPreparesTheMarks) {
    UiDriver ui;
    // The handler looks at its sender: called for another button, it fills in the marks and the
    // user's label and stops before the preview.
    form->B_PrintClick(form->b_exportar);
    EXPECT_TRUE(form->ppCheckAbertos->Checked);
    EXPECT_EQ(form->ppLblUsuario->Caption, "DEMO");
    EXPECT_TRUE(ui.FormsShown().empty());
}

TEST_F(TituloReceberExporta, TheStoredReportHasOneRowPerTitleAndNoFileIsLeft) {
    // Gives the test a temporary folder of its own, so the checks below can require it to be
    // empty.
    PastaTemporaria temporaria;
    const TDateTime hoje = EncodeDate(2025, 4, 2);
    form->GeraRelatorio(1, hoje, 1001);
    // The second run for the same title must not add a second row.
    form->GeraRelatorio(1, hoje, 1001);
    ASSERT_EQ(Anexos(), "1");
    // TR and the title's key, then the date 02/04/2025 and the time 10:11:12 of the fixed clock
    // without their separators.
    EXPECT_EQ(Scalar("select nome_relatorio from vorna_fin.titulo_receber_anexo where sequencial_titulo_receber = 1001"),
              "TR1001_02042025_101112.PDF");
    const std::string pdf = dir.Path("anexo.pdf");
    // The column holds the PDF's bytes; they go to a file because pdftotext and pdfinfo are given
    // a path.
    WriteFileAtomically(pdf, Scalar("select relatorio_aprovacao from vorna_fin.titulo_receber_anexo"));
    const std::string texto = RunCapture("pdftotext -layout " + pdf + " -");
    for (const char* esperado : {"Título a Receber Manual", "VELTRANO Software", "Usuário: DEMO", "(07) EMPRESA DEMO LTDA",
                                 "55 - CLIENTE DEMO LTDA", "DM - DUPLICATA", "3101 - RECEITAS", "1.234,50", "Página:"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // Value and updated value (a title without currency is in the national one).
    EXPECT_NE(texto.find("1.234,50", texto.find("1.234,50") + 1), std::string::npos) << texto;
    EXPECT_EQ(RunCapture("pdfinfo " + pdf).find("612 x 792 pts (letter)") != std::string::npos, true);
    EXPECT_TRUE(std::filesystem::is_empty(temporaria.PastaDoUsuario()));
    EXPECT_FALSE(form->Q_RelatorioTituloReceber->Active());

    // A title the user may not see: nothing stored, nothing shown.
    UiDriver ui;
    // With 1 as first argument a missing title passes in silence; with 0 the same title brings a
    // message, as the next test shows.
    form->GeraRelatorio(1, hoje, 1002);
    EXPECT_EQ(Anexos(), "1");
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.FormsShown().empty());

    // A store that fails leaves no file behind either.
    Exec("delete from vorna_fin.titulo_receber_anexo");
    // The trigger refuses the insert, so the error has to reach the caller and the report's file
    // still has to be gone.
    Exec("create trigger vorna_fin.tr_anexo_recusado before insert on vorna_fin.titulo_receber_anexo"
         " begin select raise(abort, 'recusado'); end");
    EXPECT_ANY_THROW(form->GeraRelatorio(1, hoje, 1001));
    EXPECT_TRUE(std::filesystem::is_empty(temporaria.PastaDoUsuario()));
}

TEST_F(TituloReceberExporta, APreviewOfTheTitleReportOrTheMessageWhenThereIsNone) {
    const TDateTime hoje = EncodeDate(2025, 4, 2);
    {
        // The block ends this driver before Previa creates its own.
        UiDriver ui;
        ui.AnswerMessage(mbOK, "Não Existe dados para ser impresso.");
        form->GeraRelatorio(0, hoje, 1002);
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        EXPECT_TRUE(ui.FormsShown().empty());
    }
    const std::string texto = Previa([&] { form->GeraRelatorio(0, hoje, 1001); });
    EXPECT_NE(texto.find("Título a Receber Manual"), std::string::npos) << texto;
    EXPECT_NE(texto.find("000123-1"), std::string::npos) << texto;
    EXPECT_FALSE(form->Q_RelatorioTituloReceber->Active());
    // A preview stores no attachment.
    EXPECT_EQ(Anexos(), "0");
}

}  // namespace
}  // namespace vorna::test
