// The files attached to a payable title on the detail (tests/support/titulo_pagar_ocorrencias.h)
// and the incoming invoice's two windows: a file picked and stored with its row in one save, the
// required fields, a file gone before the save, the opening of a stored file as a private copy
// handed to the desktop's opener (recorded), the approval screen, the invoice's attachments from
// both tables and its due dates.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "frame/U_Erro.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"
#include "support/gravador_shell.h"
#include "support/processo.h"
#include "support/titulo_pagar_ocorrencias.h"

namespace vorna::test {
namespace {

constexpr char kBytesPdf[] = "%PDF-1.4\n\0\x01\xff nota\n";   // a NUL and a high byte among them
// The length is given explicitly because a string built from the pointer would stop at the
// embedded NUL. The - 1 drops the terminator that sizeof counts, so what is compared is exactly
// the file's content.
const std::string kPdf(kBytesPdf, sizeof kBytesPdf - 1);

// Tests using this fixture drive the detail window and its attachment dialog by script, then check
// the table, the recorded messages and the copies on disk. The helpers split by purpose: Grava
// seeds rows without the dialog, while Bytes and Linha read back what was stored.
class Anexos : public TituloPagarOcorrenciasDatabase {
protected:
    void SetUp() override {
        TituloPagarOcorrenciasDatabase::SetUp();
        arquivo = arquivos.Path("nota fiscal.pdf");
        // Written anew for every test, since one of them deletes the file before saving.
        WriteFileAtomically(arquivo, kPdf);
    }
    // Both accessors go through `detalhe` at each call instead of keeping a pointer, so they
    // follow whatever query and dialog the detail holds at that moment.
    TQuery& Linhas() { return *detalhe->Q_TituloPagarAnexos; }
    TF_Titulo_Pagar_Detalhe_Anexos& Dialogo() { return *detalhe->F_Titulo_Pagar_Detalhe_Anexos; }
    // A stored file of a title ("TITULO_PAGAR_ANEXOS") or of an invoice ("NOTA_ENTRADA_ANEXOS").
    void Grava(const std::string& tabela, int id, int dono, const std::string& nome, const std::string& bytes) {
        // The table name also picks the schema: a name other than TITULO_PAGAR_ANEXOS goes to
        // vorna_mat.
        const bool titulo = tabela == "TITULO_PAGAR_ANEXOS";
        TQuery q;
        q.SetDatabaseName("Data_Base");
        // There is no column list, so both tables must keep the order id, owner, description,
        // name, file; a column added or moved in either breaks this insert.
        q.SQL.SetText(std::string("insert into ") + (titulo ? "vorna_fin." : "vorna_mat.") + tabela + " values (:ID, :DONO, :DESCRICAO, :NOME, :ARQUIVO)");
        q.ParamByName("ID").SetAsInteger(id);
        q.ParamByName("DONO").SetAsInteger(dono);
        q.ParamByName("DESCRICAO").SetAsString("Anexo " + std::to_string(id));
        q.ParamByName("NOME").SetAsString(nome);
        // Bound as a blob parameter, so a NUL or a high byte reaches the table unchanged, which
        // SQL text could not promise.
        q.ParamByName("ARQUIVO").SetAsBlob(bytes);
        q.ExecSQL();
    }
    std::string Bytes(int id) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("select arquivo from vorna_fin.titulo_pagar_anexos where id_titulo_pagar_anexos = :ID");
        q.ParamByName("ID").SetAsInteger(id);
        q.Open();
        return q.IsEmpty() ? "<none>" : q.Fields().Fields(0)->Data().s;
    }
    std::string Linha(const std::string& colunas, int id = 1) {
        return Valor("select " + colunas + " from vorna_fin.titulo_pagar_anexos where id_titulo_pagar_anexos = " +
                     std::to_string(id));
    }
    void Detalhe(const std::function<void(UiDriver&)>& passos) {
        // Qualified because this method hides the base one of the same name; a plain call would
        // look for the one-argument form and fail to compile.
        TituloPagarOcorrenciasDatabase::Detalhe(&TF_Titulo_Pagar_Detalhe::tabAnexos, passos);
    }
    static unsigned Modo(const std::string& caminho) {
        struct stat st {};
        // Keeps the nine permission bits and drops the file type. A path that cannot be read gives
        // 0, which fails a comparison with 0600 or 0700 instead of passing unnoticed.
        return ::stat(caminho.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
    }
    PastaTemporaria pasta;   // the library's private folder lies inside it
    TempDir arquivos{"vorna-anexos"};
    std::string arquivo;
};

// The first save is watched from inside its transaction, the second changes the description alone.
// Together they show that row and file go in at once and that a save without a newly picked file
// leaves the stored bytes as they were.
TEST_F(Anexos, APickedFileIsStoredWithItsRowInOneSaveAndADescriptionChangeKeepsIt) {
    bool dentro = false;
    std::string bytesDentro;
    Detalhe([&](UiDriver& ui) {
        ui.Click("B_AdicionaAnexos")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Anexos")
            .Do("shown", [&](TCustomForm& f) {
                EXPECT_EQ(f.ActiveControl(), Dialogo().edtArquivo);
                // The hook runs while the transaction is still open, so a row found here with its
                // file proves that both belong to the same save. Bytes can read the uncommitted
                // row because it queries through the same database.
                Dialogo().OnCommit = [&](bool) {
                    dentro = Conn().InTransaction();
                    bytesDentro = Bytes(1);
                };
            })
            .PressKey(VK_F3)
            .AnswerFileDialog(arquivo)
            .Do("picked", [&](TCustomForm& f) {
                // The row keeps the bare file name while the dialog keeps the full path, which the
                // save needs to read the file.
                EXPECT_EQ(Linhas().FieldByName("NOME_ARQUIVO")->AsString(), "nota fiscal.pdf");
                EXPECT_EQ(Dialogo().arquivoAnexado, arquivo);
                EXPECT_EQ(f.ActiveControl(), Dialogo().edtDescricao);
            })
            .SetText("edtDescricao", "NF 123")
            .Click("B_Grava")
            .ExpectForm("F_Titulo_Pagar_Detalhe")
            .Do("listed", [&](TCustomForm&) {
                // Replaced before the second save, which would otherwise run the hook again and
                // overwrite what the first one recorded.
                Dialogo().OnCommit = [](bool) {};
                EXPECT_EQ(Linhas().RecordCount(), 1);
                EXPECT_TRUE(detalhe->B_ModificaAnexos->Enabled());
            })
            .Click("B_ModificaAnexos")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Anexos")
            .SetText("edtDescricao", "NF 123 revista")
            .Click("B_Grava");
    });
    ASSERT_FALSE(Dialogo().Visible());
    EXPECT_TRUE(dentro);
    EXPECT_EQ(bytesDentro, kPdf);
    // Still one row: the change updated the row and did not add another.
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar_anexos"), "1");
    EXPECT_EQ(Linha("sequencial_titulo_pagar || '|' || descricao || '|' || nome_arquivo"), "40|NF 123 revista|nota fiscal.pdf");
    EXPECT_EQ(Bytes(1), kPdf);
    EXPECT_FALSE(Conn().InTransaction());
    ASSERT_EQ(mensagens.size(), 0u);
}

// The steps follow the order of the checks. With a description but no file the file is asked for;
// with a file but no description the description is asked for; with both, the save goes on and
// fails on reading the file.
TEST_F(Anexos, ARowNeedsAFileAndADescriptionAndAFileGoneBeforeTheSaveRollsItBack) {
    const std::string semArquivo = "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.";
    const std::string semDescricao =
        "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.";
    std::string erro;
    Detalhe([&](UiDriver& ui) {
        ui.Click("B_AdicionaAnexos")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Anexos")
            .SetText("edtDescricao", "NF 123")
            .Click("B_Grava")
            .AnswerMessage(mbOK, semArquivo)
            .Click("B_Anexo")
            .AnswerFileDialog(arquivo)
            .SetText("edtDescricao", "")
            .Click("B_Grava")
            .AnswerMessage(mbOK, semDescricao)
            .SetText("edtDescricao", "NF 123")
            .Do("the file goes", [&](TCustomForm&) { std::filesystem::remove(arquivo); })
            .Click("B_Grava")
            .ExpectForm("F_Erro")
            .Do("the error", [&](TCustomForm& f) { erro = dynamic_cast<TF_Erro&>(f).Memo1->Text(); })
            .Click("SpeedButton1")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Anexos")
            .Do("nothing stored", [&](TCustomForm&) {
                // Checked with the dialog still open after the error: the failed save must have
                // ended its transaction by itself, before the user cancels.
                EXPECT_FALSE(Conn().InTransaction());
                EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar_anexos"), "0");
            })
            .Close(mrCancel)
            .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    });
    EXPECT_NE(erro.find("nota fiscal.pdf"), std::string::npos) << erro;
    // At least two, because the question about unsaved data may be recorded as well; the two
    // refusals come first.
    ASSERT_GE(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].icon, mtError);
    EXPECT_EQ(mensagens[1].icon, mtError);
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar_anexos"), "0");
}

// The name is cut after the last slash, backslash or colon, and characters such as * ? < > | and
// quotes become hyphens, one for one. If nothing, "." or ".." remains, the name is built from the
// id: "pasta/.." is cut to ".." and becomes "anexo-9".
TEST_F(Anexos, AStoredNameBecomesAPlainNameInsideThePrivateFolder) {
    const struct {
        const char *guardado, *copia;
    } casos[] = {
        {"nota fiscal.pdf", "nota fiscal.pdf"}, {"..\\..\\x.sh", "x.sh"},  {"/etc/passwd", "passwd"},
        {"c:recibo.pdf", "recibo.pdf"},         {"pasta/..", "anexo-9"},   {"..", "anexo-9"},
        {".", "anexo-9"},                       {"", "anexo-9"},           {"a*b?<c>|\"d\".pdf", "a-b--c---d-.pdf"},
    };
    for (const auto& c : casos) EXPECT_EQ(NomeCopiaAnexo(c.guardado, "9"), c.copia) << c.guardado;
}

TEST_F(Anexos, AClickOnTheNameHandsAPrivateCopyToTheOpener) {
    Grava("TITULO_PAGAR_ANEXOS", 1, 40, "nota fiscal.pdf", kPdf);
    Grava("TITULO_PAGAR_ANEXOS", 2, 40, "..\\..\\x.sh", "#!/bin/sh\n");
    Grava("TITULO_PAGAR_ANEXOS", 3, 40, "..", "três");
    // Created before the detail opens, so that the clicks inside the script are recorded by it.
    TGravadorShell gravador;
    // Column 1 holds the file name, and rows 0 to 2 are the attachments 1 to 3 seeded above.
    Detalhe([&](UiDriver& ui) { ui.ClickCell("cxGridAnexos", 0, 1).ClickCell("cxGridAnexos", 1, 1).ClickCell("cxGridAnexos", 2, 1); });
    const std::string privada = pasta.PastaDoUsuario();
    EXPECT_EQ(gravador.Entregues("abriu", 3),
              (std::vector<std::string>{privada + "nota fiscal.pdf", privada + "x.sh", privada + "anexo-3"}));
    EXPECT_EQ(ReadWholeFile(privada + "nota fiscal.pdf"), kPdf);
    EXPECT_EQ(ReadWholeFile(privada + "anexo-3"), "três");
    // The copy can be read and written by its owner alone, and the folder below is closed to
    // others too, so the attachment is not exposed to other accounts on the machine.
    EXPECT_EQ(Modo(privada + "nota fiscal.pdf"), 0600u);
    EXPECT_EQ(Modo(privada), 0700u);
    // Row 2 was stored as "..\..\x.sh". A file found here would mean that the stored path had led
    // the copy out of the private folder.
    EXPECT_FALSE(std::filesystem::exists(pasta.Caminho() + "/x.sh"));
}

TEST_F(Anexos, FromTheApprovalScreenNothingChangesButADoubleClickOpensTheFile) {
    Grava("TITULO_PAGAR_ANEXOS", 1, 40, "nota fiscal.pdf", kPdf);
    TGravadorShell gravador;
    // Set before the detail is shown, because the script's first step already expects the buttons
    // and menu items to be off.
    detalhe->tela_aprovacao_titulo_chamou = "SIM";
    Detalhe([&](UiDriver& ui) {
        // After the disabled controls are checked, the handler is called directly, which a
        // disabled button cannot prevent. The handler itself has to refuse, or its dialog would
        // stand in the way of the double click.
        ui.Do("all off", [&](TCustomForm&) {
              for (TSpeedButton* b : {detalhe->B_AdicionaAnexos, detalhe->B_ModificaAnexos, detalhe->B_ExcluiAnexos})
                  EXPECT_FALSE(b->Enabled()) << b->Name();
              for (TMenuItem* m : {detalhe->AdicionaAnexo1, detalhe->ModificaAnexo1, detalhe->ExcluiAnexo1})
                  EXPECT_FALSE(m->Enabled) << m->Name();
          })
            .Do("a click that is off", [&](TCustomForm&) { detalhe->B_AdicionaAnexosClick(nullptr); })
            .DblClick("cxGridAnexos");
    });
    // One entry only: the refused click handed nothing to the opener, and the double click opened
    // its file once.
    EXPECT_EQ(gravador.Entregues("abriu"), (std::vector<std::string>{pasta.PastaDoUsuario() + "nota fiscal.pdf"}));
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar_anexos"), "1");
}

// Invoice 5 has an attachment of its own and due-date rows for titles 40 and 100 "100-1" (with an
// attachment); title 101 merely points at it. Invoice 6 has nothing attached.
class NotaEntrada : public Anexos {
protected:
    void SetUp() override {
        Anexos::SetUp();
        // The order keeps rows after those they refer to: title 101 names invoice 5, and the
        // due-date rows name invoice 5 and title 100. Title 40 is not inserted here because it
        // comes with the base data.
        for (const char* sql : {
                 "insert into vorna_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, especie, serie, valor_total)"
                 " values (5, 1234, 'NFE', '1', 3000), (6, 1235, 'NFE', '1', 100)",
                 "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_especie_titulo,"
                 " numero_titulo, codigo_fornecedor, valor, data_emissao, data_vencimento, origem, sequencial_nota_entrada)"
                 " values (100, 1, 1, '100-1', 10, 1000, date '2025-03-01', date '2025-04-01', 'T', null),"
                 " (101, 1, 1, '101-1', 10, 500, date '2025-03-02', date '2025-04-02', 'M', 5)",
                 "insert into vorna_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar,"
                 " valor_pago) values (1, 5, 40, 2000), (2, 5, 100, 1000)",
             })
            Exec(sql);
        Grava("NOTA_ENTRADA_ANEXOS", 1, 5, "danfe.pdf", "danfe");
        Grava("TITULO_PAGAR_ANEXOS", 7, 100, "boleto.pdf", "boleto");
        // The counterexample: title 101 refers to the invoice directly and has no due-date row, so
        // this file must stay out of the invoice's list.
        Grava("TITULO_PAGAR_ANEXOS", 8, 101, "outro.pdf", "outro");
    }
};

TEST_F(NotaEntrada, TheInvoicesAttachmentsOpenEachFromItsTable) {
    TGravadorShell gravador;
    std::vector<std::string> origens;
    Detalhe([&](UiDriver& ui) {
        // The button sits on another page than the attachments tab the detail opens on, so that
        // page is activated first.
        ui.Do("the page", [&](TCustomForm&) { detalhe->PageControl1->SetActivePage(detalhe->TabSheet6); })
            .Click("B_AnexosNotaEntrada")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada")
            .Do("listed", [&](TCustomForm& f) {
                EXPECT_EQ(f.Caption(), "Titulo Pagar Detalhe Anexos Nota Entrada");
                TQuery& q = *dynamic_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f).Q_NotaEntradaAnexos;
                // Walks the window's own query, so the test sees the rows in the order the grid
                // shows, which the two clicks by row number depend on.
                for (q.First(); !q.Eof(); q.Next()) origens.push_back(q.FieldByName("ORIGEM")->AsString());
            })
            .ClickCell("cxGrid1", 0, 2)
            .ClickCell("cxGrid1", 1, 2)
            .Close(mrOk);
    });
    // Title attachments carry the title's number in their origin. Title 40 has a due-date row but
    // no file and adds no line, and "outro.pdf" is absent.
    EXPECT_EQ(origens, (std::vector<std::string>{"Nota Entrada", "Título - 100-1"}));
    const std::string privada = pasta.PastaDoUsuario();
    EXPECT_EQ(gravador.Entregues("abriu", 2), (std::vector<std::string>{privada + "danfe.pdf", privada + "boleto.pdf"}));
    // Ids are separate in the two tables, so the contents are compared as well as the names: each
    // copy has to come from the table its row belongs to.
    EXPECT_EQ(ReadWholeFile(privada + "danfe.pdf"), "danfe");
    EXPECT_EQ(ReadWholeFile(privada + "boleto.pdf"), "boleto");
}

TEST_F(NotaEntrada, AnInvoiceWithoutAttachmentsIsSaidSo) {
    // Both tables are emptied because the list draws on both, and the title opened here belongs to
    // invoice 5, which has files in each.
    Exec("delete from vorna_mat.nota_entrada_anexos");
    Exec("delete from vorna_fin.titulo_pagar_anexos");
    Detalhe([&](UiDriver& ui) {
        ui.Do("the page", [&](TCustomForm&) { detalhe->PageControl1->SetActivePage(detalhe->TabSheet6); })
            .Click("B_AnexosNotaEntrada")
            .AnswerMessage(mbOK, "ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
    });
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].icon, mtWarning);
}

TEST_F(NotaEntrada, TheDueDatesListTheDirectAndTheDueDateTitles) {
    std::vector<std::string> linhas;
    std::string formato;
    Detalhe([&](UiDriver& ui) {
        ui.Do("the page", [&](TCustomForm&) {
              detalhe->PageControl1->SetActivePage(detalhe->TabSheet6);
              // Enabled by the test itself, so the click below does not depend on the state the
              // detail gave the button; this test says nothing about when it is enabled.
              detalhe->SpeedButton6->SetEnabled(true);
          })
            .Click("SpeedButton6")
            .ExpectForm("F_Titulo_Pagar_Vencimentos_Notas_Entrada")
            .Do("listed", [&](TCustomForm& f) {
                auto& janela = dynamic_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f);
                EXPECT_EQ(janela.pb_Sequencial_Nota_Entrada, 5);
                TQuery& q = *janela.Q_VencimentosNotaEntrada;
                // The cast to a numeric field is needed to reach DisplayFormat. In the pattern the
                // comma asks for thousands separators and the point marks the decimals; the
                // characters shown come from the locale, hence 2.500,00.
                formato = dynamic_cast<TNumericField*>(q.FieldByName("VALOR_ABERTO"))->DisplayFormat;
                for (q.First(); !q.Eof(); q.Next())
                    linhas.push_back(q.FieldByName("ORIGEM")->AsString() + "|" + q.FieldByName("NUMERO_TITULO")->AsString() +
                                     "|" + q.FieldByName("VALOR")->DisplayText() + "|" +
                                     q.FieldByName("VALOR_LIQUIDADO")->DisplayText());
            })
            .Close(mrOk);
    });
    EXPECT_EQ(formato, ",0.00");
    // By emission and due date; title 40 is of origin D.
    EXPECT_EQ(linhas, (std::vector<std::string>{"Outras Despesas|500-1|2.500,00|0,00", "Contatos|100-1|1.000,00|0,00",
                                                "Notas de Entradas|101-1|500,00|0,00"}));
}

}  // namespace
}  // namespace vorna::test
